// One run of the window as both front ends hold it: the form with the front end's raster layer in
// place, start-up, the history every input goes through, the touch strip and the pointer gate.
// A front end forwards an input here and gets back one record of what it changed, and draws from
// that record alone: the picture's changed areas, the controls to mirror again, the pointer shape,
// the readouts, the panel 「式」, the raster layer's changed pixels, and whether to quit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/panel_layout.h"
#include "board/picture.h"
#include "history/history.h"
#include "interaction/pointer_gate.h"
#include "lesson/lesson.h"
#include "ui/control_mirror.h"
#include "ui/form.h"
#include "ui/picture_tracker.h"
#include "ui/shown_raster.h"
#include "ui/text_cache.h"
#include "ui/touch_strip.h"

namespace kadan {

// A readout's text while it shows.
struct Readout {
    bool shown = false;
    std::string text;
    friend bool operator==(const Readout&, const Readout&) = default;
};

// What one input changed, for the front end to show.
struct ChangeRecord {
    // The picture's device pixels to draw again.
    std::vector<PxRect> areas;
    // The raster layer's device pixels that changed; they are drawn again too.
    PxRect raster;
    std::vector<ControlChange> controls;
    bool pointerChanged = false;
    PointerShape pointer = PointerShape::Default;
    // The road width readout, then the area readout.
    bool readoutsChanged = false;
    std::array<Readout, 2> readouts;
    // The panel as the rules lay it out; read only when it changed.
    bool panelChanged = false;
    PanelLayout panel;
    // The lesson differs from what was last kept and no press is under way: time to keep it.
    // Only while the session watches the lesson.
    bool lessonChanged = false;
    // "終了" was clicked: the window closes.
    bool quit = false;

    // Nothing to draw, mirror or do.
    bool Empty() const;
};

class FrontSession {
  public:
    // Builds the front end's raster layer for the board as the form lays it out.
    using RasterMaker = std::function<std::unique_ptr<ShownRaster>(const Board&)>;

    // Start-up runs here, with the raster layer in place, before the front end builds anything
    // from the records. `rawMeasurer` measures with the front end's fonts and outlives the
    // session; the session keeps a cache in front of it.
    FrontSession(const RasterMaker& makeRaster, const TextMeasurer& rawMeasurer);
    FrontSession(const FrontSession&) = delete;
    FrontSession& operator=(const FrontSession&) = delete;
    ~FrontSession();

    Form1& form() { return form_; }
    const Form1& form() const { return form_; }
    History& history() { return *history_; }
    ShownRaster& raster() { return *raster_; }
    TouchStrip& strip() { return strip_; }
    const TouchStrip& strip() const { return strip_; }
    const PointerGate& gate() const { return gate_; }
    const TextMeasurer& measurer() const { return measurer_; }
    const std::vector<Control*>& controls() const { return mirror_.controls(); }

    // The picture the front end shows, at the device scale it set.
    const Picture& picture() const { return pictures_.picture(); }
    double deviceScale() const { return deviceScale_; }
    // Counts the pictures made, for a front end that keeps a copy of it.
    std::uint64_t PictureGeneration() const { return pictures_.Generation(); }
    // The front end now shows the board at `scale` device pixels per board pixel: the picture is
    // made anew at once, for the front end to draw whole.
    void SetDeviceScale(double scale);
    // The front end's surface was made anew: the next record names the whole board.
    void ForgetShown();

    // The panel as the last record that changed it laid it out.
    const PanelLayout& panel() const { return record_.panel; }
    // The panel as it last laid itself out, for where it goes below the layout.
    const PanelBelow& panelBelow() const { return panelBelow_; }
    // Where the strip and the panel lie below the layout now.
    BelowLayout Below() const;

    // The inputs. Each gives the record of what it changed, valid until the next input.
    // A pointer event of the board, through the gate to the history.
    const ChangeRecord& Pointer(const PointerEvent& e);
    // A click on a control, by the control or by its index in controls().
    const ChangeRecord& Click(Control& c);
    const ChangeRecord& Click(int index);
    // Ctrl+Z and Ctrl+Y: whether there was a step is in `stepped`.
    const ChangeRecord& Undo(bool* stepped = nullptr);
    const ChangeRecord& Redo(bool* stepped = nullptr);
    // A change that is one step of the history (the panel's widths).
    const ChangeRecord& Perform(const std::function<void(Form1&)>& change);
    // A change that is no step (the panel shown or its field typed, a lesson opened).
    const ChangeRecord& Apply(const std::function<void(Form1&)>& change);
    // A lesson was opened into the form: its history starts anew, and it counts as kept.
    const ChangeRecord& Opened();
    // What changed since the last record, for an input the session did not see.
    const ChangeRecord& AfterInput();

    // Records tell when the lesson changed (ChangeRecord::lessonChanged); off at start.
    void WatchLesson(bool on);

  private:
    void MarkLessonKept();

    Form1 form_;
    std::unique_ptr<ShownRaster> raster_;
    CachedMeasurer measurer_;
    std::unique_ptr<History> history_;
    TouchStrip strip_;
    PointerGate gate_;
    ControlMirror mirror_;
    PictureTracker pictures_;
    double deviceScale_ = 1.0;
    ChangeRecord record_;
    PointerShape shownPointer_ = PointerShape::Default;
    std::array<Readout, 2> shownReadouts_;
    // The panel as the front end last showed it.
    bool panelShownOnce_ = false;
    EquationPanel shownPanel_;
    PanelBelow panelBelow_;
    // What the front end last kept of the lesson: the steps taken by then (undo and redo count
    // too) and the board's settings, which change without a step.
    bool watchLesson_ = false;
    std::uint64_t stepsTaken_ = 0;
    std::uint64_t stepsKept_ = 0;
    LessonBoard boardKept_;
};

}  // namespace kadan
