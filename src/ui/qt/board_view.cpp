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

// The rules take whole board pixels, as a board in pixel scale always delivered them. A scaled
// window, a finger or a pen gives fractions: the rules remember y rounded but x as it came, so a
// fraction would make every vertical step of a drag measure from a slightly different y, and a
// horizontal road would creep away from under a pointer that wiggles back to where it started.
// Rounded to the nearest, halves up, for press, move and release alike.
QPointF WholeBoardPixel(QPointF p) {
    return {static_cast<double>(RoundHalfUp(p.x())), static_cast<double>(RoundHalfUp(p.y()))};
}

}  // namespace

BoardView::BoardView(Form1& form, RasterImage& raster, History& history, QWidget* parent)
    : QWidget(parent), form_(form), raster_(raster), history_(history) {
    setObjectName(QStringLiteral("kokuban"));
    setMouseTracking(true);
    setTabletTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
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

// At least one image pixel per device pixel; checked again at every paint, since moving the window
// to another screen changes the device pixel ratio without any resize. Once it holds strokes the
// layer keeps the highest ratio it has had: a smaller window, a rotation to portrait and back, do
// not coarsen the notes, and the history's tiles are never scaled down and up again.
void BoardView::keepRasterSharp() {
    const qreal wanted = RasterRatioFor(mapping_.scale(), devicePixelRatioF());
    if (raster_.image().isNull() || wanted > raster_.pixelRatio()) raster_.setPixelRatio(wanted);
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

void BoardView::forward(PointerAction action, int id, PointerKind kind, int button, QPointF local) {
    const QPointF p = WholeBoardPixel(toBoard(local));
    PointerEvent e;
    e.action = action;
    e.id = id;
    e.kind = kind;
    e.button = button;
    e.x = static_cast<float>(p.x());
    e.y = static_cast<float>(p.y());
    apply(gate_.Feed(e));
}

void BoardView::apply(const PointerGate::Inputs& inputs) {
    if (inputs.count == 0) return;
    applyChange([&] {
        for (const BoardInput& in : inputs) {
            switch (in.kind) {
                case BoardInput::Kind::Press:
                    history_.Press(in.button, in.x, in.y);
                    break;
                case BoardInput::Kind::Move:
                    history_.Move(in.button, in.x, in.y);
                    break;
                case BoardInput::Kind::Release:
                    history_.Release(in.button, in.x, in.y);
                    break;
            }
        }
    });
    // The pointer shape changes only at a press or a release, not on the moves between.
    const Qt::CursorShape shape = CursorFor(form_.kokuban.pointer);
    if (cursor().shape() != shape) setCursor(shape);
    emit formChanged();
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
            if (gate_.Driving() && gate_.DriverKind() == PointerKind::Touch)
                apply(gate_.Feed({PointerAction::Cancel, gate_.Driver(), PointerKind::Touch}));
            event->accept();
            return true;
        case QEvent::TabletLeaveProximity:
            // A pen out of reach no longer keeps the fingers off the board.
            gate_.Feed({PointerAction::Leave,
                        PenId(static_cast<QTabletEvent*>(event)->pointingDevice()),
                        PointerKind::Pen});
            break;
        case QEvent::Leave:
            // Not every system tells when a pen goes out of reach; leaving the board will do.
            for (const QInputDevice* device : QInputDevice::devices())
                if (device->type() == QInputDevice::DeviceType::Stylus)
                    gate_.Feed({PointerAction::Leave,
                                PenId(static_cast<const QPointingDevice*>(device)),
                                PointerKind::Pen});
            break;
        default:
            break;
    }
    return QWidget::event(event);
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
