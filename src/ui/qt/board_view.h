// The drawing board `kokuban`: a view of the figure records. It forwards press, move and release to
// the rules in whole board pixels and repaints only what the rules changed.
//
// A finger or a pen tip is the left button. The board takes touch and tablet events itself, so that
// one pointer at a time drives it, the rule the page follows too: a palm resting on the screen
// does not drag the pen's stroke across the board.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <functional>

#include "board/picture.h"
#include "interaction/pointer_gate.h"
#include "ui/form.h"
#include "ui/front_session.h"
#include "ui/qt/raster_image.h"
#include "ui/qt/view_mapping.h"

class QTabletEvent;
class QTouchEvent;

namespace kadan::qt {

class BoardView : public QWidget {
    Q_OBJECT

  public:
    // Every event goes to the rules through `session`, whose history keeps the steps to undo;
    // `raster` is the session's layer.
    BoardView(FrontSession& session, RasterImage& raster, QWidget* parent);

    // The window's mapping; the board sits at the form's board place under it. The widget's own
    // geometry is set by the window.
    void setMapping(const ViewMapping& mapping);

    // The widget's pixels and board pixels: the picture puts board pixel x at device pixel
    // round(x * scale) from the widget's corner, and a pointer is read back the same way.
    QPointF toBoard(QPointF local) const;
    QTransform boardToLocal() const;

    // Runs a rule on the form that is no step, and shows what it changed.
    void applyChange(const std::function<void()>& rule);
    // Repaints what an input changed on the board, and the pointer shape.
    void draw(const ChangeRecord& record);

    // The board as the class sees it, strokes and figure, at its own size in board pixels and
    // painted by the same code as the screen.
    QImage boardImage() const;

  signals:
    // After every forwarded pointer event, and every change made through applyChange: the window
    // shows what it changed, the board included.
    void changed(const kadan::ChangeRecord& record);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void touchEvent(QTouchEvent* event);
    void forwardMouse(QMouseEvent* event, PointerAction action, int button);
    // One pointer event through the gate to the history, at a widget position.
    void forward(PointerAction action, int id, PointerKind kind, int button, QPointF local);
    // Device pixels to repaint.
    void invalidate(const QRegion& deviceArea);
    void keepRasterSharp();
    // Device pixels per board pixel.
    double deviceScale() const;

    FrontSession& session_;
    RasterImage& raster_;
    ViewMapping mapping_;
};

}  // namespace kadan::qt
