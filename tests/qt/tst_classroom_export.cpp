// The board taken out for the lesson's notes: Ctrl+C puts it on the clipboard and Ctrl+E saves it
// as PNG, figure and strokes at the board's own 901 x 681 pixels, whatever the window's size. A
// failed save says why and leaves the board as it was.
#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "board_test_support.h"

using namespace kadan::qt::test;

namespace {
const QColor kBed(192, 255, 192);
const QColor kRoad(255, 255, 192);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kTitleBlue(0, 0, 255);
const QSize kBoardSize(901, 681);
}  // namespace

class ClassroomExportTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void ctrlESavesTheBoard_data();
    void ctrlESavesTheBoard();
    void failedSaveSaysWhyAndKeepsTheBoard();
    void cancelledSaveWritesNothing();
    void ctrlCCopiesTheBoard();

  private:
    // V0 dragged to 670 and a red memo stroke along y 620 below the bed, at the window's scale;
    // memo mode is left again, so the bed is opaque.
    void markTheBoard(double scale) {
        const auto local = [&](int x, int y) { return QPointF(x * scale, y * scale).toPoint(); };
        DragAlongX(board(), local(600, 300), local(700, 300).x(), 10);
        button("Command5(0)")->click();
        QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, local(200, 620));
        QTest::mouseMove(board(), local(300, 620));
        QTest::mouseMove(board(), local(400, 620));
        QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, local(400, 620));
        button("Command5(0)")->click();
        QCOMPARE(session_->form().fig.Shape3[0].left, 670.0f);
    }
    // What the board shows at the window's own size.
    QImage boardOnScreen() {
        return GrabWindow(*session_)
            .copy(QRect(QPoint(8, 8), kBoardSize))
            .convertToFormat(QImage::Format_RGB32);
    }
    // Colours the figure and the stroke fix, worked out by hand.
    static void checkKnownPixels(const QImage& image) {
        QCOMPARE(image.pixelColor(300, 200), kBed);
        QCOMPARE(image.pixelColor(700, 300), kRoad);   // V0 at 670..730
        QCOMPARE(image.pixelColor(600, 300), kBed);    // where V0 was
        QCOMPARE(image.pixelColor(300, 620), kRed);    // the stroke
        QCOMPARE(image.pixelColor(300, 610), kWhite);  // 5 px wide: rows 618..622
        QCOMPARE(image.pixelColor(9, 9), kTitleBlue);
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

void ClassroomExportTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(openWindow(Until::Active));
}

void ClassroomExportTest::cleanup() {
    dropSession();
    dir_.reset();
}

void ClassroomExportTest::ctrlESavesTheBoard_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("scale");
    QTest::newRow("own size") << QSize(1014, 700) << 1.0;
    QTest::newRow("double size") << QSize(2028, 1400) << 2.0;
}

void ClassroomExportTest::ctrlESavesTheBoard() {
    QFETCH(QSize, window);
    QFETCH(double, scale);
    session_->window().resize(window);
    QTRY_COMPARE(session_->window().size(), window);
    markTheBoard(scale);
    const QString path = dir_->filePath(QStringLiteral("board-%1.png").arg(scale));
    QString suggested;
    session_->window().setSavePathChooser([&](QWidget*, const QString& s) {
        suggested = s;
        return path;
    });

    QTest::keyClick(&session_->window(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY2(suggested.endsWith(QStringLiteral("/kadan-board.png")), qPrintable(suggested));
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    QCOMPARE(saved.size(), kBoardSize);
    saved = saved.convertToFormat(QImage::Format_RGB32);
    checkKnownPixels(saved);

    session_->window().resize(1014, 700);
    QTRY_COMPARE(session_->window().size(), QSize(1014, 700));
    QVERIFY2(saved == boardOnScreen(), "the saved image is not the board as shown");
}

void ClassroomExportTest::failedSaveSaysWhyAndKeepsTheBoard() {
    markTheBoard(1.0);
    // A folder that is a plain file cannot be written into, whoever runs the test.
    QFile blocker(dir_->filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = blocker.fileName() + QStringLiteral("/board.png");
    session_->window().setSavePathChooser([&](QWidget*, const QString&) { return path; });
    const kadan::Figure figure = session_->form().fig;
    const QImage strokes = session_->raster().image();
    const QImage shown = boardOnScreen();

    QVERIFY(!session_->window().saveBoard());
    auto* box = session_->window().findChild<QMessageBox*>();
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    QVERIFY2(box->text().startsWith(QStringLiteral("保存できませんでした: ") + path + '\n'),
             qPrintable(box->text()));
    QVERIFY2(box->text().size() > path.size() + 12, "no reason given");
    QVERIFY(!QFile::exists(path));
    box->close();
    QTRY_VERIFY(!session_->window().findChild<QMessageBox*>());

    QVERIFY(session_->form().fig == figure);
    QVERIFY(session_->raster().image() == strokes);
    QCOMPARE(session_->form().state.memoMode, 0);
    QVERIFY(boardOnScreen() == shown);
}

void ClassroomExportTest::cancelledSaveWritesNothing() {
    int asked = 0;
    session_->window().setSavePathChooser([&](QWidget*, const QString&) {
        ++asked;
        return QString();
    });
    QVERIFY(!session_->window().saveBoard());
    QCOMPARE(asked, 1);
    QVERIFY(!session_->window().findChild<QMessageBox*>());
    QVERIFY(QDir(dir_->path()).isEmpty());
}

void ClassroomExportTest::ctrlCCopiesTheBoard() {
    session_->window().resize(2028, 1400);
    QTRY_COMPARE(session_->window().size(), QSize(2028, 1400));
    markTheBoard(2.0);
    QGuiApplication::clipboard()->clear();

    QTest::keyClick(&session_->window(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), kBoardSize);
    checkKnownPixels(copied);

    session_->window().resize(1014, 700);
    QTRY_COMPARE(session_->window().size(), QSize(1014, 700));
    QVERIFY2(copied == boardOnScreen(), "the copied image is not the board as shown");
}

QTEST_MAIN(ClassroomExportTest)
#include "tst_classroom_export.moc"
