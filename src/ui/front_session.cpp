/*
 * Runs one window for a front end: an input changes the form, and AfterInput then reports what
 * differs from what was last shown. Pointer events pass through the gate to the history, and
 * clicks, undo, redo and Perform go to the history too, while Apply changes the form directly.
 * Pictures, controls, pointer shape, readouts and panel each have their own last-shown state,
 * which moves forward with every report, so a front end has to act on each record it gets.
 */
#include "ui/front_session.h"

#include "board/board.h"

namespace kadan {

bool ChangeRecord::Empty() const {
    return areas.empty() && raster.Empty() && controls.empty() && !pointerChanged &&
           !readoutsChanged && !panelChanged && !lessonChanged && !quit;
}

FrontSession::FrontSession(const RasterMaker& makeRaster, const TextMeasurer& rawMeasurer)
    : raster_(makeRaster(form_.kokuban)), measurer_(rawMeasurer), strip_(form_), mirror_(form_) {
    // The form has its layer before start-up runs and before the history is built on the form.
    form_.kokuban.raster = raster_.get();
    FormLoad(form_);
    history_ = std::make_unique<History>(form_);
    // The front end builds its controls from the records as start-up left them.
    mirror_.TakeChanged();
    shownPointer_ = form_.kokuban.pointer;
    MarkLessonKept();
}

FrontSession::~FrontSession() {
    // The history refers to the form and the layer; the form must not keep a layer that is gone.
    history_.reset();
    form_.kokuban.raster = &form_.nullRaster;
}

void FrontSession::SetDeviceScale(double scale) {
    deviceScale_ = scale;
    pictures_.Redraw(form_, deviceScale_, measurer_);
}

void FrontSession::ForgetShown() {
    pictures_.Forget();
}

BelowLayout FrontSession::Below() const {
    return ArrangeBelowLayout(form_, strip_.shown, panelBelow_);
}

const ChangeRecord& FrontSession::Pointer(const PointerEvent& e) {
    // However many inputs the gate yields for one event, the record is made once, after the last
    // of them.
    for (const BoardInput& in : gate_.Feed(e)) {
        switch (in.kind) {
            case BoardInput::Kind::Press:
                history_->Press(in.button, in.x, in.y);
                break;
            case BoardInput::Kind::Move:
                history_->Move(in.button, in.x, in.y);
                break;
            case BoardInput::Kind::Release:
                history_->Release(in.button, in.x, in.y);
                break;
        }
    }
    return AfterInput();
}

const ChangeRecord& FrontSession::Click(Control& c) {
    history_->Click(c);
    mirror_.ShowAgain(c);
    return AfterInput();
}

const ChangeRecord& FrontSession::Click(int index) {
    const std::vector<Control*>& all = controls();
    // An index outside the list clicks nothing, yet the caller still gets a valid record.
    if (index < 0 || index >= static_cast<int>(all.size())) return AfterInput();
    return Click(*all[static_cast<std::size_t>(index)]);
}

const ChangeRecord& FrontSession::Undo(bool* stepped) {
    const bool did = history_->Undo();
    // Redo adds to this count as well instead of taking away, so an undo followed by a redo raises
    // it by 2 and the two never cancel out.
    if (did) ++stepsTaken_;
    if (stepped) *stepped = did;
    return AfterInput();
}

const ChangeRecord& FrontSession::Redo(bool* stepped) {
    const bool did = history_->Redo();
    if (did) ++stepsTaken_;
    if (stepped) *stepped = did;
    return AfterInput();
}

const ChangeRecord& FrontSession::Perform(const std::function<void(Form1&)>& change) {
    history_->Perform(change);
    return AfterInput();
}

const ChangeRecord& FrontSession::Apply(const std::function<void(Form1&)>& change) {
    change(form_);
    return AfterInput();
}

const ChangeRecord& FrontSession::Opened() {
    // The steps before it belonged to another lesson.
    history_->Restart();
    // Cleared before the mark is taken, because the kept count includes it.
    stepsTaken_ = 0;
    MarkLessonKept();
    return AfterInput();
}

void FrontSession::WatchLesson(bool on) {
    watchLesson_ = on;
    // Starts from the present board, so changes made while nobody watched are not reported later.
    if (on) MarkLessonKept();
}

void FrontSession::MarkLessonKept() {
    stepsKept_ = history_->Recorded() + stepsTaken_;
    boardKept_ = CaptureLessonBoard(form_);
}

const ChangeRecord& FrontSession::AfterInput() {
    // One record serves every input: the reference returned is overwritten by the next one.
    ChangeRecord& r = record_;
    r.areas = pictures_.Update(form_, deviceScale_, measurer_);
    r.raster = raster_->TakeShownChange(deviceScale_);
    r.controls = mirror_.TakeChanged();

    r.pointer = form_.kokuban.pointer;
    r.pointerChanged = r.pointer != shownPointer_;
    shownPointer_ = r.pointer;

    const TextBox* boxes[2] = {&form_.fig.Text1[0], &form_.fig.Text2};
    for (std::size_t i = 0; i < 2; ++i) {
        r.readouts[i].shown = boxes[i]->visible;
        if (boxes[i]->visible)
            r.readouts[i].text = boxes[i]->text;
        else
            r.readouts[i].text.clear();
    }
    r.readoutsChanged = r.readouts != shownReadouts_;
    if (r.readoutsChanged) shownReadouts_ = r.readouts;

    // The first call reports the panel even if it equals the default record; otherwise it would
    // not be laid out until something in it changed.
    r.panelChanged = !panelShownOnce_ || form_.equation != shownPanel_;
    if (r.panelChanged) {
        panelShownOnce_ = true;
        shownPanel_ = form_.equation;
        r.panel = LayOutEquationPanel(form_, measurer_);
        panelBelow_ = {r.panel.place, r.panel.ExtraHeight()};
    }

    r.lessonChanged = false;
    // While the history is busy the comparison is put off, not lost: the kept count and board stay
    // as they were, so the first input after it reports the difference.
    if (watchLesson_ && !history_->Busy()) {
        const std::uint64_t steps = history_->Recorded() + stepsTaken_;
        LessonBoard board = CaptureLessonBoard(form_);
        // Either difference is enough: the count catches steps that end on an equal board, and the
        // board catches changes made through Apply.
        if (steps != stepsKept_ || board != boardKept_) {
            r.lessonChanged = true;
            stepsKept_ = steps;
            boardKept_ = std::move(board);
        }
    }

    r.quit = form_.quitRequested;
    return r;
}

}  // namespace kadan
