// The board's retained raster layer: memo strokes drawn into an image of the board's size, lying
// beneath every figure object, on the pixels board/pixel_spans.h gives for each segment. It
// remembers which part it dirtied so the board repaints only that.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

#include "board/pixel_spans.h"
#include "ui/form.h"
#include "ui/shown_raster.h"

namespace kadan::qt {

class RasterImage final : public ShownRaster {
  public:
    // `size` in board pixels, cleared to `background`; the image is kept at `devicePixelRatio`
    // image pixels per board pixel for sharp strokes on dense screens and enlarged windows.
    RasterImage(QSize size, QColor background, qreal devicePixelRatio = 1.0);

    void DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) override;
    void Clear() override;
    bool ViewArea(const Place& area, RasterView& out) const override;
    void WriteArea(const Place& area, const RasterPixels& pixels) override;

    // Null until the first stroke; a null layer is all background.
    const QImage& image() const { return image_; }
    QSize size() const { return size_; }
    // Image pixels per board pixel.
    qreal pixelRatio() const { return ratio_; }
    // Re-creates the image at `ratio` image pixels per board pixel. The strokes drawn so far are
    // carried over, scaled to the nearest pixel, and stay at their board pixels; nothing is
    // marked dirty.
    void setPixelRatio(qreal ratio);
    // The board-pixel area changed since the last call, and forgets it.
    QRect takeDirty();
    // The same in device pixels at `deviceScale`, its edges rounded outwards.
    PxRect TakeShownChange(double deviceScale) override;

  private:
    // The image's pixels under a rectangle of board pixels, clipped to the image.
    QRect ImageRect(const Place& area) const;

    QSize size_;
    QColor background_;
    qreal ratio_;
    QImage image_;
    QRect dirty_;
    std::vector<PixelSpan> spans_;  // the last segment's, kept for their storage
};

// The ratio the layer is kept at for a window scale and a screen's device pixel ratio, so that one
// image pixel is at most one device pixel: the whole number at or above their product, from 1 to 4
// (see ui/raster_scale.h). The board keeps the highest it has needed once the layer holds strokes.
qreal RasterRatioFor(double windowScale, double devicePixelRatio);

}  // namespace kadan::qt
