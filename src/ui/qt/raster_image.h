// The board's retained raster layer: memo strokes drawn into an image of the board's size, lying
// beneath every figure object. It remembers which part it dirtied so the board repaints only that.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include "ui/form.h"

namespace kadan::qt {

class RasterImage final : public RasterLayer {
  public:
    // `size` in board pixels, cleared to `background`; the image is kept at `devicePixelRatio` for
    // sharp strokes on dense screens.
    RasterImage(QSize size, QColor background, qreal devicePixelRatio = 1.0);

    void DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) override;
    void Clear() override;

    const QImage& image() const { return image_; }
    QSize size() const { return size_; }
    // The board-pixel area changed since the last call, and forgets it.
    QRect takeDirty();

  private:
    QSize size_;
    QColor background_;
    QImage image_;
    QRect dirty_;
};

}  // namespace kadan::qt
