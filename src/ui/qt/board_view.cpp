#include "ui/qt/board_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "interaction/interaction.h"
#include "ui/qt/figure_changes.h"
#include "ui/qt/figure_painter.h"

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

QColor ToQColor(Rgb c) {
    return {c.r, c.g, c.b};
}

}  // namespace

BoardView::BoardView(Form1& form, RasterImage& raster, QWidget* parent)
    : QWidget(parent), form_(form), raster_(raster) {
    setObjectName(QStringLiteral("kokuban"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(CursorFor(form_.kokuban.pointer));
    // The first show paints everything; what start-up drew needs no repaint of its own.
    raster_.takeDirty();
}

void BoardView::setMapping(const ViewMapping& mapping) {
    mapping_ = mapping;
    keepRasterSharp();
    update();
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
    PaintBoard(painter, form_.fig, raster_.image(), QRect(QPoint(0, 0), size));
    return image;
}

QTransform BoardView::boardToLocal() const {
    const Place& place = form_.kokuban.place;
    return QTransform::fromTranslate(place.left, place.top) * mapping_.formToWindow() *
           QTransform::fromTranslate(-x(), -y());
}

QPointF BoardView::toBoard(QPointF local) const {
    const Place& place = form_.kokuban.place;
    return mapping_.toForm(local + QPointF(pos())) - QPointF(place.left, place.top);
}

void BoardView::applyChange(const std::function<void()>& rule) {
    const Figure before = form_.fig;
    rule();
    QRegion area = ChangedArea(before, form_.fig);
    area += raster_.takeDirty();
    invalidate(area);
}

void BoardView::invalidate(const QRegion& boardArea) {
    if (boardArea.isEmpty()) return;
    const QTransform t = boardToLocal();
    QRegion local;
    // One pixel more on each side covers the rounding of a scaled edge.
    for (const QRect& r : boardArea)
        local += t.mapRect(QRectF(r)).toAlignedRect().adjusted(-1, -1, 1, 1);
    update(local);
}

void BoardView::forward(QMouseEvent* event, void (*handler)(Form1&, int, int, float, float),
                        int button) {
    const QPointF p = WholeBoardPixel(toBoard(event->position()));
    const int shift = (event->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    applyChange([&] {
        handler(form_, button, shift, static_cast<float>(p.x()), static_cast<float>(p.y()));
    });
    // The pointer shape changes only at a press or a release, not on the moves between.
    const Qt::CursorShape shape = CursorFor(form_.kokuban.pointer);
    if (cursor().shape() != shape) setCursor(shape);
    event->accept();
    emit formChanged();
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const int button = ButtonCode(event->button());
    if (button == 0) {
        event->ignore();
        return;
    }
    forward(event, &MouseDown, button);
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    forward(event, &MouseMove, ButtonsHeld(event->buttons()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    const int button = ButtonCode(event->button());
    if (button == 0) {
        event->ignore();
        return;
    }
    forward(event, &MouseUp, button);
}

void BoardView::paintEvent(QPaintEvent* event) {
    keepRasterSharp();
    QPainter painter(this);
    const QTransform t = boardToLocal();
    const QTransform toBoard = t.inverted();
    // One rectangle at a time: under a clip of several rectangles the raster engine hands image
    // drawing to a pool of threads, which costs more than it saves for areas this small.
    for (const QRect& r : event->region()) {
        painter.setTransform(QTransform());
        painter.setClipRect(r);
        painter.fillRect(r, ToQColor(form_.kokuban.backColor));
        painter.setTransform(t);
        PaintBoard(painter, form_.fig, raster_.image(), toBoard.mapRect(QRectF(r)).toAlignedRect());
    }
}

}  // namespace kadan::qt
