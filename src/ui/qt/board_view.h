// The drawing board `kokuban`: a view of the figure records. It forwards press, move and release to
// the rules with float board coordinates and repaints only what the rules changed.
#pragma once

#include <QPointF>
#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <functional>

#include "ui/form.h"
#include "ui/qt/raster_image.h"
#include "ui/qt/view_mapping.h"

namespace kadan::qt {

class BoardView : public QWidget {
    Q_OBJECT

  public:
    BoardView(Form1& form, RasterImage& raster, QWidget* parent);

    // The window's mapping; the board sits at the form's board place under it. The widget's own
    // geometry is set by the window.
    void setMapping(const ViewMapping& mapping);

    QPointF toBoard(QPointF local) const;
    QTransform boardToLocal() const;

    // Runs a rule on the form and repaints what it changed on the board.
    void applyChange(const std::function<void()>& rule);

  signals:
    // After every forwarded mouse event, for the controls to follow the records.
    void formChanged();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void forward(QMouseEvent* event, void (*handler)(Form1&, int, int, float, float), int button);
    void invalidate(const QRegion& boardArea);

    Form1& form_;
    RasterImage& raster_;
    ViewMapping mapping_;
};

}  // namespace kadan::qt
