// The hand-out as a PDF, read back with poppler's tools as a teacher's PDF reader would: its text
// can be found (title, equation, steps), its Japanese face is embedded, the only image in it is the
// ink, and rendered it shows the bed's colour and a grid line where they belong on the sheet. The
// command line writes the same sheet without a window and refuses what it cannot do.
//
// Places on the sheet, worked out by hand: the sheet is 297 x 210 mm, the board 180.2 x 136.2 mm
// (0.2 mm a board pixel) with its top 33 mm down, centred (58.4 mm from the left) without steps.
// So board pixel (x, y) is at (58.4 + 0.2x, 33 + 0.2y) mm; at 600 dpi a millimetre is 23.622 px.
#include <QAbstractButton>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "board_test_support.h"
#include "interaction/equation_panel.h"
#include "lesson/lesson.h"
#include "ui/qt/print_handout.h"

using namespace kadan::qt::test;

namespace {

const QColor kBed(192, 255, 192);
const QColor kGrid(192, 192, 192);
constexpr double kPxPerMm600 = 600 / 25.4;

// The output of a poppler tool, or a null string when it is missing or fails.
QString Run(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Blanks differ between how a text is set and how a reader takes it back.
QString Squeezed(QString s) {
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// The image rows of `pdfimages -list`, below its two header lines.
QStringList ImageRows(const QString& pdf) {
    QStringList rows = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return rows.mid(2);
}

// The colour at a point of the sheet, in mm from its top left, rendered at 600 dpi.
QColor SheetColour(const QString& pdf, double xMm, double yMm) {
    const int x = static_cast<int>(xMm * kPxPerMm600);
    const int y = static_cast<int>(yMm * kPxPerMm600);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("crop"));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-x"), QString::number(x),
         QStringLiteral("-y"), QString::number(y), QStringLiteral("-W"), QStringLiteral("1"),
         QStringLiteral("-H"), QStringLiteral("1"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, base});
    const QImage image(base + QStringLiteral(".png"));
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

double BoardXMm(double x, bool centred = true) {
    return (centred ? 58.4 : 15.0) + 0.2 * x;
}
double BoardYMm(double y) {
    return 33.0 + 0.2 * y;
}

}  // namespace

class HandoutTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void initialBoardFromTheCommandLine();
    void commandLineRefusesWhatItCannotDo_data();
    void commandLineRefusesWhatItCannotDo();
    void lessonFileFromTheCommandLine();
    void stepsAreTextAndTheInkIsTheOnlyImage();
    void longStepsStayWithinTheRightMargin();
    void printerGetsTheSameSheet();
    void ctrlPOpensThePrintDialog();

  private:
    QString pdf(const char* name) const { return dir_->filePath(QString::fromUtf8(name)); }
    bool redStrokeBelowTheBed();

    std::unique_ptr<QTemporaryDir> dir_;
};

void HandoutTest::initTestCase() {
    for (const char* tool : {"pdftotext", "pdffonts", "pdfimages", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils are not installed");
}

void HandoutTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    newSession();
}

void HandoutTest::cleanup() {
    dropSession();
    dir_.reset();
}

// A red stroke in memo mode below the bed, on the window's board, from 200 to 400 on row 620; memo
// mode off again. False when there is no メモ button to press.
bool HandoutTest::redStrokeBelowTheBed() {
    QWidget* board = session_->window().board();
    auto* memo = session_->window().findChild<QAbstractButton*>(QStringLiteral("Command5(0)"));
    if (!memo) return false;
    memo->click();
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, QPoint(200, 620));
    QTest::mouseMove(board, QPoint(400, 620));
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(400, 620));
    memo->click();
    return true;
}

void HandoutTest::initialBoardFromTheCommandLine() {
    const QString out = pdf("initial.pdf");
    QProcess kadan;
    kadan.start(QStringLiteral(KADAN_EXE), {QStringLiteral("--export-pdf"), out});
    QVERIFY(kadan.waitForFinished(60000));
    QCOMPARE(kadan.exitCode(), 0);

    const QString text = Run(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("長方形の花壇")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Kadan " KADAN_VERSION)));
    // No steps were shown: no panel on the sheet.
    QVERIFY(!text.contains(QStringLiteral("式")));

    const QString fonts = Run(QStringLiteral("pdffonts"), {out});
    const QStringList fontRows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY2(!fontRows.isEmpty(), qPrintable(fonts));
    for (const QString& row : fontRows) {
        // name, type (two words), encoding, then emb: every font is embedded.
        const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(cols.size() > 5 && cols.at(cols.size() - 5) == QStringLiteral("yes"),
                 qPrintable(row));
    }
    QVERIFY2(fonts.contains(QStringLiteral("IPAPGothic")), qPrintable(fonts));
    // No ink, so no image at all: the board is vectors.
    QVERIFY2(ImageRows(out).isEmpty(), qPrintable(ImageRows(out).join(QLatin1Char('\n'))));

    // The bed at board (180, 130); the grid column of board x 209..210 on the bed, at
    // 58.4 + 41.8 = 100.2 to 100.6 mm; and the road V0 (570..629).
    QCOMPARE(SheetColour(out, BoardXMm(180), BoardYMm(130)), kBed);
    QCOMPARE(SheetColour(out, BoardXMm(209.5), BoardYMm(130)), kGrid);
    QCOMPARE(SheetColour(out, BoardXMm(205), BoardYMm(130)), kBed);
    QCOMPARE(SheetColour(out, BoardXMm(600), BoardYMm(300)), QColor(255, 255, 192));
    // Outside the board, the paper.
    QCOMPARE(SheetColour(out, 10.0, 100.0), QColor(Qt::white));
}

void HandoutTest::commandLineRefusesWhatItCannotDo_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    QTest::newRow("output folder missing")
        << QStringList{QStringLiteral("--export-pdf"), QStringLiteral("/nonexistent/kadan/x.pdf")}
        << QStringLiteral("/nonexistent/kadan/x.pdf");
    QTest::newRow("lesson file missing")
        << QStringList{QStringLiteral("--export-pdf"), QStringLiteral("OUT"),
                       QStringLiteral("/nonexistent/lesson.kadan")}
        << QStringLiteral("/nonexistent/lesson.kadan");
    QTest::newRow("lesson file past any lesson's size")
        << QStringList{QStringLiteral("--export-pdf"), QStringLiteral("OUT"),
                       QStringLiteral("HUGE")}
        << QStringLiteral("huge.kadan: ");
    QTest::newRow("not a lesson file")
        << QStringList{QStringLiteral("--export-pdf"), QStringLiteral("OUT"), QStringLiteral("BAD")}
        << QStringLiteral("bad.kadan: ");
}

void HandoutTest::commandLineRefusesWhatItCannotDo() {
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    for (QString& a : args) {
        if (a == QStringLiteral("OUT")) a = pdf("never.pdf");
        if (a == QStringLiteral("HUGE")) {
            // 65 MiB of nothing, made sparse: refused by its size before it is read.
            a = pdf("huge.kadan");
            QFile huge(a);
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64{65} << 20));
        }
        if (a == QStringLiteral("BAD")) {
            a = pdf("bad.kadan");
            QFile bad(a);
            QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("{\"not\": \"a lesson\"}") > 0);
        }
    }
    QProcess kadan;
    kadan.start(QStringLiteral(KADAN_EXE), args);
    QVERIFY(kadan.waitForFinished(60000));
    QVERIFY(kadan.exitCode() != 0);
    const QString err = QString::fromUtf8(kadan.readAllStandardError());
    QVERIFY2(err.contains(said), qPrintable(err));
    QVERIFY(!QFile::exists(pdf("never.pdf")));
}

void HandoutTest::lessonFileFromTheCommandLine() {
    // V0 dragged from 570 to 670 and a red stroke below the bed, saved as a lesson.
    QWidget* board = session_->window().board();
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, QPoint(600, 300));
    for (int x = 610; x <= 700; x += 10) QTest::mouseMove(board, QPoint(x, 300));
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(700, 300));
    QCOMPARE(session_->form().fig.Shape3[0].left, 670.0f);
    QVERIFY(redStrokeBelowTheBed());
    const QString lesson = pdf("lesson.kadan");
    QFile file(lesson);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::string bytes = kadan::SaveLesson(session_->form());
    QCOMPARE(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
             static_cast<qint64>(bytes.size()));
    file.close();

    const QString out = pdf("lesson.pdf");
    QProcess kadan;
    kadan.start(QStringLiteral(KADAN_EXE), {QStringLiteral("--export-pdf"), out, lesson});
    QVERIFY(kadan.waitForFinished(60000));
    QVERIFY2(kadan.exitCode() == 0, kadan.readAllStandardError().constData());
    // The road where the lesson left it (670..729), the bed where it was (570..629), the ink.
    QCOMPARE(SheetColour(out, BoardXMm(700), BoardYMm(300)), QColor(255, 255, 192));
    QCOMPARE(SheetColour(out, BoardXMm(600), BoardYMm(300)), kBed);
    QCOMPARE(SheetColour(out, BoardXMm(300), BoardYMm(620)), QColor(255, 0, 0));
    QCOMPARE(ImageRows(out).size(), 1);
}

void HandoutTest::stepsAreTextAndTheInkIsTheOnlyImage() {
    kadan::Form1& form = session_->form();
    QVERIFY(redStrokeBelowTheBed());

    form.equation.field = "48";
    kadan::ShowEquationSteps(form);
    QVERIFY(!form.equation.steps.empty());

    const QString out = pdf("steps.pdf");
    const QString failed = kadan::qt::WriteHandoutPdf(form, session_->raster().image(), out);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    const QString text = Squeezed(Run(QStringLiteral("pdftotext"), {out, QStringLiteral("-")}));
    QVERIFY(text.contains(QStringLiteral("長方形の花壇")));
    QVERIFY(text.contains(QStringLiteral("式")));
    // At the start the figure's equation is the lesson's: (10 − x)(8 − x) = 63.
    QVERIFY2(text.contains(Squeezed(QStringLiteral("(10 − x)(8 − x) = 63"))), qPrintable(text));
    for (const std::string& step : form.equation.steps)
        QVERIFY2(text.contains(Squeezed(QString::fromStdString(step))), step.c_str());

    // One image: the ink, at the 901 x 681 pixels it was drawn at.
    const QStringList images = ImageRows(out);
    QCOMPARE(images.size(), 1);
    const QStringList cols = images.first().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY(cols.size() > 4);
    QCOMPARE(cols.at(3), QStringLiteral("901"));
    QCOMPARE(cols.at(4), QStringLiteral("681"));
    // With steps the board stands at the left margin; the stroke along y 620 shows red there.
    QCOMPARE(SheetColour(out, BoardXMm(300, false), BoardYMm(620)), QColor(255, 0, 0));
    QCOMPARE(SheetColour(out, BoardXMm(180, false), BoardYMm(130)), kBed);
}

void HandoutTest::longStepsStayWithinTheRightMargin() {
    kadan::Form1& form = session_->form();
    // Longer than the column: measured with the screen's metrics, set in the PDF's.
    const std::string formula =
        "x = (18 ± √(324 − 4 × 1 × 32)) / 2 = (18 ± √196) / 2 = (18 ± 14) / 2";
    const std::string words = "0 < x < 8 なので x = 2 は問題に適し、x = 16 は問題に適さない";
    form.equation.steps = {formula, words};
    const QString out = pdf("long.pdf");
    QVERIFY(kadan::qt::WriteHandoutPdf(form, QImage(), out).isEmpty());

    // Every word the reader finds ends inside the right margin, 282 mm = 799.4 pt from the left.
    const QString boxes =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), out, QStringLiteral("-")});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" "
                       "xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QString found;
    int wordCount = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QVERIFY2(m.captured(2).toDouble() <= 799.4, qPrintable(m.captured(3)));
        QString text = m.captured(3);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        found += text;
        ++wordCount;
    }
    QVERIFY(wordCount > 0);
    // Nothing of the long lines is lost at a break.
    QVERIFY2(found.contains(Squeezed(QString::fromStdString(formula))), qPrintable(found));
    QVERIFY2(found.contains(Squeezed(QString::fromStdString(words))), qPrintable(found));
}

void HandoutTest::printerGetsTheSameSheet() {
    QPrinter printer(QPrinter::HighResolution);
    kadan::qt::SetUpSheet(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString out = pdf("printed.pdf");
    printer.setOutputFileName(out);
    QVERIFY(kadan::qt::PrintHandout(printer, session_->form(), session_->raster().image()));

    const QString size = Run(QStringLiteral("pdfinfo"), {out});
    // A4 landscape: 842 x 595 points.
    QVERIFY2(size.contains(QStringLiteral("842")) && size.contains(QStringLiteral("595")),
             qPrintable(size));
    QVERIFY(Run(QStringLiteral("pdftotext"), {out, QStringLiteral("-")})
                .contains(QStringLiteral("長方形の花壇")));
    QCOMPARE(SheetColour(out, BoardXMm(180), BoardYMm(130)), kBed);
}

void HandoutTest::ctrlPOpensThePrintDialog() {
    kadan::qt::MainWindow& window = session_->window();
    QVERIFY(ShowWindow(window));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog) dialog->reject();
    });
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(seen);
}

QTEST_MAIN(HandoutTest)
#include "tst_handout.moc"
