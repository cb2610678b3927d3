// The controls of the column at the right of the window, built from their records: push buttons
// drawn in their own colour, check boxes, option buttons and the label "道". The widgets only
// mirror the records; what a click does is the rules' affair.
#pragma once

#include <QProxyStyle>
#include <QString>
#include <QWidget>

#include "ui/form.h"
#include "ui/qt/view_mapping.h"

namespace kadan::qt {

// The application's style with tick boxes and option circles scaled with the window, so they keep
// their place beside the caption and a road selector box stays a bare tick box at every size.
class IndicatorStyle : public QProxyStyle {
  public:
    IndicatorStyle();
    void setScale(double scale) { scale_ = scale; }
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

  private:
    double scale_ = 1.0;
};

// "Command1", "Check3(0)", ...: the widget's object name, the control's name in the window.
QString ControlObjectName(const Control& c);

QWidget* CreateControlWidget(const Control& c, QWidget* parent);

// Colours, caption, enabled flag, value and bold caption from the record, without emitting any
// signal.
void SyncControlWidget(const Control& c, QWidget* w);

// Geometry and font size at the window's scale. A label takes the size of its caption.
void PlaceControlWidget(const Control& c, QWidget* w, const ViewMapping& mapping);

}  // namespace kadan::qt
