// Which control records changed since a front end last showed them. Each front end mirrors the
// records in controls of its own toolkit and, after an input, touches only those named here.
#pragma once

#include <vector>

#include "ui/form.h"

namespace kadan {

struct ControlChange {
    int index = 0;  // in the form's Controls() order
    // Its place or font size changed too: the control is to be placed again.
    bool placed = false;
    friend bool operator==(const ControlChange&, const ControlChange&) = default;
};

class ControlMirror {
  public:
    // Every control counts as shown as it stands now.
    explicit ControlMirror(Form1& form);

    // The controls whose records differ from what was last taken, in layout order, and those
    // named by ShowAgain since.
    const std::vector<ControlChange>& TakeChanged();
    // A click may have changed the toolkit's own control by itself (a check box ticks before its
    // behaviour runs, and the corner box of the road selector is ticked again by it): the next
    // TakeChanged names the control `c`, whether its record changed or not.
    void ShowAgain(const Control& c);

    const std::vector<Control*>& controls() const { return controls_; }

  private:
    std::vector<Control*> controls_;
    std::vector<Control> shown_;
    std::vector<ControlChange> changed_;
    std::vector<bool> again_;
};

}  // namespace kadan
