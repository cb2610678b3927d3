// The rules as the browser page reaches them: a small C interface over one Form1. The page passes
// whole board pixels in and reads back the control records, the pointer shape, the strokes for
// its memo layer and the picture of the board. Nothing here decides anything about the board.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/panel_layout.h"
#include "board/picture.h"
#include "handout/handout.h"
#include "interaction/equation_panel.h"
#include "interaction/pointer_gate.h"
#include "lesson/lesson.h"
#include "ui/form.h"
#include "ui/front_session.h"
#include "ui/touch_strip.h"
#include "ui/web/change_buffer.h"
#include "ui/web/draw_list.h"
#include "ui/web/page_raster.h"

// The page measures with the face it draws in; the answer comes packed as width << 16 | height,
// and the line exactly (advance, ascent, descent, in 64ths of a pixel) in `exact`. The page's own
// loader (rules_loader.js) gives this import; the body here is what Emscripten's loader would run.
EM_JS(int, kadan_measure_text,
      (const char* text, int length, int pixelSize, int bold, int32_t* exact),
      { return Module.kadanMeasureText(text, length, pixelSize, bold, exact); });

namespace kadan::web {
namespace {

// The page's own measuring; the session keeps the cache in front of it.
class PageMeasurer final : public TextMeasurer {
  public:
    TextSize Measure(std::string_view text, std::string_view, int pixelSize,
                     bool bold) const override {
        int32_t exact[3] = {0, 0, 0};
        const int packed = kadan_measure_text(text.data(), static_cast<int>(text.size()), pixelSize,
                                              bold ? 1 : 0, exact);
        return {packed >> 16, packed & 0xffff, exact[0] / 64.0, exact[1] / 64.0, exact[2] / 64.0};
    }
};

struct Session {
    PageMeasurer measurer;
    PageRaster* raster = nullptr;  // the session's
    FrontSession front{[this](const Board& board) {
                           auto layer = std::make_unique<PageRaster>(
                               board.place.width, board.place.height, board.backColor);
                           raster = layer.get();
                           return layer;
                       },
                       measurer};
    // The last record, as the page reads it.
    ChangeBuffer change;
    std::string json;
    std::string input;
    // A lesson file on its way in or out.
    std::string lessonBytes;
    // The window in the viewport: its scale and offset, as the page last fitted it.
    ViewMapping mapping;
    double fit[3] = {1, 0, 0};
    int32_t place[4] = {0, 0, 0, 0};

    // The operations that draw the board taken out of the page, and their runs' texts.
    std::vector<int32_t> outWords;
    std::string outPool;

    // The lesson as it opens counts as kept. The first record comes with the first scale the
    // page shows the board at.
    Session() { front.WatchLesson(true); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const int32_t* Record(const ChangeRecord& r, bool stepped = false, bool whole = false);
};

std::unique_ptr<Session> session;

void AppendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendField(std::string& out, const char* key) {
    if (out.back() != '{') out += ',';
    out += '"';
    out += key;
    out += "\":";
}

// Numbers go straight into the text: the layout's JSON is on the start's way to the first frame,
// and snprintf (a double's std::to_string) and the temporaries of strings joined were most of
// what it cost there.
void AppendWhole(std::string& out, int v) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}

void AppendList(std::string& out, std::initializer_list<int> values) {
    out += '[';
    for (const int v : values) {
        if (out.back() != '[') out += ',';
        AppendWhole(out, v);
    }
    out += ']';
}

// The sizes are whole pixels, written as whole numbers.
void AppendNumber(std::string& out, const char* key, double v) {
    AppendField(out, key);
    if (v == std::trunc(v) && std::abs(v) < 1e9) {
        AppendWhole(out, static_cast<int>(v));
    } else {
        out += std::to_string(v);
    }
}

void AppendInt(std::string& out, const char* key, int v) {
    AppendField(out, key);
    AppendWhole(out, v);
}

void AppendColour(std::string& out, const char* key, Rgb c) {
    AppendField(out, key);
    AppendList(out, {c.r, c.g, c.b});
}

void AppendPlace(std::string& out, const char* key, const Place& p) {
    AppendField(out, key);
    AppendList(out, {p.left, p.top, p.width, p.height});
}

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
            return "button";
        case ControlKind::CheckBox:
            return "check";
        case ControlKind::OptionButton:
            return "option";
        case ControlKind::Label:
            break;
    }
    return "label";
}

// One control's record as JSON: everything the window shows of it.
std::string ControlJson(const Control& c) {
    std::string out = "{";
    AppendField(out, "kind");
    AppendJsonString(out, KindName(c.kind));
    AppendField(out, "name");
    AppendJsonString(out, c.name);
    AppendInt(out, "index", c.index);
    AppendField(out, "caption");
    AppendJsonString(out, c.caption);
    AppendField(out, "spoken");
    AppendJsonString(out, kadan::SpokenName(c));
    AppendPlace(out, "place", c.place);
    AppendNumber(out, "fontPx", c.fontPx);
    AppendInt(out, "bold", c.bold ? 1 : 0);
    AppendInt(out, "enabled", c.enabled ? 1 : 0);
    AppendInt(out, "value", c.value);
    AppendInt(out, "ownBack", c.hasBackColor ? 1 : 0);
    AppendColour(out, "back", c.backColor);
    AppendColour(out, "text", c.textColor);
    out += '}';
    return out;
}

void AppendBox(std::string& out, const char* key, const PanelBox& b) {
    AppendField(out, key);
    out += '{';
    AppendPlace(out, "place", b.place);
    AppendInt(out, "px", b.fontPx);
    AppendInt(out, "bold", b.bold ? 1 : 0);
    AppendInt(out, "shown", b.shown ? 1 : 0);
    out += '}';
}

void AppendBlock(std::string& out, const char* key, const PanelText& t) {
    AppendField(out, key);
    out += '{';
    AppendPlace(out, "place", t.place);
    AppendInt(out, "px", t.fontPx);
    AppendInt(out, "bold", t.bold ? 1 : 0);
    AppendInt(out, "lineHeight", t.lineHeight);
    AppendInt(out, "barThickness", t.barThickness);
    AppendField(out, "lines");
    out += '[';
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
        if (i > 0) out += ',';
        out += '[';
        for (std::size_t j = 0; j < t.lines[i].runs.size(); ++j) {
            const PanelRun& r = t.lines[i].runs[j];
            if (j > 0) out += ',';
            out += '{';
            AppendField(out, "text");
            AppendJsonString(out, r.text);
            AppendInt(out, "x", r.x);
            AppendInt(out, "width", r.width);
            AppendInt(out, "overline", r.overline ? 1 : 0);
            out += '}';
        }
        out += ']';
    }
    out += "]}";
}

// The panel 「式」 as JSON: whether it shows, the field, and the panel laid out by the rules:
// its place and height, each part's place and size, and the wrapped lines of its texts.
std::string PanelJson(const EquationPanel& p, const PanelLayout& l) {
    std::string out = "{";
    AppendInt(out, "shown", p.shown ? 1 : 0);
    AppendField(out, "fieldText");
    AppendJsonString(out, p.field);
    AppendPlace(out, "place", l.place);
    AppendInt(out, "extra", l.ExtraHeight());
    AppendBox(out, "title", l.title);
    AppendBox(out, "prompt", l.prompt);
    AppendBox(out, "field", l.field);
    AppendBox(out, "apply", l.apply);
    AppendBox(out, "applyEven", l.applyEven);
    AppendBlock(out, "line", l.line);
    AppendBlock(out, "message", l.message);
    AppendBlock(out, "steps", l.steps);
    out += '}';
    return out;
}

// The strip's buttons and what lies below the layout, as JSON.
std::string StripJson(const Form1& f, const TouchStrip& strip, const PanelBelow& panel) {
    std::string out = "{";
    AppendInt(out, "shown", strip.shown ? 1 : 0);
    const BelowLayout below = ArrangeBelowLayout(f, strip.shown, panel);
    AppendPlace(out, "strip", below.strip);
    AppendPlace(out, "panel", below.panel);
    AppendInt(out, "height", below.height);
    AppendNumber(out, "fontPx", kStripFontPx);
    AppendField(out, "buttons");
    out += '[';
    for (std::size_t i = 0; i < strip.buttons.size(); ++i) {
        const StripButton& b = strip.buttons[i];
        if (i > 0) out += ',';
        out += '{';
        AppendInt(out, "action", static_cast<int>(b.action));
        AppendField(out, "name");
        AppendJsonString(out, StripActionName(b.action));
        AppendField(out, "caption");
        AppendJsonString(out, b.caption);
        AppendField(out, "keys");
        AppendJsonString(out, b.keys);
        AppendPlace(out, "place", b.place);
        AppendInt(out, "enabled", b.enabled ? 1 : 0);
        out += '}';
    }
    out += "]}";
    return out;
}

// The window and its controls, as JSON.
std::string LayoutJson(const Form1& f, const std::vector<Control*>& controls) {
    std::string out = "{";
    AppendField(out, "caption");
    AppendJsonString(out, f.caption);
    AppendInt(out, "width", f.clientWidth);
    AppendInt(out, "height", f.clientHeight);
    AppendColour(out, "back", f.backColor);
    AppendPlace(out, "board", f.kokuban.place);
    AppendColour(out, "boardBack", f.kokuban.backColor);
    AppendField(out, "controls");
    out += '[';
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (i > 0) out += ',';
        out += ControlJson(*controls[i]);
    }
    out += "]}";
    return out;
}

// The hand-out's sheet for the page's print view, as JSON: the sheet's size, where the board
// stands, and the sheet's own texts (the board's are in its picture, which the page prints as an
// image). Places and sizes are in tenths of a millimetre.
std::string HandoutJson(const Handout& h) {
    const auto box = [](const PxRect& r) {
        return '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' +
               std::to_string(r.width) + ',' + std::to_string(r.height) + ']';
    };
    std::string out = "{";
    AppendField(out, "sheet");
    out += box(h.page.board);
    AppendField(out, "board");
    out += box(h.board);
    AppendField(out, "texts");
    out += '[';
    bool first = true;
    for (std::size_t i = 0; i < h.page.items.size(); ++i) {
        const PaintItem& item = h.page.items[i];
        if ((i >= h.boardFirst && i < h.boardEnd) || item.kind != PaintKind::Text) continue;
        if (!first) out += ',';
        first = false;
        out += '{';
        AppendField(out, "text");
        AppendJsonString(out, item.text.text);
        AppendField(out, "box");
        out += box(item.rect);
        AppendField(out, "clip");
        out += box(item.text.clip);
        AppendInt(out, "px", item.text.pixelSize);
        AppendInt(out, "bold", item.text.bold ? 1 : 0);
        out += '}';
    }
    out += "]}";
    return out;
}

const int32_t* Session::Record(const ChangeRecord& r, bool stepped, bool whole) {
    return change.Write(
        r, front, *raster, [](const Control& c) { return ControlJson(c); },
        [this](const PanelLayout& l) { return PanelJson(front.form().equation, l); }, stepped,
        whole);
}

// A Pointer Event of the board in viewport pixels, as kadan_pointer takes it.
const int32_t* Pointer(Session& s, int action, int id, int kind, int button, double x, double y) {
    if (action < 0 || action > 4 || kind < 0 || kind > 2) return s.Record(s.front.AfterInput());
    PointerEvent e;
    e.action = static_cast<PointerAction>(action);
    e.id = id;
    e.kind = static_cast<PointerKind>(kind);
    e.button = button;
    const Place board = s.mapping.ToWindow(s.front.form().kokuban.place);
    const ViewMapping::BoardPixel at = s.mapping.ToBoardPixel(x - board.left, y - board.top);
    e.x = static_cast<float>(at.x);
    e.y = static_cast<float>(at.y);
    return s.Record(s.front.Pointer(e));
}

// The browser compiles the rules' functions at first in a quick form, and compiles a function
// well only once it has run a good deal: a road's drag, one move a frame, ran in the quick form
// for its first thousands of moves. A session of its own, which nothing shows and whose records
// nobody reads, drags V0 with both readouts on, as a teacher does, in the page's idle time after
// the start; the window's own session never sees it.
std::unique_ptr<Session> warming;
int warmMoves = 0;

int IndexOf(Session& s, const Control& c) {
    const auto& controls = s.front.controls();
    return static_cast<int>(std::find(controls.begin(), controls.end(), &c) - controls.begin());
}

void StartWarming() {
    warming = std::make_unique<Session>();
    warmMoves = 0;
    Session& w = *warming;
    w.raster->SetScale(1);
    w.front.SetDeviceScale(1);
    w.Record(w.front.AfterInput(), false, true);
    for (const Control* box : {&w.front.form().Check1, &w.front.form().Check2})
        w.Record(w.front.Click(IndexOf(w, *box)));
    const Place board = w.mapping.ToWindow(w.front.form().kokuban.place);
    // V0's body on the initial screen, pressed with the mouse's left button.
    Pointer(w, 0, 1, 0, 1, board.left + 600, board.top + 300);
}

}  // namespace
}  // namespace kadan::web

using kadan::web::session;

extern "C" {

// Starts a run of the window: start-up has run when this returns.
EMSCRIPTEN_KEEPALIVE void kadan_start() {
    session.reset();
    session = std::make_unique<kadan::web::Session>();
}

EMSCRIPTEN_KEEPALIVE void kadan_stop() {
    session.reset();
    kadan::web::warming.reset();
}

// `moves` more moves of the drag that warms the rules' code up (see StartWarming); and its
// session ended, drag and all (kadan_warm_end).
EMSCRIPTEN_KEEPALIVE void kadan_warm(int moves) {
    using kadan::web::warming;
    if (!warming) kadan::web::StartWarming();
    kadan::web::Session& w = *warming;
    const kadan::Place board = w.mapping.ToWindow(w.front.form().kokuban.place);
    for (int i = 0; i < moves; ++i, ++kadan::web::warmMoves) {
        kadan::web::Pointer(w, 1, 1, 0, 1, board.left + 600 + (kadan::web::warmMoves % 2) * 2,
                            board.top + 300);
    }
}

EMSCRIPTEN_KEEPALIVE void kadan_warm_end() {
    kadan::web::warming.reset();
}

// UTF-8 JSON of the window and its controls, valid until the next call that gives JSON.
EMSCRIPTEN_KEEPALIVE const char* kadan_layout() {
    auto& s = *session;
    s.json = kadan::web::LayoutJson(s.front.form(), s.front.controls());
    return s.json.c_str();
}

// ----- Inputs: each gives the record of what it changed (ui/web/change_buffer.h), valid until
// the next input -----

// Every Pointer Event of the board: action 0 down, 1 move, 2 up, 3 cancel, 4 leave; kind 0 mouse,
// 1 touch, 2 pen; button as the history takes it (the one that changed, or for a move those held);
// x and y where the pointer is in the viewport, which the window's mapping turns into the whole
// board pixel under it. The gate decides which pointer the board follows. The page still passes
// its Shift key in the fifth place; no rule reads it.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_pointer(int action, int id, int kind, int button,
                                                  int /*shift*/, double x, double y) {
    return kadan::web::Pointer(*session, action, id, kind, button, x, y);
}

EMSCRIPTEN_KEEPALIVE const int32_t* kadan_click(int control) {
    auto& s = *session;
    return s.Record(s.front.Click(control));
}

// Undo (0) or redo (1) the last step; the record says whether there was one.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_history(int redo) {
    auto& s = *session;
    bool stepped = false;
    const kadan::ChangeRecord& r = redo ? s.front.Redo(&stepped) : s.front.Undo(&stepped);
    return s.Record(r, stepped);
}

// F2: shows or hides the panel.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_panel_toggle() {
    auto& s = *session;
    return s.Record(s.front.Apply(kadan::ToggleEquationPanel));
}

// Room for `bytes` bytes of text the page passes in; valid until the next call.
EMSCRIPTEN_KEEPALIVE char* kadan_text_buffer(int bytes) {
    auto& s = *session;
    s.input.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 0) + 1, '\0');
    return s.input.data();
}

// The field's text as typed, from the text buffer.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_panel_field() {
    auto& s = *session;
    return s.Record(s.front.Apply([&](kadan::Form1& f) { f.equation.field = s.input.c_str(); }));
}

// Enter in the field: the steps for its area.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_panel_steps() {
    auto& s = *session;
    return s.Record(s.front.Apply(kadan::ShowEquationSteps));
}

// Ctrl+Enter or "この幅にする": the width that fits, as one step of the history.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_panel_apply() {
    auto& s = *session;
    return s.Record(s.front.Perform(kadan::ApplyEquationWidth));
}

// "均等にしてこの幅にする": the roads spaced evenly at the width that fits, as one step.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_panel_apply_even() {
    auto& s = *session;
    return s.Record(s.front.Perform(kadan::ApplyEvenEquationWidth));
}

// The board shown at `scale` device pixels per board pixel, the canvas's own resolution: the
// memo layer and the picture are made for it at once, and the record this gives draws the board
// whole on the canvas sized anew.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_scale(double scale) {
    auto& s = *session;
    s.raster->SetScale(scale);
    s.front.SetDeviceScale(scale);
    return s.Record(s.front.AfterInput(), false, true);
}

// The last record again, for the page to read after a call that gives none (a lesson opened)
// or after a fault: its operations name every colour and run they use.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_record() {
    auto& s = *session;
    return s.change.Again(s.front, *s.raster);
}

// The board at `scale` for taking it out of the page (a PNG, the clipboard, the hand-out), apart
// from the one the page shows: the operations that draw it whole (ui/web/draw_list.h), with the
// colours and runs the page keeps for its own canvas.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_board_picture(double scale) {
    auto& s = *session;
    const kadan::Picture picture = kadan::ComputePicture(s.front.form(), scale, s.front.measurer());
    s.outWords.clear();
    s.outPool.clear();
    s.change.draw().Write(picture, {picture.board}, s.raster->shown() != nullptr, s.outWords,
                          s.outPool);
    s.outWords[kadan::web::draw_words::kRunText] = kadan::web::Address(s.outPool.data());
    return s.outWords.data();
}

// ----- The window around the board -----

// The strip of touch buttons and what lies below the layout, as JSON.
EMSCRIPTEN_KEEPALIVE const char* kadan_strip() {
    auto& s = *session;
    s.json = kadan::web::StripJson(s.front.form(), s.front.strip(), s.front.panelBelow());
    return s.json.c_str();
}

// Whether the strip shows as the page opens: `touch` 1 where the primary pointer is coarse;
// `remembered` the teacher's last choice, 0 or 1, or -1 for none. Returns whether it shows.
EMSCRIPTEN_KEEPALIVE int kadan_strip_start(int touch, int remembered) {
    kadan::StripStart start;
    start.touchDevice = touch != 0;
    if (remembered >= 0) start.remembered = remembered != 0;
    kadan::TouchStrip& strip = session->front.strip();
    strip.shown = kadan::StripShownAtStart(start);
    return strip.shown ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kadan_strip_show(int shown) {
    session->front.strip().shown = shown != 0;
}

// A button the browser cannot serve (full screen where the page may not have it) is disabled.
EMSCRIPTEN_KEEPALIVE void kadan_strip_enable(int action, int enabled) {
    if (action < 0 || action >= kadan::kStripActionCount) return;
    session->front.strip().Button(static_cast<kadan::StripAction>(action)).enabled = enabled != 0;
}

// The window's scale and its left and top in a viewport of `width` × `height` page pixels, with the
// strip and the panel as they show now.
EMSCRIPTEN_KEEPALIVE const double* kadan_fit(double width, double height) {
    auto& s = *session;
    const kadan::ViewportFit fit =
        kadan::FitViewport(width, height, s.front.form(), s.front.Below());
    s.mapping = fit;
    s.fit[0] = fit.scale;
    s.fit[1] = fit.left;
    s.fit[2] = fit.top;
    return s.fit;
}

// The board's size in device pixels at `scale`, the size its picture covers: the canvas's size.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_board_size(double scale) {
    auto& s = *session;
    const kadan::Place& board = s.front.form().kokuban.place;
    s.place[0] = std::max(1, kadan::DevicePos(board.width, scale));
    s.place[1] = std::max(1, kadan::DevicePos(board.height, scale));
    return s.place;
}

// A place of the form in the viewport's pixels at the last fit: left, top, width, height.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_place(int left, int top, int width, int height) {
    auto& s = *session;
    const kadan::Place p = s.mapping.ToWindow({left, top, width, height});
    s.place[0] = p.left;
    s.place[1] = p.top;
    s.place[2] = p.width;
    s.place[3] = p.height;
    return s.place;
}

// A font's size in the viewport's pixels at the last fit.
EMSCRIPTEN_KEEPALIVE int kadan_font_px(double formPx) {
    return session->mapping.FontPx(formPx);
}

// The hand-out's sheet for the form as it stands, dated as the page gives it.
EMSCRIPTEN_KEEPALIVE const char* kadan_handout(int year, int month, int day) {
    auto& s = *session;
    s.json = kadan::web::HandoutJson(kadan::ComputeHandout(s.front.form(), {year, month, day},
                                                           KADAN_VERSION, s.front.measurer()));
    return s.json.c_str();
}

// ----- Lesson files -----

// The lesson as a file: its bytes at the returned address, kadan_lesson_size() of them, valid
// until the next lesson call.
EMSCRIPTEN_KEEPALIVE const char* kadan_lesson_save() {
    auto& s = *session;
    s.lessonBytes = kadan::SaveLesson(s.front.form());
    return s.lessonBytes.data();
}
EMSCRIPTEN_KEEPALIVE int kadan_lesson_size() {
    return static_cast<int>(session->lessonBytes.size());
}

// The largest file the page reads at all, and what it says of a larger one.
EMSCRIPTEN_KEEPALIVE double kadan_lesson_limit() {
    return static_cast<double>(kadan::kLessonByteLimit);
}
EMSCRIPTEN_KEEPALIVE const char* kadan_lesson_too_large() {
    auto& s = *session;
    s.json = kadan::LessonTooLargeMessage();
    return s.json.c_str();
}

// Room for a file of `bytes` bytes that kadan_lesson_open() then reads.
EMSCRIPTEN_KEEPALIVE char* kadan_lesson_buffer(int bytes) {
    auto& s = *session;
    s.lessonBytes.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    return s.lessonBytes.data();
}

// Opens the file in the buffer: null when the board now shows it, else why not (the board is
// then exactly as it was). Opening is no step: the history starts anew after it. What the board
// shows now is in the record kadan_record() gives.
EMSCRIPTEN_KEEPALIVE const char* kadan_lesson_open() {
    auto& s = *session;
    kadan::Form1& form = s.front.form();
    const kadan::LessonCheck check = kadan::LoadLesson(form, s.lessonBytes);
    std::string().swap(s.lessonBytes);
    if (!check.ok) {
        s.json = check.message;
        return s.json.c_str();
    }
    // A lesson whose field was used opens with the panel that shows it.
    if (!form.equation.field.empty() && !form.equation.shown) kadan::ToggleEquationPanel(form);
    s.Record(s.front.Opened());
    return nullptr;
}

// 1 while a press on the board is under way.
EMSCRIPTEN_KEEPALIVE int kadan_lesson_busy() {
    return session->front.history().Busy() ? 1 : 0;
}

}  // extern "C"
