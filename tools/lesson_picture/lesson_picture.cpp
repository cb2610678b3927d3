// Opens one lesson file on a fresh window, as the window opens a file the teacher chose, and
// writes what the desktop's board then shows: OUT.png, the board at its own size painted
// offscreen by the program's own painting code, and OUT.json beside it, the device rectangles of
// its text runs, where two builds with different text rasterisers may differ.
//
//   kadan_lesson_picture IN.kadan OUT.png
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <cstdio>

#include "text_rects.h"
#include "ui/qt/board_view.h"
#include "ui/qt/session.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.kadan OUT.png\n", argv[0]);
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString png = QString::fromLocal8Bit(argv[2]);
    kadan::qt::Session s;
    if (!s.window().openLessonFile(in)) {
        // The window says why in its own words.
        const auto* box = s.window().findChild<QMessageBox*>(QStringLiteral("lessonOpenFailed"));
        std::fprintf(
            stderr, "%s\n",
            box ? qPrintable(box->text()) : qPrintable(QStringLiteral("cannot open ") + in));
        return 1;
    }
    if (!s.window().board()->boardImage().save(png, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    const QFileInfo at(png);
    QFile rects(at.path() + QLatin1Char('/') + at.completeBaseName() + QLatin1String(".json"));
    if (!rects.open(QIODevice::WriteOnly) ||
        rects.write(
            QJsonDocument(kadan::tools::TextRects(s.form())).toJson(QJsonDocument::Compact)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(rects.fileName()));
        return 1;
    }
    return 0;
}
