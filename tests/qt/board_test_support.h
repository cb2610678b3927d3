// Shared by the Qt tests: a shown window and its pixels in board coordinates.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QTest>

#include "ui/qt/session.h"

namespace kadan::qt::test {

// Board pixels lie at the board's place in the window (8, 8 at the window's own size).
inline QPoint BoardToWindow(Session& s, int x, int y) {
    const Place& board = s.form().kokuban.place;
    return {board.left + x, board.top + y};
}

inline QImage GrabWindow(Session& s) {
    return s.window().grab().toImage();
}

inline QColor BoardPixel(const QImage& shot, Session& s, int x, int y) {
    return shot.pixelColor(BoardToWindow(s, x, y));
}

inline QString Describe(const QColor& c) {
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Counts the pixels of one colour in a board rectangle.
inline int CountColour(const QImage& shot, Session& s, const QRect& board, const QColor& colour) {
    int n = 0;
    for (int y = board.top(); y <= board.bottom(); ++y)
        for (int x = board.left(); x <= board.right(); ++x)
            if (BoardPixel(shot, s, x, y) == colour) ++n;
    return n;
}

}  // namespace kadan::qt::test

namespace kadan::qt::test {

// A left-button drag through the board widget in steps of `step` board pixels along x, the way a
// hand moves the mouse: press, moves, release.
inline void DragAlongX(QWidget* board, QPoint from, int toX, int step) {
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, from);
    const int dir = toX >= from.x() ? 1 : -1;
    for (int x = from.x() + dir * step; dir * (x - toX) <= 0; x += dir * step)
        QTest::mouseMove(board, QPoint(x, from.y()));
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(toX, from.y()));
}

}  // namespace kadan::qt::test
