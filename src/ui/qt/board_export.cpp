/*
 * Proposes a path for the board's picture, asks the user for the real one and writes the image
 * there, handing any failure back as text.
 */
#include "ui/qt/board_export.h"

#include <QDir>
#include <QFileDialog>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace kadan::qt {
namespace {
const char* const kPngFormat = "png";
}  // namespace

QString DefaultBoardImagePath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The empty path is tested first, since QDir would take it for the current directory, which
    // exists.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("kadan-board.png"));
}

QString AskBoardImagePath(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("黒板を画像で保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PNG 画像 (*.png)"));
    dialog.setDefaultSuffix(QString::fromLatin1(kPngFormat));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

QString WritePng(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    QImageWriter writer(&file, kPngFormat);
    if (!writer.write(image)) {
        file.cancelWriting();
        return writer.errorString();
    }
    // Until commit() the data sits in a temporary file; the move to `path` can still fail, so its
    // error counts too.
    if (!file.commit()) return file.errorString();
    return {};
}

QString SaveFailedMessage(const QString& path, const QString& reason) {
    // Both values go in with one call, so a "%2" inside the path is not taken for a placeholder.
    return QStringLiteral("保存できませんでした: %1\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace kadan::qt
