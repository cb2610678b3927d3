// Lesson files (.kadan): the board's whole state and its ink, in one versioned format that every
// edition reads and writes through these functions, on bytes only.
//
// A file is JSON (nlohmann-json): a text a teacher or a bug report can read, with a version the
// loader checks first. The ink goes in as one PNG (stb), base64 in the JSON, at the resolution
// the layer keeps it, so that a lesson opened at the same scale shows the same pixels.
//
// The file holds what the teacher set, not what the rules compute from it: which roads are on and
// where, the common width, the readouts' boxes, the grid, memo mode and the pen, and the panel
// 「式」's field. Opening checks every value against what the rules can reach, then brings the
// board there through the rules' own handlers and refresh, so a file never makes a state the
// program could not.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace kadan {

// The format's version; a file of a later one is refused with a message that says so.
inline constexpr int kLessonVersion = 1;
// Nothing larger is read: the ink of the largest layer fits many times over.
inline constexpr std::size_t kLessonByteLimit = std::size_t{64} << 20;
// The file's suffix and the name a first save suggests.
inline constexpr const char* kLessonSuffix = "kadan";
inline constexpr const char* kLessonFirstName = "花壇.kadan";

// What the teacher set on the board, apart from the ink. Cheap to take and to copy, so a front end
// can take it after every step and write it elsewhere.
struct LessonBoard {
    struct RoadPlace {
        bool on = false;  // V1, V2, H1, H2: the selector box; always on for V0 and H0
        float near = 0;   // left of a vertical road, top of a horizontal one
        float size = 0;   // its width across
        friend bool operator==(const RoadPlace&, const RoadPlace&) = default;
    };
    std::array<RoadPlace, 6> roads;  // V0, V1, V2, H0, H1, H2
    bool widthShown = false;         // "道の幅"
    bool areaShown = false;          // "面　積"
    bool gridShown = true;
    bool gridButtonBold = false;  // "方眼" is bold once the grid was shown by it, not at start
    bool memoMode = false;
    bool memoClearEnabled = false;  // "ﾒﾓｸﾘｱ" stays disabled after "初期画面" in memo mode
    int pen = 0;                    // Option1: 0 red, 1 blue, 2 black, 3 the eraser
    std::string equationField;   // the panel 「式」's target area, as typed
    bool equationSteps = false;  // its steps were shown for that field
    friend bool operator==(const LessonBoard&, const LessonBoard&) = default;
};

LessonBoard CaptureLessonBoard(const Form1& f);

// The file's bytes for `board` and `ink` (the layer's pixels over the whole board, at the layer's
// resolution; null or empty for a board without ink). Touches no form, so it may run on another
// thread with a copy of both.
std::string EncodeLesson(const LessonBoard& board, const RasterView* ink);

// The file's bytes for the form as it stands, its ink read from its raster layer.
std::string SaveLesson(const Form1& f);

// A file taken apart and checked: what opening it would bring.
struct DecodedLesson {
    LessonBoard board;
    RasterPixels ink;  // empty: no ink
};

struct LessonCheck {
    bool ok = false;
    std::string message;  // why the file cannot be opened, in the words the teacher sees
};

// Checks `bytes` whole, touching no form.
LessonCheck DecodeLesson(std::string_view bytes, int boardWidth, int boardHeight,
                         DecodedLesson& out);

// Brings the form to the lesson: the board as the file left it, the ink in its raster layer.
// Everything goes through the rules' handlers; the pointer's own state (where it is, what it
// holds) stays as it is.
void ApplyLesson(Form1& f, const DecodedLesson& lesson);

// Decode, then apply. On any failure the form is exactly as it was and the message says why.
// Opening is no step of the history: a front end starts a new one after it.
LessonCheck LoadLesson(Form1& f, std::string_view bytes);

// For a front end that knows a file's size before reading it: the message for one past the limit.
std::string LessonTooLargeMessage();

}  // namespace kadan
