// The board repaints only what an event changed: nothing for a move that changes nothing, the old
// and new places of a dragged road, and a pen segment's own small rectangle.
#include <QAbstractButton>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

#include "board_test_support.h"
#include "ui/qt/figure_changes.h"

using namespace kadan::qt::test;

namespace {

// Collects the regions the board is asked to paint.
class PaintLog : public QObject {
  public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

void HoverTo(QWidget* w, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

}  // namespace

class RepaintTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void moveThatChangesNothingPaintsNothing();
    void dragPaintsTheRoadsOldAndNewPlace();
    void penSegmentPaintsItsOwnRectangle();
    void figureComparison();

  private:
    // Paints what is pending, then a marker pixel, and returns what was painted besides it.
    QRegion paintedUntilMarker() {
        QWidget* board = window().board();
        const QRect marker(0, 0, 1, 1);
        board->update(marker);
        if (!QTest::qWaitFor([&] { return log_.painted.contains(marker.topLeft()); }, 5000))
            return QRegion(board->rect());
        return log_.painted - QRegion(marker);
    }

    PaintLog log_;
};

void RepaintTest::init() {
    // Exposure and activation each repaint the whole window; both come before the test.
    QVERIFY(openWindow(Until::Active));
    board()->installEventFilter(&log_);
    paintedUntilMarker();
    log_.painted = QRegion();
}

void RepaintTest::cleanup() {
    dropSession();
    log_.painted = QRegion();
}

void RepaintTest::moveThatChangesNothingPaintsNothing() {
    // The first move rewrites the hidden readouts and moves the hidden eraser marker; neither
    // shows, so nothing is painted. The second changes nothing at all.
    HoverTo(board(), {300, 200});
    HoverTo(board(), {301, 200});
    QVERIFY2(paintedUntilMarker().isEmpty(), "a move without a visible change painted");
}

void RepaintTest::dragPaintsTheRoadsOldAndNewPlace() {
    QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, {600, 300});
    QTest::mouseMove(board(), {610, 300});
    QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, {610, 300});
    const QRegion painted = paintedUntilMarker();
    // V0 went from columns 568..631 (borders included) to 578..641.
    for (QPoint p : {QPoint(568, 300), QPoint(600, 120), QPoint(641, 560), QPoint(640, 300)})
        QVERIFY2(painted.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // Far from V0, its masks and its "χ m", nothing is painted.
    for (QPoint p : {QPoint(300, 200), QPoint(850, 300), QPoint(200, 640), QPoint(450, 430)})
        QVERIFY2(!painted.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void RepaintTest::penSegmentPaintsItsOwnRectangle() {
    QTest::mouseClick(window().findChild<QAbstractButton*>(QStringLiteral("Command5(0)")),
                      Qt::LeftButton);
    QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, {300, 200});
    paintedUntilMarker();  // memo mode made the bed see-through: a full repaint of the bed
    log_.painted = QRegion();

    QTest::mouseMove(board(), {310, 205});
    const QRegion painted = paintedUntilMarker();
    QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, {310, 205});
    // The segment (300, 200)-(310, 205), 5 px wide with round caps, reaches 2.5 px past its
    // ends; a pixel more for rasterising and one for the scaled edge.
    const QRect allowed(QPoint(300 - 5, 200 - 5), QPoint(310 + 5, 205 + 5));
    QVERIFY(!painted.isEmpty());
    QVERIFY2((painted - QRegion(allowed)).isEmpty(), "the pen segment painted too much");
    QVERIFY(painted.contains(QPoint(305, 202)));
}

void RepaintTest::figureComparison() {
    kadan::Form1& f = session_->form();
    kadan::Figure after = f.fig;
    QVERIFY(kadan::qt::ChangedArea(f.fig, after).isEmpty());
    // A hidden object that changes shows nowhere.
    after.Text2.text = " 56";
    QVERIFY(kadan::qt::ChangedArea(f.fig, after).isEmpty());
    // A readout that appears: its box (30, 100, 89, 42) and no more than a pixel around it.
    after.Text2.visible = true;
    const QRegion area = kadan::qt::ChangedArea(f.fig, after);
    QVERIFY(area.contains(QPoint(30, 100)));
    QVERIFY(area.contains(QPoint(118, 141)));
    QVERIFY((area - QRegion(29, 99, 91, 44)).isEmpty());
}

QTEST_MAIN(RepaintTest)
#include "tst_repaint.moc"
