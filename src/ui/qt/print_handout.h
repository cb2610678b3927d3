// The hand-out on paper or in a PDF: the page the rules laid out, painted through a QPainter as
// vectors, its texts as real text in the board's Japanese face and the ink as one image.
#pragma once

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "handout/handout.h"
#include "ui/form.h"

namespace kadan::qt {

// Today's date, for the sheet.
HandoutDate Today();

// The sheet laid out by the rules for the form as it stands, today.
Handout HandoutFor(const Form1& form);

// Paints `h` onto `painter`'s device, the whole sheet onto `pageArea` (device pixels: the paper's
// rectangle). `ink` is the raster layer's image, used only when the sheet has ink.
void PaintHandout(QPainter& painter, const Handout& h, const QImage& ink, const QRectF& pageArea);

// Sets a printer or PDF writer to the sheet: A4 landscape, no margins of its own.
void SetUpSheet(QPagedPaintDevice& device);
// Prints the sheet of `form` on `printer` (already set up, for instance by a print dialog).
// Returns false when the printer could not start.
bool PrintHandout(QPrinter& printer, const Form1& form, const QImage& ink);

// Writes the sheet of `form` as a PDF to `path`. An existing file is replaced only once the new
// one is complete. Returns why it failed, or an empty string.
QString WriteHandoutPdf(const Form1& form, const QImage& ink, const QString& path);

// Brings a form just started to a lesson file's bytes; returns why it cannot, or an empty string.
using LessonReader = std::function<std::string(Form1& form, std::string_view bytes)>;
// The reader of lesson files the program has.
LessonReader ProgramLessonReader();

// `kadan --export-pdf OUT [LESSON]`: the hand-out of the initial board, or of `lessonPath`, into
// `out`, with no window. Needs a QGuiApplication. Returns the exit code; a failure is said on
// stderr.
int ExportHandoutPdf(const QString& out, const QString& lessonPath, const LessonReader& read);

}  // namespace kadan::qt
