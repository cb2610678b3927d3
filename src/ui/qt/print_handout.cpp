/*
 * Draws the board as a one-page hand-out, onto a printer or into a PDF. Both ways compute the page
 * with HandoutFor and paint it with PaintHandout, so they differ only in the device and the area
 * they pass. ExportHandoutPdf needs no window: it builds a form of its own, lends it a raster,
 * reads a lesson if a path is given, and writes the PDF last. Failures there go to stderr and
 * become the exit code.
 */
#include "ui/qt/print_handout.h"

#include <QDate>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <cstdio>

#include "board/board.h"
#include "lesson/lesson.h"
#include "ui/qt/figure_painter.h"
#include "ui/qt/fonts.h"
#include "ui/qt/qt_color.h"
#include "ui/qt/raster_image.h"
#include "ui/qt/text_measurer.h"

namespace kadan::qt {
namespace {

// Fine enough that the board's narrowest line (0.2 mm) is several dots wide.
constexpr int kPdfResolution = 1200;
constexpr int kExportFailed = 1;
// A file past a lesson's size is refused before it is read into memory.
constexpr auto kLessonFileLimit = static_cast<qint64>(kLessonByteLimit);

QString HandoutTitle() {
    return QString::fromUtf8(kHandoutTitle);
}

QString Creator() {
    return QStringLiteral("Kadan " KADAN_VERSION);
}

// Puts the program's own raster layer back when the form is done with the one lent to it.
class LentRaster {
  public:
    // Only the address is kept, so `raster` and `form` must both outlive this object.
    LentRaster(Form1& form, RasterLayer& raster) : form_(form) { form_.kokuban.raster = &raster; }
    LentRaster(const LentRaster&) = delete;
    LentRaster& operator=(const LentRaster&) = delete;
    ~LentRaster() { form_.kokuban.raster = &form_.nullRaster; }

  private:
    Form1& form_;
};

void Fail(const QString& what, const QString& reason) {
    std::fprintf(stderr, "kadan: %s: %s\n", qPrintable(what), qPrintable(reason));
}

}  // namespace

HandoutDate Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

Handout HandoutFor(const Form1& form) {
    const FontMeasurer measurer;
    return ComputeHandout(form, Today(), KADAN_VERSION, measurer);
}

void PaintHandout(QPainter& painter, const Handout& h, const QImage& ink, const QRectF& pageArea) {
    painter.save();
    // The ink's strokes keep their exact colours and edges: a PDF engine would otherwise take
    // the smaller of a lossless and a JPEG image.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // Translating before scaling keeps the corner in device units; the other way round the offset
    // would be scaled too.
    painter.translate(pageArea.topLeft());
    // Each axis has its own factor, so the page fills the area exactly: a board 1000 units wide on
    // 14000 dots gets 14 dots per unit across.
    painter.scale(pageArea.width() / h.page.board.width, pageArea.height() / h.page.board.height);
    PaintPicture(painter, h.page, h.ink ? ink : QImage(),
                 QRect(0, 0, h.page.board.width, h.page.board.height));
    painter.restore();
}

void SetUpSheet(QPagedPaintDevice& device) {
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
}

bool PrintHandout(QPrinter& printer, const Form1& form, const QImage& ink) {
    // The sheet has its own margins; the printer's origin is the paper's corner.
    printer.setFullPage(true);
    QPainter painter;
    // The page size and orientation are those the caller gave the printer; SetUpSheet is not
    // called here.
    if (!painter.begin(&printer)) return false;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    PaintHandout(painter, HandoutFor(form), ink, QRectF(0, 0, paper.width(), paper.height()));
    return painter.end();
}

QString WriteHandoutPdf(const Form1& form, const QImage& ink, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        // The block ends the painter and then the writer before the commit below, so the PDF is
        // complete in the file by then.
        QPdfWriter writer(&file);
        SetUpSheet(writer);
        // 0.2 mm comes to about 9 dots here (0.2 / 25.4 × 1200). Set before painting, since
        // width() and height() below are counted in these dots.
        writer.setResolution(kPdfResolution);
        writer.setTitle(HandoutTitle());
        writer.setCreator(Creator());
        QPainter painter;
        if (!painter.begin(&writer)) {
            // Drops the unfinished output; a file already at `path` stays as it was.
            file.cancelWriting();
            return QStringLiteral("the PDF could not be started");
        }
        PaintHandout(painter, HandoutFor(form), ink, QRectF(0, 0, writer.width(), writer.height()));
        painter.end();
    }
    // Only now does the new file take the place of an old one at `path`.
    if (!file.commit()) return file.errorString();
    return {};
}

LessonReader ProgramLessonReader() {
    return [](Form1& form, std::string_view bytes) {
        const LessonCheck check = LoadLesson(form, bytes);
        return check.ok ? std::string() : check.message;
    };
}

int ExportHandoutPdf(const QString& out, const QString& lessonPath, const LessonReader& read) {
    InstallFontSubstitutions();
    Form1 form;
    const Board& board = form.kokuban;
    RasterImage raster(QSize(board.place.width, board.place.height), ToQColor(board.backColor));
    // Declared after `raster`, so it is destroyed first and the form never points at a dead layer.
    const LentRaster lent(form, raster);
    FormLoad(form);

    if (!lessonPath.isEmpty()) {
        QFile file(lessonPath);
        if (!file.open(QIODevice::ReadOnly)) {
            Fail(lessonPath, file.errorString());
            return kExportFailed;
        }
        if (file.size() > kLessonFileLimit) {
            Fail(lessonPath, QString::fromStdString(LessonTooLargeMessage()));
            return kExportFailed;
        }
        // The extra byte shows whether the file holds more than size() reported, for instance
        // because it grew meanwhile.
        const QByteArray bytes = file.read(kLessonFileLimit + 1);
        if (bytes.size() > kLessonFileLimit) {
            Fail(lessonPath, QString::fromStdString(LessonTooLargeMessage()));
            return kExportFailed;
        }
        // The view points into `bytes` and holds only as long as they do. An empty answer means
        // the lesson was accepted.
        const std::string refused =
            read(form, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!refused.empty()) {
            Fail(lessonPath, QString::fromStdString(refused));
            return kExportFailed;
        }
    }
    const QString reason = WriteHandoutPdf(form, raster.image(), out);
    if (!reason.isEmpty()) {
        Fail(out, reason);
        return kExportFailed;
    }
    return 0;
}

}  // namespace kadan::qt
