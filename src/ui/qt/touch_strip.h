// The strip of finger-sized buttons on the desktop: one push button per record of the strip, placed
// in the window as the records say and scaled with the window. A press only reports its action;
// the window decides what it does.
#pragma once

#include <QObject>
#include <vector>

#include "ui/qt/view_mapping.h"
#include "ui/touch_strip.h"

class QPushButton;
class QWidget;

namespace kadan::qt {

class TouchStripView : public QObject {
    Q_OBJECT

  public:
    // The buttons are children of `window`, hidden until the strip is shown.
    TouchStripView(const TouchStrip& strip, QWidget* window);

    // Captions, enabled flags and whether the strip shows, from the records.
    void sync();
    void place(const ViewMapping& mapping);
    QPushButton* button(StripAction action) const;

  signals:
    void triggered(kadan::StripAction action);

  private:
    const TouchStrip& strip_;
    std::vector<QPushButton*> buttons_;
};

}  // namespace kadan::qt
