/*
 * Finds the controls to show again by comparing each live record with a copy taken when it was
 * last reported; the copies and the repeat flags share the controls' index.
 */
#include "ui/control_mirror.h"

namespace kadan {

ControlMirror::ControlMirror(Form1& form)
    : controls_(form.Controls()), again_(controls_.size(), false) {
    shown_.reserve(controls_.size());
    for (const Control* c : controls_) shown_.push_back(*c);
}

void ControlMirror::ShowAgain(const Control& c) {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == &c) again_[i] = true;
}

const std::vector<ControlChange>& ControlMirror::TakeChanged() {
    // The list is reused, so a reference handed out by an earlier call shows the new result from
    // here on.
    changed_.clear();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const Control& now = *controls_[i];
        Control& shown = shown_[i];
        // Runs after every pointer move; most moves change no control at all.
        if (now == shown && !again_[i]) continue;
        again_[i] = false;
        const bool placed = now.place != shown.place || now.fontPx != shown.fontPx;
        changed_.push_back({static_cast<int>(i), placed});
        shown = now;
    }
    return changed_;
}

}  // namespace kadan
