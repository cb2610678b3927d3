// The board taken out of the program: onto the clipboard and into a PNG file, for the lesson's
// notes. Nothing here changes the board.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace kadan::qt {

// "kadan-board.png" in the user's pictures folder, or in the home folder when there is none.
QString DefaultBoardImagePath();

// Asks for the file to save to, starting at `suggested`; empty when the user cancels.
QString AskBoardImagePath(QWidget* parent, const QString& suggested);

// Writes `image` as PNG to `path`. An existing file is replaced only once the new one is complete,
// so a failed save leaves it as it was. Returns why it failed, or an empty string.
QString WritePng(const QImage& image, const QString& path);

// The message shown when a save fails.
QString SaveFailedMessage(const QString& path, const QString& reason);

}  // namespace kadan::qt
