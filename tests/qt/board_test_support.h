// Shared by the Qt tests: the window each test works on, shown, and its pixels in board
// coordinates.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QTest>
#include <memory>

#include "ui/qt/session.h"

namespace kadan::qt::test {

// How long showing a window waits: until it is on screen, or also until it has the keyboard
// (keys typed, or clicks that go through the window system).
enum class Until { Exposed, Active };

// Shows a window and waits for it; false when it never came (QVERIFY it).
inline bool ShowWindow(QWidget& w, Until until = Until::Exposed) {
    w.show();
    return until == Until::Active ? QTest::qWaitForWindowActive(&w)
                                  : QTest::qWaitForWindowExposed(&w);
}

// A new window for every test function. A test class derives from this beside QObject, opens the
// window in its init() and lets the session go in its cleanup():
//   void init() { QVERIFY(openWindow()); }
//   void cleanup() { dropSession(); }
class WindowFixture {
  protected:
    // The program as it starts, its window not yet shown: a test sets up what must come first
    // (where lessons are kept, the touch strip) and then shows it with ShowWindow(window()).
    Session& newSession() {
        session_ = std::make_unique<Session>();
        return *session_;
    }
    bool openWindow(Until until = Until::Exposed) {
        newSession();
        return ShowWindow(window(), until);
    }
    // The session and its window gone at once, with no close event, as a crash takes them.
    void dropSession() { session_.reset(); }

    MainWindow& window() const { return session_->window(); }
    QWidget* board() const { return window().board(); }
    // A control by its window name, "Command5(0)".
    QAbstractButton* button(const char* name) const {
        return window().findChild<QAbstractButton*>(QString::fromUtf8(name));
    }

    std::unique_ptr<Session> session_;
};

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
