// The one mapping between window pixels and the form's own layout pixels. The whole content (board
// and control column) is scaled uniformly and centred in the window; at the form's own client size
// the mapping is the identity. Event forwarding and painting both go through it, so a pointer lands
// on exactly the board pixel that is painted under it.
#pragma once

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QTransform>

#include "ui/form.h"

namespace kadan::qt {

class ViewMapping {
  public:
    ViewMapping() = default;
    ViewMapping(double scale, QPointF offset) : scale_(scale), offset_(offset) {}

    // The largest uniform scale at which `content` fits `window`, centred.
    static ViewMapping Fit(QSizeF window, QSizeF content);

    double scale() const { return scale_; }
    QPointF offset() const { return offset_; }

    QPointF toWindow(QPointF form) const { return offset_ + form * scale_; }
    QPointF toForm(QPointF window) const { return (window - offset_) / scale_; }
    // Integer widget geometry for a place of the form: both corners rounded, so neighbouring
    // places stay neighbours at every scale.
    QRect toWindow(const Place& place) const;
    QTransform formToWindow() const;

    // A font's pixel size at this scale, never below one pixel.
    int fontPx(double formPx) const;

    friend bool operator==(const ViewMapping&, const ViewMapping&) = default;

  private:
    double scale_ = 1.0;
    QPointF offset_{0, 0};
};

}  // namespace kadan::qt
