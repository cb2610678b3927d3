#include "lesson/lesson.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "board/board.h"
#include "interaction/equation_panel.h"
#include "interaction/interaction.h"
#include "layout/layout.h"
#include "lesson/ink_png.h"
#include "memo/memo.h"

namespace kadan {
namespace {

// Members in the order written, so a file reads from its format and version down.
using Json = nlohmann::ordered_json;

constexpr const char* kFormatName = "kadan-lesson";
constexpr const char* kRoadNames[6] = {"V0", "V1", "V2", "H0", "H1", "H2"};
constexpr const char* kPenNames[4] = {"red", "blue", "black", "eraser"};
constexpr int kPenColours[4] = {kPenRed, kPenBlue, kPenBlack, kPenEraser};
// A target area is a few digits; a field longer than this was never typed into the panel.
constexpr std::size_t kFieldLimit = 200;
// The stops let a road rest a pixel into its neighbour or past the bed's edge, and the third road
// may end up to two pixels into the second (resting in it while the first rests in the second, it
// stays when the first moves away): boards the rules make, and no further.
constexpr double kRestingInto = 1 + 1e-3;
constexpr double kThirdIntoSecond = 2 + 1e-3;
// The layer keeps between one and four image pixels per board pixel on the desktop; the page
// may keep fewer on a small screen.
constexpr int kMinInkDivisor = 8;
constexpr int kMaxInkRatio = 4;

std::string Megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20);
}

// ----- Messages -----

const char* const kEmpty = "ファイルが空です。";
const char* const kCorrupt = "ファイルが壊れているか、途中で切れています。";
const char* const kPngRenamed =
    "PNG の画像です。花壇の授業のファイル（.kadan）ではありません。黒板の画像は Kadan "
    "では開けません。";
const char* const kNotLesson = "花壇の授業のファイル（.kadan）ではありません。";

std::string NewerVersion(std::int64_t version) {
    return "新しい Kadan で保存されたファイルです（第 " + std::to_string(version) +
           " 版）。この Kadan では開けません。";
}

std::string BadValue(const std::string& what) {
    return "ファイルの中の値が正しくありません（" + what + "）。";
}

// ----- Reading the JSON without exceptions (the page's build has none to catch) -----

class Reader {
  public:
    explicit Reader(std::string& problem) : problem_(problem) {}

    const Json* Member(const Json& obj, const char* key, const std::string& where) {
        if (!problem_.empty()) return nullptr;
        if (!obj.is_object()) return Fail(where);
        const auto it = obj.find(key);
        if (it == obj.end()) return Fail(where + key);
        return &*it;
    }
    const Json* Object(const Json& obj, const char* key, const std::string& where) {
        const Json* v = Member(obj, key, where);
        if (v && !v->is_object()) return Fail(where + key);
        return v;
    }
    bool Bool(const Json& obj, const char* key, const std::string& where, bool& out) {
        const Json* v = Member(obj, key, where);
        if (!v) return false;
        if (!v->is_boolean()) return Fail(where + key), false;
        out = v->get<bool>();
        return true;
    }
    // A coordinate: any finite number, kept as the single-precision float the figure holds.
    bool Float(const Json& obj, const char* key, const std::string& where, float& out) {
        const Json* v = Member(obj, key, where);
        if (!v) return false;
        if (!v->is_number()) return Fail(where + key), false;
        const double d = v->get<double>();
        const float f = ToSingle(d);
        if (!std::isfinite(d) || !std::isfinite(f)) return Fail(where + key), false;
        out = f;
        return true;
    }
    bool String(const Json& obj, const char* key, const std::string& where, std::string& out) {
        const Json* v = Member(obj, key, where);
        if (!v) return false;
        if (!v->is_string()) return Fail(where + key), false;
        out = v->get<std::string>();
        return true;
    }
    bool Int(const Json& obj, const char* key, const std::string& where, int& out) {
        const Json* v = Member(obj, key, where);
        if (!v) return false;
        if (!v->is_number_integer()) return Fail(where + key), false;
        const std::int64_t i = v->get<std::int64_t>();
        if (i < 0 || i > INT32_MAX) return Fail(where + key), false;
        out = static_cast<int>(i);
        return true;
    }
    std::nullptr_t Fail(const std::string& what) {
        if (problem_.empty()) problem_ = what;
        return nullptr;
    }
    bool Failed() const { return !problem_.empty(); }

  private:
    std::string& problem_;
};

// ----- What the rules can reach -----

double BedEdge(Axis axis, bool far) {
    if (axis == Axis::Vertical) return far ? kBedRight : kBedLeft;
    return far ? kBedBottom : kBedTop;
}

// The first reason the roads are not a board the rules can make, or an empty string.
std::string CheckRoads(const LessonBoard& b) {
    const float w = b.roads[static_cast<std::size_t>(Road::V0)].size;
    if (w != b.roads[static_cast<std::size_t>(Road::H0)].size) return "V0 と H0 の幅が違う";
    for (Axis axis : {Axis::Vertical, Axis::Horizontal}) {
        const double near = BedEdge(axis, false), far = BedEdge(axis, true);
        const double extent = far - near;
        if (!(w >= kMinRoadWidth) || w > extent) return "道の幅";
        // From the bed's near edge on: the third, second and first road, those switched on.
        double reached = near - kRestingInto;
        bool afterThird = false;
        for (int i = 2; i >= 0; --i) {
            const Road road = RoadOf(axis, i);
            const LessonBoard::RoadPlace& r = b.roads[static_cast<std::size_t>(road)];
            const std::string name = kRoadNames[static_cast<std::size_t>(road)];
            if (!r.on) {
                // Out of sight it keeps whatever place the last width step gave it.
                if (!(r.size >= kMinRoadWidth) || r.size > extent || r.near < near - extent ||
                    r.near > far + extent)
                    return name;
                continue;
            }
            if (r.size != w) return name + " の幅";
            const double allowance = i == 1 && afterThird ? kThirdIntoSecond : kRestingInto;
            if (r.near < reached - (allowance - kRestingInto)) return name + " の位置";
            const double end = static_cast<double>(r.near) + r.size;
            if (end > far + kRestingInto) return name + " の位置";
            reached = end - kRestingInto;
            afterThird = i == 2;
        }
    }
    return {};
}

bool IsPenColour(std::uint32_t p) {
    for (int c : kPenColours)
        if (p == PixelOf(kPalette[c])) return true;
    return false;
}

// ----- The parts of the file -----

Json RoadsToJson(const LessonBoard& b) {
    Json roads = Json::object();
    for (const RoadFacts& facts : kRoads) {
        const LessonBoard::RoadPlace& r = b.roads[static_cast<std::size_t>(facts.road)];
        const bool vertical = facts.axis == Axis::Vertical;
        Json road = {{vertical ? "left" : "top", r.near}, {vertical ? "width" : "height", r.size}};
        if (facts.index > 0) road["on"] = r.on;
        roads[kRoadNames[static_cast<std::size_t>(facts.road)]] = std::move(road);
    }
    return roads;
}

void ReadRoads(Reader& in, const Json& file, LessonBoard& b) {
    const Json* roads = in.Object(file, "roads", "");
    if (!roads) return;
    for (const RoadFacts& facts : kRoads) {
        const char* name = kRoadNames[static_cast<std::size_t>(facts.road)];
        const Json* road = in.Object(*roads, name, "roads.");
        if (!road) return;
        const std::string where = std::string("roads.") + name + ".";
        const bool vertical = facts.axis == Axis::Vertical;
        LessonBoard::RoadPlace& r = b.roads[static_cast<std::size_t>(facts.road)];
        in.Float(*road, vertical ? "left" : "top", where, r.near);
        in.Float(*road, vertical ? "width" : "height", where, r.size);
        r.on = true;
        if (facts.index > 0) in.Bool(*road, "on", where, r.on);
    }
}

void ReadBoard(Reader& in, const Json& file, LessonBoard& b) {
    ReadRoads(in, file, b);
    if (const Json* readouts = in.Object(file, "readouts", "")) {
        in.Bool(*readouts, "width", "readouts.", b.widthShown);
        in.Bool(*readouts, "area", "readouts.", b.areaShown);
    }
    if (const Json* grid = in.Object(file, "grid", "")) {
        in.Bool(*grid, "shown", "grid.", b.gridShown);
        in.Bool(*grid, "buttonBold", "grid.", b.gridButtonBold);
    }
    if (const Json* memo = in.Object(file, "memo", "")) {
        in.Bool(*memo, "on", "memo.", b.memoMode);
        in.Bool(*memo, "clearEnabled", "memo.", b.memoClearEnabled);
        std::string pen;
        if (in.String(*memo, "pen", "memo.", pen)) {
            b.pen = -1;
            for (int i = 0; i < 4; ++i)
                if (pen == kPenNames[i]) b.pen = i;
            if (b.pen < 0) in.Fail("memo.pen");
        }
    }
    // The panel 「式」 is there only when it was used.
    if (file.is_object() && file.contains("equation")) {
        if (const Json* eq = in.Object(file, "equation", "")) {
            if (in.String(*eq, "field", "equation.", b.equationField) &&
                b.equationField.size() > kFieldLimit)
                in.Fail("equation.field");
            in.Bool(*eq, "steps", "equation.", b.equationSteps);
        }
    }
}

LessonCheck Refused(std::string message) {
    return {false, std::move(message)};
}

LessonCheck ReadInk(Reader& in, const Json& file, int boardWidth, int boardHeight,
                    RasterPixels& ink) {
    ink = {};
    if (!file.contains("ink")) return {true, {}};
    const Json* entry = in.Object(file, "ink", "");
    int width = 0, height = 0;
    std::string text;
    if (!entry || !in.Int(*entry, "width", "ink.", width) ||
        !in.Int(*entry, "height", "ink.", height) || !in.String(*entry, "png", "ink.", text))
        return Refused(BadValue(entry ? "ink" : "ink"));
    std::string png;
    if (!DecodeBase64(text, png)) return Refused("メモの画像が壊れています。");
    int pngWidth = 0, pngHeight = 0;
    if (PeekInkPng(png, pngWidth, pngHeight) != InkPngResult::Ok)
        return Refused("メモの画像が壊れています。");
    // The layer's size for some resolution of the board: as wide and as high as the board at
    // one ratio, to a pixel's rounding.
    const std::int64_t across =
        std::int64_t{pngHeight} * boardWidth - std::int64_t{pngWidth} * boardHeight;
    const bool fits =
        pngWidth == width && pngHeight == height && pngWidth >= boardWidth / kMinInkDivisor &&
        pngWidth <= boardWidth * kMaxInkRatio + 1 && pngHeight >= boardHeight / kMinInkDivisor &&
        pngHeight <= boardHeight * kMaxInkRatio + 1 && std::llabs(across) <= boardWidth;
    if (!fits) return Refused("メモの画像の大きさが黒板と合いません。");
    if (DecodeInkPng(png, ink) != InkPngResult::Ok) return Refused("メモの画像が壊れています。");
    // Ink is long runs of one colour: each run is looked up once.
    std::uint32_t checked = PixelOf(kPalette[kPenEraser]);
    for (std::uint32_t p : ink.argb) {
        if (p == checked) continue;
        if (!IsPenColour(p)) {
            ink = {};
            return Refused("メモの画像に、ペンにない色があります。");
        }
        checked = p;
    }
    return {true, {}};
}

}  // namespace

LessonBoard CaptureLessonBoard(const Form1& f) {
    LessonBoard b;
    for (const RoadFacts& facts : kRoads) {
        const RectShape& shape = RoadShape(f.fig, facts.road);
        LessonBoard::RoadPlace& r = b.roads[static_cast<std::size_t>(facts.road)];
        r.on = RoadOn(f, facts.road);
        r.near = NearSide(shape, facts.axis);
        r.size = Size(shape, facts.axis);
    }
    b.widthShown = f.Check1.value == 1;
    b.areaShown = f.Check2.value == 1;
    b.gridShown = f.state.gridShown == 1;
    b.gridButtonBold = f.Command4.bold;
    b.memoMode = f.state.memoMode == 1;
    b.memoClearEnabled = f.Command5[1].enabled;
    for (int i = 0; i < 4; ++i)
        if (f.state.penColorIndex == kPenColours[i]) b.pen = i;
    b.equationField = f.equation.field;
    b.equationSteps = !f.equation.steps.empty();
    return b;
}

std::string EncodeLesson(const LessonBoard& b, const RasterView* ink) {
    Json file = {{"format", kFormatName}, {"version", kLessonVersion}};
    file["roads"] = RoadsToJson(b);
    file["readouts"] = {{"width", b.widthShown}, {"area", b.areaShown}};
    file["grid"] = {{"shown", b.gridShown}, {"buttonBold", b.gridButtonBold}};
    file["memo"] = {{"on", b.memoMode},
                    {"clearEnabled", b.memoClearEnabled},
                    {"pen", kPenNames[b.pen >= 0 && b.pen < 4 ? b.pen : 0]}};
    if (!b.equationField.empty() || b.equationSteps)
        file["equation"] = {{"field", b.equationField}, {"steps", b.equationSteps}};
    if (ink && ink->first && ink->width > 0 && ink->height > 0)
        file["ink"] = {{"width", ink->width},
                       {"height", ink->height},
                       {"png", EncodeBase64(EncodeInkPng(*ink))}};
    // A field typed with a broken character is written with a replacement for it, never refused.
    return file.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string SaveLesson(const Form1& f) {
    RasterView ink;
    const Place whole{0, 0, f.kokuban.place.width, f.kokuban.place.height};
    const bool inked = f.kokuban.raster && f.kokuban.raster->ViewArea(whole, ink);
    return EncodeLesson(CaptureLessonBoard(f), inked ? &ink : nullptr);
}

std::string LessonTooLargeMessage() {
    return "ファイルが大きすぎます（" + Megabytes(kLessonByteLimit) +
           " MB まで）。花壇の授業のファイルではないようです。";
}

LessonCheck DecodeLesson(std::string_view bytes, int boardWidth, int boardHeight,
                         DecodedLesson& out) {
    if (bytes.empty()) return Refused(kEmpty);
    if (bytes.size() > kLessonByteLimit) return Refused(LessonTooLargeMessage());
    int w = 0, h = 0;
    if (PeekInkPng(bytes, w, h) != InkPngResult::NotPng) return Refused(kPngRenamed);
    const Json file = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (file.is_discarded()) return Refused(kCorrupt);
    if (!file.is_object()) return Refused(kNotLesson);
    const auto format = file.find("format");
    if (format == file.end() || !format->is_string() || format->get<std::string>() != kFormatName)
        return Refused(kNotLesson);
    const auto version = file.find("version");
    if (version == file.end() || !version->is_number_integer()) return Refused(kNotLesson);
    const std::int64_t v = version->get<std::int64_t>();
    if (v > kLessonVersion) return Refused(NewerVersion(v));
    if (v < 1) return Refused(kNotLesson);

    std::string problem;
    Reader in(problem);
    DecodedLesson lesson;
    ReadBoard(in, file, lesson.board);
    if (in.Failed()) return Refused(BadValue(problem));
    if (const std::string roads = CheckRoads(lesson.board); !roads.empty())
        return Refused(BadValue(roads));
    if (lesson.board.memoClearEnabled && !lesson.board.memoMode)
        return Refused(BadValue("memo.clearEnabled"));
    if (lesson.board.gridButtonBold && !lesson.board.gridShown)
        return Refused(BadValue("grid.buttonBold"));
    if (LessonCheck ink = ReadInk(in, file, boardWidth, boardHeight, lesson.ink); !ink.ok)
        return ink;
    out = std::move(lesson);
    return {true, {}};
}

void ApplyLesson(Form1& f, const DecodedLesson& lesson) {
    const LessonBoard& b = lesson.board;
    // From the initial screen, as a teacher would set the board up again: each setting through
    // the handler of its control, so every record that follows from it follows.
    ShowInitialScreen(f);
    if ((f.state.gridShown == 1) != b.gridShown) Command4Click(f, 0);
    f.Command4.bold = b.gridButtonBold;
    if ((f.state.memoMode == 1) != b.memoMode) Command5Click(f, 0);
    f.Command5[1].enabled = b.memoClearEnabled;
    for (int i = 0; i < 4; ++i) f.Option1[static_cast<std::size_t>(i)].value = i == b.pen ? 1 : 0;
    Option1Click(f, b.pen);

    for (int box = 1; box <= 4; ++box)
        SetCheckValue(f, f.Check3[static_cast<std::size_t>(box)],
                      b.roads[static_cast<std::size_t>(RoadOfBox(box))].on ? 1 : 0);
    for (const RoadFacts& facts : kRoads) {
        RectShape& shape = RoadShape(f.fig, facts.road);
        NearSide(shape, facts.axis) = b.roads[static_cast<std::size_t>(facts.road)].near;
        Size(shape, facts.axis) = b.roads[static_cast<std::size_t>(facts.road)].size;
    }
    SharedRefresh(f);
    SetCheckValue(f, f.Check1, b.widthShown ? 1 : 0);
    SetCheckValue(f, f.Check2, b.areaShown ? 1 : 0);

    f.equation.field = b.equationField;
    f.equation.steps.clear();
    f.equation.message.clear();
    // An offer to space the roads evenly answered a width refused on the other lesson's board.
    f.equation.evenOffered = false;
    if (b.equationSteps) ShowEquationSteps(f);

    if (!lesson.ink.argb.empty())
        f.kokuban.raster->WriteArea({0, 0, f.kokuban.place.width, f.kokuban.place.height},
                                    lesson.ink);
}

LessonCheck LoadLesson(Form1& f, std::string_view bytes) {
    DecodedLesson lesson;
    LessonCheck check = DecodeLesson(bytes, f.kokuban.place.width, f.kokuban.place.height, lesson);
    if (check.ok) ApplyLesson(f, lesson);
    return check;
}

}  // namespace kadan
