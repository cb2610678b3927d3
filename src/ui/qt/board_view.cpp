#include "ui/qt/board_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>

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

// Pointer ids for the gate, kept apart by kind: the mouse, fingers by their touch point's id, and
// each pen by its device.
constexpr int kMouseId = 0;
constexpr int kTouchIds = 1 << 20;
constexpr int kPenIds = 2 << 20;

int PenId(const QPointingDevice* device) {
    return kPenIds + (device ? static_cast<int>(device->uniqueId().numericId() & 0xfffff) : 0);
}

}  // namespace

BoardView::BoardView(FrontSession& session, RasterImage& raster, QWidget* parent)
    : QWidget(parent), session_(session), raster_(raster) {
    setObjectName(QStringLiteral("kokuban"));
    setMouseTracking(true);
    setTabletTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(CursorFor(session_.form().kokuban.pointer));
    session_.SetDeviceScale(deviceScale());
}

void BoardView::setMapping(const ViewMapping& mapping) {
    mapping_ = mapping;
    keepRasterSharp();
    session_.SetDeviceScale(deviceScale());
    update();
}

double BoardView::deviceScale() const {
    return mapping_.scale() * devicePixelRatioF();
}

// At least one image pixel per device pixel; checked again at every paint, since moving the window
// to another screen changes the device pixel ratio without any resize. Once it holds strokes the
// layer keeps the highest ratio it has had: a smaller window, a rotation to portrait and back, do
// not coarsen the notes, and the history's tiles are never scaled down and up again.
void BoardView::keepRasterSharp() {
    const qreal wanted = RasterRatioFor(mapping_.scale(), devicePixelRatioF());
    if (raster_.image().isNull() || wanted > raster_.pixelRatio()) raster_.setPixelRatio(wanted);
}

QImage BoardView::boardImage() const {
    const Form1& form = session_.form();
    const QSize size(form.kokuban.place.width, form.kokuban.place.height);
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(form.kokuban.backColor));
    QPainter painter(&image);
    PaintPicture(painter, ComputePicture(form, 1.0, session_.measurer()), raster_.image(),
                 image.rect());
    return image;
}

QTransform BoardView::boardToLocal() const {
    return QTransform::fromScale(mapping_.scale(), mapping_.scale());
}

QPointF BoardView::toBoard(QPointF local) const {
    return local / mapping_.scale();
}

void BoardView::applyChange(const std::function<void()>& rule) {
    emit changed(session_.Apply([&](Form1&) { rule(); }));
}

void BoardView::draw(const ChangeRecord& record) {
    QRegion area = AreaToRepaint(record.areas);
    if (!record.raster.Empty()) area += ToQRect(record.raster);
    invalidate(area);
    // The pointer shape changes only at a press or a release, not on the moves between.
    if (record.pointerChanged) setCursor(CursorFor(record.pointer));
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

void BoardView::forward(PointerAction action, int id, PointerKind kind, int button, QPointF local) {
    const QPoint p = mapping_.toBoardPixel(local);
    PointerEvent e;
    e.action = action;
    e.id = id;
    e.kind = kind;
    e.button = button;
    e.x = static_cast<float>(p.x());
    e.y = static_cast<float>(p.y());
    emit changed(session_.Pointer(e));
}

void BoardView::forwardMouse(QMouseEvent* event, PointerAction action, int button) {
    // Buttons the board's events do not know (back, forward, ...) are left to the window.
    if (action != PointerAction::Move && button == 0) {
        event->ignore();
        return;
    }
    // Mouse events Qt made from a finger or a pen the board did not take itself keep their device.
    PointerKind kind = PointerKind::Mouse;
    int id = kMouseId;
    if (const QPointingDevice* device = event->pointingDevice()) {
        if (device->pointerType() == QPointingDevice::PointerType::Finger) {
            kind = PointerKind::Touch;
            id = kTouchIds;
        } else if (device->type() == QInputDevice::DeviceType::Stylus) {
            kind = PointerKind::Pen;
            id = PenId(device);
        }
    }
    forward(action, id, kind, button, event->position());
    event->accept();
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    forwardMouse(event, PointerAction::Down, ButtonCode(event->button()));
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    forwardMouse(event, PointerAction::Move, ButtonsHeld(event->buttons()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    forwardMouse(event, PointerAction::Up, ButtonCode(event->button()));
}

void BoardView::tabletEvent(QTabletEvent* event) {
    const int id = PenId(event->pointingDevice());
    switch (event->type()) {
        case QEvent::TabletPress:
            forward(PointerAction::Down, id, PointerKind::Pen, ButtonCode(event->button()),
                    event->position());
            break;
        case QEvent::TabletMove:
            forward(PointerAction::Move, id, PointerKind::Pen, ButtonsHeld(event->buttons()),
                    event->position());
            break;
        case QEvent::TabletRelease:
            forward(PointerAction::Up, id, PointerKind::Pen, ButtonCode(event->button()),
                    event->position());
            break;
        default:
            return;
    }
    // Taken: Qt makes no mouse event of it, which would reach the board a second time.
    event->accept();
}

void BoardView::touchEvent(QTouchEvent* event) {
    for (const QEventPoint& point : event->points()) {
        const int id = kTouchIds + point.id();
        switch (point.state()) {
            case QEventPoint::Pressed:
                forward(PointerAction::Down, id, PointerKind::Touch, kLeftButton, point.position());
                break;
            case QEventPoint::Updated:
                forward(PointerAction::Move, id, PointerKind::Touch, kLeftButton, point.position());
                break;
            case QEventPoint::Released:
                forward(PointerAction::Up, id, PointerKind::Touch, kLeftButton, point.position());
                break;
            default:
                break;
        }
    }
    event->accept();
}

bool BoardView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            touchEvent(static_cast<QTouchEvent*>(event));
            return true;
        case QEvent::TouchCancel:
            // The system took the fingers away: the one driving lets go where it last was.
            if (session_.gate().Driving() && session_.gate().DriverKind() == PointerKind::Touch)
                emit changed(session_.Pointer(
                    {PointerAction::Cancel, session_.gate().Driver(), PointerKind::Touch}));
            event->accept();
            return true;
        case QEvent::TabletLeaveProximity:
            // A pen out of reach no longer keeps the fingers off the board.
            emit changed(session_.Pointer(
                {PointerAction::Leave, PenId(static_cast<QTabletEvent*>(event)->pointingDevice()),
                 PointerKind::Pen}));
            break;
        case QEvent::Leave:
            // Not every system tells when a pen goes out of reach; leaving the board will do.
            for (const QInputDevice* device : QInputDevice::devices())
                if (device->type() == QInputDevice::DeviceType::Stylus)
                    emit changed(session_.Pointer(
                        {PointerAction::Leave, PenId(static_cast<const QPointingDevice*>(device)),
                         PointerKind::Pen}));
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void BoardView::paintEvent(QPaintEvent* event) {
    keepRasterSharp();
    // A new screen changes the device pixel ratio without any resize.
    if (session_.picture().scale != deviceScale()) session_.SetDeviceScale(deviceScale());
    const Picture& picture = session_.picture();
    const double dpr = devicePixelRatioF();
    const QTransform toDevice = QTransform::fromScale(dpr, dpr);
    const QTransform toLocal = toDevice.inverted();
    // The widget's edge may lie a pixel past the picture's, where the two roundings differ.
    const QRect board = toLocal.mapRect(QRectF(ToQRect(picture.board))).toAlignedRect();
    QPainter painter(this);
    // One rectangle at a time: under a clip of several rectangles the raster engine hands image
    // drawing to a pool of threads, which costs more than it saves for areas this small.
    for (const QRect& r : event->region()) {
        painter.setTransform(QTransform());
        painter.setClipRect(r);
        if (!board.contains(r))
            for (const QRect& outside : QRegion(r) - board)
                painter.fillRect(outside, ToQColor(session_.form().kokuban.backColor));
        painter.setTransform(toLocal);
        PaintPicture(painter, picture, raster_.image(),
                     toDevice.mapRect(QRectF(r)).toAlignedRect());
    }
}

}  // namespace kadan::qt
