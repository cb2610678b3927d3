// The rules as the browser page reaches them: a small C interface over one Form1. The page passes
// whole board pixels in and reads back the control records, the pointer shape, the strokes for
// its memo layer and the picture of the board. Nothing here decides anything about the board.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/board.h"
#include "board/panel_layout.h"
#include "handout/handout.h"
#include "history/history.h"
#include "interaction/equation_panel.h"
#include "interaction/pointer_gate.h"
#include "lesson/lesson.h"
#include "ui/form.h"
#include "ui/touch_strip.h"
#include "ui/web/page_raster.h"
#include "ui/web/picture_buffer.h"

// The page measures with the face it draws in; the answer comes packed as width << 16 | height,
// and the line exactly (advance, ascent, descent, in 64ths of a pixel) in `exact`.
EM_JS(int, kadan_measure_text,
      (const char* text, int length, int pixelSize, int bold, int32_t* exact),
      { return Module.kadanMeasureText(text, length, pixelSize, bold, exact); });

namespace kadan::web {
namespace {

class PageMeasurer final : public TextMeasurer {
  public:
    TextSize Measure(std::string_view text, std::string_view, int pixelSize,
                     bool bold) const override {
        // Every picture asks again for the same few captions, and a readout's texts change only
        // with the width: what is kept stays small, and is dropped whole when it is not.
        std::string key(text);
        key += '\0';
        key += std::to_string(pixelSize);
        key += bold ? 'b' : 'r';
        if (const auto it = sizes_.find(key); it != sizes_.end()) return it->second;
        if (sizes_.size() >= kMaxKept) sizes_.clear();
        int32_t exact[3] = {0, 0, 0};
        const int packed = kadan_measure_text(text.data(), static_cast<int>(text.size()), pixelSize,
                                              bold ? 1 : 0, exact);
        const TextSize size{packed >> 16, packed & 0xffff, exact[0] / 64.0, exact[1] / 64.0,
                            exact[2] / 64.0};
        sizes_.emplace(std::move(key), size);
        return size;
    }

  private:
    static constexpr std::size_t kMaxKept = 512;
    mutable std::unordered_map<std::string, TextSize> sizes_;
};

struct Session {
    Form1 form;
    PageRaster raster{form.kokuban.place.width, form.kokuban.place.height, form.kokuban.backColor};
    int32_t rasterChanged[4] = {0, 0, 0, 0};
    std::vector<Control*> controls;
    // The controls as the page last showed them, and the indices of those that differ since.
    std::vector<Control> shown;
    std::vector<int32_t> changed;
    std::string json;
    std::string input;
    PictureBuffer picture;
    PageMeasurer measurer;
    // The panel 「式」 as the page last showed it.
    EquationPanel shownPanel;
    bool panelShownOnce = false;
    // Every input goes through it, so that it can be undone.
    std::unique_ptr<History> history;
    // Which of the page's pointers drives the board.
    PointerGate gate;
    // A lesson file on its way in or out.
    std::string lessonBytes;
    // What the page last kept of the lesson: the steps taken by then (undo and redo count too)
    // and the board's settings, which change without a step.
    std::uint64_t stepsKept = 0;
    std::uint64_t stepsTaken = 0;
    LessonBoard boardKept;
    // The strip of touch buttons, and the window's scale and offset in the viewport.
    TouchStrip strip{form};
    // The panel as it last laid itself out, for where the strip puts it.
    PanelBelow panelBelow;
    double fit[3] = {1, 0, 0};

    Session() {
        form.kokuban.raster = &raster;
        FormLoad(form);
        history = std::make_unique<History>(form);
        controls = form.Controls();
        for (const Control* c : controls) shown.push_back(*c);
        boardKept = CaptureLessonBoard(form);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        history.reset();
        form.kokuban.raster = &form.nullRaster;
    }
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

void AppendNumber(std::string& out, const char* key, double v) {
    AppendField(out, key);
    out += std::to_string(v);
}

void AppendInt(std::string& out, const char* key, int v) {
    AppendField(out, key);
    out += std::to_string(v);
}

void AppendColour(std::string& out, const char* key, Rgb c) {
    AppendField(out, key);
    out += '[' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + ']';
}

void AppendPlace(std::string& out, const char* key, const Place& p) {
    AppendField(out, key);
    out += '[' + std::to_string(p.left) + ',' + std::to_string(p.top) + ',' +
           std::to_string(p.width) + ',' + std::to_string(p.height) + ']';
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
}

// UTF-8 JSON of the window and its controls, valid until the next call that gives JSON.
EMSCRIPTEN_KEEPALIVE const char* kadan_layout() {
    auto& s = *session;
    s.json = kadan::web::LayoutJson(s.form, s.controls);
    return s.json.c_str();
}

// The controls whose records changed since the page last asked: a count, then their indices in
// layout order.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_changed_controls() {
    auto& s = *session;
    s.changed.assign(1, 0);
    for (std::size_t i = 0; i < s.controls.size(); ++i) {
        if (*s.controls[i] == s.shown[i]) continue;
        s.shown[i] = *s.controls[i];
        s.changed.push_back(static_cast<int32_t>(i));
    }
    s.changed[0] = static_cast<int32_t>(s.changed.size() - 1);
    return s.changed.data();
}

// UTF-8 JSON of one control's record.
EMSCRIPTEN_KEEPALIVE const char* kadan_control(int control) {
    auto& s = *session;
    s.json = kadan::web::ControlJson(*s.controls.at(static_cast<std::size_t>(control)));
    return s.json.c_str();
}

EMSCRIPTEN_KEEPALIVE void kadan_click(int control) {
    auto& s = *session;
    if (control < 0 || control >= static_cast<int>(s.controls.size())) return;
    s.history->Click(*s.controls[static_cast<std::size_t>(control)]);
}

// Every Pointer Event of the board: action 0 down, 1 move, 2 up, 3 cancel, 4 leave; kind 0 mouse,
// 1 touch, 2 pen; button as the history takes it (the one that changed, or for a move those held);
// x and y are whole board pixels. The gate decides which pointer the board follows.
// The page still passes its Shift key in the fifth place; no rule reads it.
EMSCRIPTEN_KEEPALIVE void kadan_pointer(int action, int id, int kind, int button, int /*shift*/,
                                        int x, int y) {
    if (action < 0 || action > 4 || kind < 0 || kind > 2) return;
    auto& s = *session;
    kadan::PointerEvent e;
    e.action = static_cast<kadan::PointerAction>(action);
    e.id = id;
    e.kind = static_cast<kadan::PointerKind>(kind);
    e.button = button;
    e.x = static_cast<float>(x);
    e.y = static_cast<float>(y);
    for (const kadan::BoardInput& in : s.gate.Feed(e)) {
        switch (in.kind) {
            case kadan::BoardInput::Kind::Press:
                s.history->Press(in.button, in.x, in.y);
                break;
            case kadan::BoardInput::Kind::Move:
                s.history->Move(in.button, in.x, in.y);
                break;
            case kadan::BoardInput::Kind::Release:
                s.history->Release(in.button, in.x, in.y);
                break;
        }
    }
}

// Undo (0) or redo (1) the last step; 1 when there was one.
EMSCRIPTEN_KEEPALIVE int kadan_history(int redo) {
    auto& s = *session;
    if (!(redo ? s.history->Redo() : s.history->Undo())) return 0;
    ++s.stepsTaken;
    return 1;
}

EMSCRIPTEN_KEEPALIVE int kadan_pointer_shape() {
    return static_cast<int>(session->form.kokuban.pointer);
}

// The panel 「式」 as JSON when it changed since the page last asked, else null.
EMSCRIPTEN_KEEPALIVE const char* kadan_panel() {
    auto& s = *session;
    if (s.panelShownOnce && s.form.equation == s.shownPanel) return nullptr;
    s.panelShownOnce = true;
    s.shownPanel = s.form.equation;
    const kadan::PanelLayout layout = kadan::LayOutEquationPanel(s.form, s.measurer);
    s.panelBelow = {layout.place, layout.ExtraHeight()};
    s.json = kadan::web::PanelJson(s.form.equation, layout);
    return s.json.c_str();
}

// F2: shows or hides the panel.
EMSCRIPTEN_KEEPALIVE void kadan_panel_toggle() {
    kadan::ToggleEquationPanel(session->form);
}

// The strip of touch buttons and what lies below the layout, as JSON.
EMSCRIPTEN_KEEPALIVE const char* kadan_strip() {
    auto& s = *session;
    s.json = kadan::web::StripJson(s.form, s.strip, s.panelBelow);
    return s.json.c_str();
}

// Whether the strip shows as the page opens: `touch` 1 where the primary pointer is coarse;
// `remembered` the teacher's last choice, 0 or 1, or -1 for none. Returns whether it shows.
EMSCRIPTEN_KEEPALIVE int kadan_strip_start(int touch, int remembered) {
    kadan::StripStart start;
    start.touchDevice = touch != 0;
    if (remembered >= 0) start.remembered = remembered != 0;
    session->strip.shown = kadan::StripShownAtStart(start);
    return session->strip.shown ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kadan_strip_show(int shown) {
    session->strip.shown = shown != 0;
}

// A button the browser cannot serve (full screen where the page may not have it) is disabled.
EMSCRIPTEN_KEEPALIVE void kadan_strip_enable(int action, int enabled) {
    if (action < 0 || action >= kadan::kStripActionCount) return;
    session->strip.Button(static_cast<kadan::StripAction>(action)).enabled = enabled != 0;
}

// The window's scale and its left and top in a viewport of `width` × `height` page pixels, with the
// strip and the panel as they show now.
EMSCRIPTEN_KEEPALIVE const double* kadan_fit(double width, double height) {
    auto& s = *session;
    const kadan::ViewportFit fit = kadan::FitViewport(
        width, height, s.form, kadan::ArrangeBelowLayout(s.form, s.strip.shown, s.panelBelow));
    s.fit[0] = fit.scale;
    s.fit[1] = fit.left;
    s.fit[2] = fit.top;
    return s.fit;
}

// Room for `bytes` bytes of text the page passes in; valid until the next call.
EMSCRIPTEN_KEEPALIVE char* kadan_text_buffer(int bytes) {
    auto& s = *session;
    s.input.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 0) + 1, '\0');
    return s.input.data();
}

// The field's text as typed, from the text buffer.
EMSCRIPTEN_KEEPALIVE void kadan_panel_field() {
    auto& s = *session;
    s.form.equation.field = s.input.c_str();
}

// Enter in the field: the steps for its area.
EMSCRIPTEN_KEEPALIVE void kadan_panel_steps() {
    kadan::ShowEquationSteps(session->form);
}

// Ctrl+Enter or "この幅にする": the width that fits, as one step of the history.
EMSCRIPTEN_KEEPALIVE void kadan_panel_apply() {
    session->history->Perform(kadan::ApplyEquationWidth);
}

// "均等にしてこの幅にする": the roads spaced evenly at the width that fits, as one step.
EMSCRIPTEN_KEEPALIVE void kadan_panel_apply_even() {
    session->history->Perform(kadan::ApplyEvenEquationWidth);
}

// The text of the road width readout (0) or the area readout (1) while it is shown, else null.
EMSCRIPTEN_KEEPALIVE const char* kadan_readout(int which) {
    const kadan::Figure& fig = session->form.fig;
    const kadan::TextBox& box = which == 0 ? fig.Text1[0] : fig.Text2;
    return box.visible ? box.text.c_str() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int kadan_quit_requested() {
    return session->form.quitRequested ? 1 : 0;
}

// The memo layer shown at `scale` device pixels per board pixel, the canvas's own resolution.
EMSCRIPTEN_KEEPALIVE void kadan_raster_scale(double scale) {
    session->raster.SetScale(scale);
}
// The device pixels of the shown memo layer that changed since the last call, brought up to date:
// left, top, width, height.
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_raster_changed() {
    auto& s = *session;
    const kadan::PxRect r = s.raster.TakeChanged();
    s.rasterChanged[0] = r.left;
    s.rasterChanged[1] = r.top;
    s.rasterChanged[2] = r.Empty() ? 0 : r.width;
    s.rasterChanged[3] = r.Empty() ? 0 : r.height;
    return s.rasterChanged;
}
// The shown layer's pixels, bytes R, G, B, A as a canvas's image data holds them,
// kadan_raster_width() by kadan_raster_height(); null while nothing was ever drawn.
EMSCRIPTEN_KEEPALIVE const uint32_t* kadan_raster_pixels() {
    return session->raster.shown();
}
EMSCRIPTEN_KEEPALIVE int kadan_raster_width() {
    return session->raster.shownWidth();
}
EMSCRIPTEN_KEEPALIVE int kadan_raster_height() {
    return session->raster.shownHeight();
}
// Layer pixels per board pixel, the resolution the strokes are kept at.
EMSCRIPTEN_KEEPALIVE int kadan_raster_ratio() {
    return session->raster.ratio();
}

// The board's picture at `scale` device pixels per board pixel, with the areas that changed since
// the previous one, into the buffers read by the page.
EMSCRIPTEN_KEEPALIVE void kadan_picture(double scale) {
    auto& s = *session;
    s.picture.Build(s.form, scale, s.measurer);
}
// The next picture counts as changed everywhere (the canvas was made anew).
EMSCRIPTEN_KEEPALIVE void kadan_picture_forget() {
    session->picture.Forget();
}
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_picture_items() {
    return session->picture.items();
}
EMSCRIPTEN_KEEPALIVE const int32_t* kadan_picture_areas() {
    return session->picture.areas();
}
EMSCRIPTEN_KEEPALIVE const char* kadan_picture_text() {
    return session->picture.text();
}

// The hand-out's sheet for the form as it stands, dated as the page gives it.
EMSCRIPTEN_KEEPALIVE const char* kadan_handout(int year, int month, int day) {
    auto& s = *session;
    s.json = kadan::web::HandoutJson(
        kadan::ComputeHandout(s.form, {year, month, day}, KADAN_VERSION, s.measurer));
    return s.json.c_str();
}

// ----- Lesson files -----

// The lesson as a file: its bytes at the returned address, kadan_lesson_size() of them, valid
// until the next lesson call.
EMSCRIPTEN_KEEPALIVE const char* kadan_lesson_save() {
    auto& s = *session;
    s.lessonBytes = kadan::SaveLesson(s.form);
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
// then exactly as it was). Opening is no step: the history starts anew after it.
EMSCRIPTEN_KEEPALIVE const char* kadan_lesson_open() {
    auto& s = *session;
    const kadan::LessonCheck check = kadan::LoadLesson(s.form, s.lessonBytes);
    std::string().swap(s.lessonBytes);
    if (!check.ok) {
        s.json = check.message;
        return s.json.c_str();
    }
    s.history->Restart();
    // A lesson whose field was used opens with the panel that shows it.
    if (!s.form.equation.field.empty() && !s.form.equation.shown)
        kadan::ToggleEquationPanel(s.form);
    s.stepsKept = s.stepsTaken = 0;
    s.boardKept = kadan::CaptureLessonBoard(s.form);
    return nullptr;
}

// 1 while a press on the board is under way.
EMSCRIPTEN_KEEPALIVE int kadan_lesson_busy() {
    return session->history->Busy() ? 1 : 0;
}

// 1 when the lesson changed since the page last kept it and no press is under way: the page
// then keeps it again. The steps are counted, so an ink stroke needs no look at the layer.
EMSCRIPTEN_KEEPALIVE int kadan_lesson_changed() {
    auto& s = *session;
    if (s.history->Busy()) return 0;
    const std::uint64_t steps = s.history->Recorded() + s.stepsTaken;
    kadan::LessonBoard board = kadan::CaptureLessonBoard(s.form);
    if (steps == s.stepsKept && board == s.boardKept) return 0;
    s.stepsKept = steps;
    s.boardKept = std::move(board);
    return 1;
}

}  // extern "C"
