// libFuzzer target: arbitrary bytes opened as a lesson file. Whatever the bytes, opening either
// refuses them with a message or brings the board to a state the rules can reach (the invariants
// the seeded storm checks, with the readouts fresh as after a move); a lesson opened and saved
// again opens to the same board.
//
// The board here is small, so that the ink of a file is a small image and a mutated one decodes
// quickly; the checks of the ink's size are relative to the board's.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "invariants.h"
#include "lesson/lesson.h"

namespace {

constexpr int kBoardWidth = 45, kBoardHeight = 34;

[[noreturn]] void Broken(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "lesson fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kadan;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DecodedLesson lesson;
    const LessonCheck check = DecodeLesson(bytes, kBoardWidth, kBoardHeight, lesson);
    if (!check.ok) {
        if (check.message.empty()) Broken("refused without a message");
        return 0;
    }
    if (!lesson.ink.argb.empty() &&
        lesson.ink.argb.size() != static_cast<std::size_t>(lesson.ink.width) * lesson.ink.height)
        Broken("ink of the wrong pixel count");

    Form1 f;
    FormLoad(f);
    ApplyLesson(f, lesson);
    kadan::testing::Tracker fresh;
    fresh.readoutsFresh = true;
    if (const std::string broken = kadan::testing::CheckInvariants(f, fresh); !broken.empty())
        Broken("invariant broken:", broken);

    const RasterView ink{lesson.ink.argb.data(), lesson.ink.width, lesson.ink.height,
                         lesson.ink.width};
    const std::string again =
        EncodeLesson(CaptureLessonBoard(f), lesson.ink.argb.empty() ? nullptr : &ink);
    DecodedLesson reopened;
    if (!DecodeLesson(again, kBoardWidth, kBoardHeight, reopened).ok)
        Broken("a saved lesson does not open");
    if (!(reopened.board == CaptureLessonBoard(f)) || reopened.ink.argb != lesson.ink.argb)
        Broken("a saved lesson opens to another board");
    return 0;
}
