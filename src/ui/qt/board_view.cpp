#include "ui/qt/board_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "ui/qt/figure_changes.h"
#include "ui/qt/figure_geometry.h"
#include "ui/qt/figure_painter.h"
#include "ui/qt/qt_color.h"

namespace kadan::qt {
namespace {

int ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return kLeftButton;
        case Qt::RightButton:
            return kRightButton;
        case Qt::MiddleButton:
            return kMiddleButton;
        default:
            return 0;
    }
}

int ButtonsHeld(Qt::MouseButtons buttons) {
    int code = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons & b) code |= ButtonCode(b);
    return code;
}

Qt::CursorShape CursorFor(PointerShape shape) {
    switch (shape) {
        case PointerShape::SizeWE:
            return Qt::SizeHorCursor;
        case PointerShape::SizeNS:
            return Qt::SizeVerCursor;
        case PointerShape::SizeNWSE:
            return Qt::SizeFDiagCursor;
        case PointerShape::SizeAll:
            return Qt::SizeAllCursor;
        case PointerShape::Default:
            break;
    }
    return Qt::ArrowCursor;
}

// The rules take whole board pixels, as a board in pixel scale always delivered them. A scaled
// window, a finger or a pen gives fractions: the rules remember y rounded but x as it came, so a
// fraction would make every vertical step of a drag measure from a slightly different y, and a
// horizontal road would creep away from under a pointer that wiggles back to where it started.
// Rounded to the nearest, halves up, for press, move and release alike.
QPointF WholeBoardPixel(QPointF p) {
    return {std::floor(p.x() + 0.5), std::floor(p.y() + 0.5)};
}

}  // namespace

BoardView::BoardView(Form1& form, RasterImage& raster, History& history, QWidget* parent)
    : QWidget(parent), form_(form), raster_(raster), history_(history) {
    setObjectName(QStringLiteral("kokuban"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(CursorFor(form_.kokuban.pointer));
    // The first show paints everything; what start-up drew needs no repaint of its own.
    raster_.takeDirty();
    refreshPicture();
}

void BoardView::setMapping(const ViewMapping& mapping) {
    mapping_ = mapping;
    keepRasterSharp();
    refreshPicture();
    update();
}

double BoardView::deviceScale() const {
    return mapping_.scale() * devicePixelRatioF();
}

void BoardView::refreshPicture() {
    picture_ = ComputePicture(form_, deviceScale(), measurer_);
}

// One image pixel per device pixel; checked again at every paint, since moving the window to
// another screen changes the device pixel ratio without any resize.
void BoardView::keepRasterSharp() {
    raster_.setPixelRatio(RasterRatioFor(mapping_.scale(), devicePixelRatioF()));
}

QImage BoardView::boardImage() const {
    const QSize size(form_.kokuban.place.width, form_.kokuban.place.height);
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(form_.kokuban.backColor));
    QPainter painter(&image);
    PaintPicture(painter, ComputePicture(form_, 1.0, measurer_), raster_.image(), image.rect());
    return image;
}

QTransform BoardView::boardToLocal() const {
    return QTransform::fromScale(mapping_.scale(), mapping_.scale());
}

QPointF BoardView::toBoard(QPointF local) const {
    return local / mapping_.scale();
}

void BoardView::applyChange(const std::function<void()>& rule) {
    const Figure before = form_.fig;
    rule();
    QRegion area;
    // Most pointer moves change nothing that shows.
    if (!LooksAlike(before, form_.fig) || picture_.scale != deviceScale()) {
        ComputePicture(form_.kokuban, form_.fig, deviceScale(), measurer_, next_);
        area = ChangedArea(picture_, next_);
        std::swap(picture_, next_);
    }
    // The raster layer's dirty part is in board pixels; its edges rounded outwards.
    const QRect dirty = raster_.takeDirty();
    if (!dirty.isEmpty()) {
        const double k = picture_.scale;
        area += QRectF(dirty.x() * k, dirty.y() * k, dirty.width() * k, dirty.height() * k)
                    .toAlignedRect();
    }
    invalidate(area);
}

void BoardView::invalidate(const QRegion& deviceArea) {
    if (deviceArea.isEmpty()) return;
    const double dpr = devicePixelRatioF();
    if (dpr == 1.0) {
        update(deviceArea);
        return;
    }
    QRegion local;
    for (const QRect& r : deviceArea)
        local +=
            QRectF(r.x() / dpr, r.y() / dpr, r.width() / dpr, r.height() / dpr).toAlignedRect();
    update(local);
}

void BoardView::forward(QMouseEvent* event, Input input, int button) {
    const QPointF p = WholeBoardPixel(toBoard(event->position()));
    const int shift = (event->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    const auto x = static_cast<float>(p.x());
    const auto y = static_cast<float>(p.y());
    applyChange([&] {
        switch (input) {
            case Input::Press:
                history_.Press(button, shift, x, y);
                break;
            case Input::Move:
                history_.Move(button, shift, x, y);
                break;
            case Input::Release:
                history_.Release(button, shift, x, y);
                break;
        }
    });
    // The pointer shape changes only at a press or a release, not on the moves between.
    const Qt::CursorShape shape = CursorFor(form_.kokuban.pointer);
    if (cursor().shape() != shape) setCursor(shape);
    event->accept();
    emit formChanged();
}

void BoardView::forwardButton(QMouseEvent* event, Input input) {
    // Buttons the board's events do not know (back, forward, ...) are left to the window.
    const int button = ButtonCode(event->button());
    if (button == 0) {
        event->ignore();
        return;
    }
    forward(event, input, button);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    forwardButton(event, Input::Press);
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    forward(event, Input::Move, ButtonsHeld(event->buttons()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    forwardButton(event, Input::Release);
}

void BoardView::paintEvent(QPaintEvent* event) {
    keepRasterSharp();
    // A new screen changes the device pixel ratio without any resize.
    if (picture_.scale != deviceScale()) refreshPicture();
    const double dpr = devicePixelRatioF();
    const QTransform toDevice = QTransform::fromScale(dpr, dpr);
    const QTransform toLocal = toDevice.inverted();
    // The widget's edge may lie a pixel past the picture's, where the two roundings differ.
    const QRect board = toLocal.mapRect(QRectF(ToQRect(picture_.board))).toAlignedRect();
    QPainter painter(this);
    // One rectangle at a time: under a clip of several rectangles the raster engine hands image
    // drawing to a pool of threads, which costs more than it saves for areas this small.
    for (const QRect& r : event->region()) {
        painter.setTransform(QTransform());
        painter.setClipRect(r);
        if (!board.contains(r))
            for (const QRect& outside : QRegion(r) - board)
                painter.fillRect(outside, ToQColor(form_.kokuban.backColor));
        painter.setTransform(toLocal);
        PaintPicture(painter, picture_, raster_.image(),
                     toDevice.mapRect(QRectF(r)).toAlignedRect());
    }
}

}  // namespace kadan::qt
