// The window's mapping onto the form's layout (ui/view_mapping.h) in Qt's types, for placing
// widgets and for reading pointer positions.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSizeF>

#include "ui/form.h"
#include "ui/view_mapping.h"

namespace kadan::qt {

class ViewMapping {
  public:
    ViewMapping() = default;
    ViewMapping(double scale, QPointF offset) : m_{scale, offset.x(), offset.y()} {}
    explicit ViewMapping(const kadan::ViewMapping& m) : m_(m) {}

    // The largest uniform scale at which `content` fits `window`, centred.
    static ViewMapping Fit(QSizeF window, QSizeF content) {
        return ViewMapping(kadan::ViewMapping::Fit(window.width(), window.height(), content.width(),
                                                   content.height()));
    }

    double scale() const { return m_.scale; }
    QPointF offset() const { return {m_.left, m_.top}; }

    QPointF toWindow(QPointF form) const {
        return {m_.ToWindowX(form.x()), m_.ToWindowY(form.y())};
    }
    QPointF toForm(QPointF window) const {
        return {m_.ToFormX(window.x()), m_.ToFormY(window.y())};
    }
    QRect toWindow(const Place& place) const {
        const Place r = m_.ToWindow(place);
        return {r.left, r.top, r.width, r.height};
    }
    int fontPx(double formPx) const { return m_.FontPx(formPx); }
    // The whole board pixel under a position on the board's widget.
    QPoint toBoardPixel(QPointF local) const {
        const kadan::ViewMapping::BoardPixel p = m_.ToBoardPixel(local.x(), local.y());
        return {p.x, p.y};
    }

    friend bool operator==(const ViewMapping&, const ViewMapping&) = default;

  private:
    kadan::ViewMapping m_;
};

}  // namespace kadan::qt
