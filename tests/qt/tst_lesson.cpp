// Lesson files on the desktop: Ctrl+S and Ctrl+O through Qt's file dialogs, the title naming the
// file, a bad file refused with its reason, 「前回の授業.kadan」 kept at 終了 and the recovery
// copy brought back after a lesson that did not end cleanly.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "board_test_support.h"
#include "lesson/lesson.h"
#include "ui/qt/lesson_store.h"

using namespace kadan::qt::test;
using kadan::qt::MainWindow;

namespace {

// Saves, opens and recovers lessons through the window and compares the board's picture before and
// after. A typical test marks the board, saves or ends the lesson, drops the session and starts
// another, which finds the same files again because the folders outlive the session. Files picked
// by the user go to dir_, those the program keeps by itself to data_. The path comes either from
// Qt's real file dialog, answered from a timer, or from a chooser function set on the window in
// its place.
const QColor kRoad(255, 255, 192);
const QColor kBed(192, 255, 192);
const QColor kRed(255, 0, 0);

// Runs `answer` on the file dialog once it is up, from within its own event loop. A dialog still
// open after a generous bound is closed, so a test that goes wrong fails instead of hanging.
void WhenDialogShows(const std::function<void(QFileDialog*)>& answer) {
    // On the heap, because the timer has to outlive this call: the caller arms it first and then
    // presses the key that opens the dialog and blocks. It deletes itself on both ways out.
    auto* poll = new QTimer;
    QElapsedTimer waited;
    waited.start();
    // `answer` is copied, since the parameter is gone when the timer fires. What the caller's
    // lambda holds by reference stays alive, because the test function is then still waiting in
    // its key press.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, waited] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            // Stopped before answering, so that no further tick finds the same dialog.
            // deleteLater() is needed because the timer's own signal is still being delivered.
            poll->stop();
            poll->deleteLater();
            answer(dialog);
            return;
        }
        constexpr qint64 kBoundMs = 20000;
        if (waited.elapsed() < kBoundMs) return;
        poll->stop();
        poll->deleteLater();
        // Closing the modal widget ends its event loop, so the blocked key press returns and the
        // test's checks can fail.
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    poll->start(10);
}

// Types `path` as the dialog's file name and accepts it, as a teacher would.
void Choose(QFileDialog* dialog, const QString& path) {
    dialog->selectFile(path);
    // The object name of the name field inside Qt's own dialog. Setting the full path there makes
    // the result independent of the folder the dialog opened in.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
}

}  // namespace

// Each test gets new folders and a new session. Calling dropSession() and then startSession()
// inside a test stands for leaving the program and starting it again: the window and its history
// are new, data_ is the same.
class LessonTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ctrlSAsksOnceThenSavesToTheSameFile();
    void ctrlOOpensWhatWasSavedPixelForPixel();
    void aLessonWithAnAreaTypedShowsThePanel();
    void aBadFileSaysWhyAndKeepsTheBoard();
    void aFailedSaveSaysWhy();
    void endKeepsTheLessonAndOpenStartsThere();
    void anUncleanEndComesBackAtTheNextStart();

  private:
    void startSession() {
        // The folder is set before the window is shown, so that the lessons it keeps go to the
        // test's folder.
        newSession().window().keepLessonsIn(data_->path());
        QVERIFY(ShowWindow(window(), Until::Active));
    }
    // V0 dragged to 670, H1 switched on, the grid hidden and a red stroke below the bed.
    void markTheBoard() {
        // Column 600 is the middle of V0 (570..629), so the road moves whole: 570 + 100 = 670.
        DragAlongX(board(), QPoint(600, 300), 700, 10);
        button("Check3(3)")->click();
        button("Command4")->click();
        button("Command5(0)")->click();
        QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 620));
        // The stroke dips to row 625 at column 300, the point where a later test looks for red.
        QTest::mouseMove(board(), QPoint(300, 625));
        QTest::mouseMove(board(), QPoint(400, 620));
        QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 620));
        // Memo mode off again, so that later drags move roads instead of drawing.
        button("Command5(0)")->click();
        QCOMPARE(session_->form().fig.Shape3[0].left, 670.0f);
    }
    QString caption() const { return QString::fromStdString(session_->form().caption); }

    std::unique_ptr<QTemporaryDir> dir_, data_;
};

void LessonTest::initTestCase() {
    // Qt's own dialogs, which the test can drive, whatever the desktop offers.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void LessonTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    data_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid() && data_->isValid());
    startSession();
}

void LessonTest::cleanup() {
    // The session goes first, since its window keeps files in data_.
    dropSession();
    dir_.reset();
    data_.reset();
}

void LessonTest::ctrlSAsksOnceThenSavesToTheSameFile() {
    QCOMPARE(window().windowTitle(), caption());
    markTheBoard();
    const QString path = dir_->filePath(QStringLiteral("二組.kadan"));
    QStringList filters;
    QString first;
    // Armed before the key press. The lambda runs while keyClick() is still waiting for the
    // dialog, so `filters` and `first` are filled by the time the checks below read them.
    WhenDialogShows([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        first = dialog->selectedFiles().value(0);
        Choose(dialog, path);
    });
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(filters, QStringList{QStringLiteral("花壇の授業 (*.kadan)")});
    QVERIFY2(first.endsWith(QStringLiteral("/花壇.kadan")), qPrintable(first));
    QVERIFY(QFile::exists(path));
    QCOMPARE(window().windowTitle(), QStringLiteral("二組.kadan - ") + caption());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Kept to show that the second save really rewrites the file.
    const QByteArray before = saved.readAll();
    saved.close();

    // Once the lesson has a file, Ctrl+S writes it without asking.
    window().activateWindow();
    // The dialog took the activation; the window needs it back before it gets the next shortcut.
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    button("Check3(1)")->click();
    QCOMPARE(session_->form().Check3[1].value, 1);
    int asked = 0;
    // Replaces the dialog for this window. It should not be called at all here; if it is, the
    // counter shows it.
    window().setLessonPathChooser([&](QWidget*, const QString&, MainWindow::LessonDialog) {
        ++asked;
        return QString();
    });
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(asked, 0);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() != before);
    saved.close();

    // Ctrl+Shift+S asks again, starting from the file's own name.
    QString suggested;
    window().setLessonPathChooser([&](QWidget*, const QString& s, MainWindow::LessonDialog d) {
        ++asked;
        suggested = s;
        // Gives a path for a save dialog alone, so a request of the wrong kind would leave no file
        // behind.
        return d == MainWindow::LessonDialog::Save ? dir_->filePath(QStringLiteral("三組.kadan"))
                                                   : QString();
    });
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(asked, 1);
    QCOMPARE(suggested, path);
    QVERIFY(QFile::exists(dir_->filePath(QStringLiteral("三組.kadan"))));
    QCOMPARE(window().windowTitle(), QStringLiteral("三組.kadan - ") + caption());
}

void LessonTest::ctrlOOpensWhatWasSavedPixelForPixel() {
    markTheBoard();
    const QString path = dir_->filePath(QStringLiteral("lesson.kadan"));
    window().setLessonPathChooser(
        [&](QWidget*, const QString&, MainWindow::LessonDialog) { return path; });
    QVERIFY(window().saveLesson());
    const QImage saved = window().board()->boardImage();

    // Another lesson, with steps of its own, in a new window.
    dropSession();
    startSession();
    // Makes this board differ from the saved one and gives it a history, so that the checks after
    // opening cannot pass by themselves.
    button("Check3(2)")->click();
    DragAlongX(board(), QPoint(600, 300), 520, 10);
    QVERIFY(session_->history().UndoCount() > 0);
    QVERIFY(window().board()->boardImage() != saved);

    // The chooser set above belonged to the dropped window; this one asks through the real dialog.
    WhenDialogShows([&](QFileDialog* dialog) { Choose(dialog, path); });
    QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(window().board()->boardImage() == saved);
    const QImage shot = GrabWindow(*session_);
    // V0 was saved at 670..729: column 700 is road, and column 600, where V0 stands at the start,
    // is bed.
    QCOMPARE(BoardPixel(shot, *session_, 700, 300), kRoad);
    QCOMPARE(BoardPixel(shot, *session_, 600, 300), kBed);
    QCOMPARE(BoardPixel(shot, *session_, 300, 625), kRed);
    QCOMPARE(window().windowTitle(), QStringLiteral("lesson.kadan - ") + caption());
    // Opening is no step, and the other lesson's steps are gone.
    QCOMPARE(session_->history().UndoCount(), std::size_t{0});
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    // With an empty history Ctrl+Z must change nothing, neither in the opened lesson nor back to
    // the one before it.
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window().board()->boardImage() == saved);
    // The check boxes follow the file too: H1 was on in the saved lesson, box 2 only in the other
    // one.
    QVERIFY(button("Check3(3)")->isChecked());
    QVERIFY(!button("Check3(2)")->isChecked());
}

void LessonTest::aLessonWithAnAreaTypedShowsThePanel() {
    window().toggleEquationPanel();
    auto* field = window().equationPanel()->findChild<QLineEdit*>();
    QVERIFY(field);
    QTest::keyClicks(field, QStringLiteral("35"));
    // Typing alone reaches the form, without Enter, so the area is there to be saved.
    QCOMPARE(session_->form().equation.field, std::string("35"));
    const QString path = dir_->filePath(QStringLiteral("field.kadan"));
    window().setLessonPathChooser(
        [&](QWidget*, const QString&, MainWindow::LessonDialog) { return path; });
    QVERIFY(window().saveLesson());

    dropSession();
    startSession();
    // A new window has no panel object until one is needed; opening the lesson has to create it
    // and show it.
    QVERIFY(!window().equationPanel());
    QVERIFY(window().openLessonFile(path));
    QVERIFY(window().equationPanel());
    QVERIFY(window().equationPanel()->isVisible());
    QCOMPARE(window().equationPanel()->findChild<QLineEdit*>()->text(), QStringLiteral("35"));
}

void LessonTest::aBadFileSaysWhyAndKeepsTheBoard() {
    markTheBoard();
    const QString path = dir_->filePath(QStringLiteral("picture.kadan"));
    // The format is named because the ending .kadan tells Qt no image format.
    QVERIFY(window().board()->boardImage().save(path, "PNG"));
    const QImage shown = window().board()->boardImage();
    // A copy, so that the comparison below is with the figure as it was before the refused file.
    const kadan::Figure figure = session_->form().fig;

    QVERIFY(!window().openLessonFile(path));
    // The box does not block: openLessonFile() has already returned while it is up, so it is found
    // by its object name.
    auto* box = window().findChild<QMessageBox*>(QStringLiteral("lessonOpenFailed"));
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    QVERIFY2(box->text().contains(QStringLiteral("PNG の画像です")), qPrintable(box->text()));
    QVERIFY2(box->text().contains(path), qPrintable(box->text()));
    box->close();
    QVERIFY(session_->form().fig == figure);
    QVERIFY(window().board()->boardImage() == shown);
    QCOMPARE(window().windowTitle(), caption());
}

void LessonTest::aFailedSaveSaysWhy() {
    // A folder that is a plain file cannot be written into, whoever runs the test.
    QFile blocker(dir_->filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = blocker.fileName() + QStringLiteral("/lesson.kadan");
    window().setLessonPathChooser(
        [&](QWidget*, const QString&, MainWindow::LessonDialog) { return path; });
    QVERIFY(!window().saveLesson());
    auto* box = window().findChild<QMessageBox*>(QStringLiteral("lessonSaveFailed"));
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    QVERIFY2(box->text().startsWith(QStringLiteral("保存できませんでした: ") + path + '\n'),
             qPrintable(box->text()));
    QCOMPARE(window().windowTitle(), caption());
    // The path is taken over only when the save works: after the failure the lesson still has no
    // file.
    QVERIFY(window().lessonPath().isEmpty());
}

void LessonTest::endKeepsTheLessonAndOpenStartsThere() {
    markTheBoard();
    const QImage ended = window().board()->boardImage();
    // Writes the recovery copy now, so that its absence after the end shows it was removed and not
    // merely never written.
    window().recoveryWriter()->flush();
    QVERIFY(QFile::exists(kadan::qt::RecoveryPath(data_->path())));
    button("end")->click();
    QTRY_VERIFY(!window().isVisible());
    const QString previous = data_->filePath(QStringLiteral("前回の授業.kadan"));
    QVERIFY(QFile::exists(previous));
    // A clean end leaves nothing to recover.
    QVERIFY(!QFile::exists(kadan::qt::RecoveryPath(data_->path())));

    dropSession();
    startSession();
    // False, since the clean end left no copy; the new window starts with the usual board.
    QVERIFY(!window().restoreRecovery());
    QVERIFY(window().board()->boardImage() != ended);
    QString suggested;
    window().setLessonPathChooser([&](QWidget*, const QString& s, MainWindow::LessonDialog) {
        suggested = s;
        // Hands the suggestion back, like a user who accepts the file offered.
        return s;
    });
    QVERIFY(window().openLesson());
    QCOMPARE(suggested, previous);
    QVERIFY(window().board()->boardImage() == ended);
}

void LessonTest::anUncleanEndComesBackAtTheNextStart() {
    markTheBoard();
    const QImage last = window().board()->boardImage();
    // Without this the copy might not yet hold the last stroke when the session is dropped.
    window().recoveryWriter()->flush();
    // The window goes without closing, as a crash or a kill takes it.
    dropSession();
    QVERIFY(QFile::exists(kadan::qt::RecoveryPath(data_->path())));
    // The previous lesson is written at a proper end, and here there was none.
    QVERIFY(!QFile::exists(data_->filePath(QStringLiteral("前回の授業.kadan"))));

    startSession();
    QVERIFY(window().restoreRecovery());
    QVERIFY(window().board()->boardImage() == last);
    QLabel* note = window().lessonNote();
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("途中で終わった授業を復元しました"));
    // Bringing the lesson back is not a step, so it cannot be undone into an empty board.
    QCOMPARE(session_->history().UndoCount(), std::size_t{0});
    // The next step is the lesson going on: the note goes.
    DragAlongX(board(), QPoint(700, 300), 650, 10);
    QVERIFY(!note->isVisible());
    button("end")->click();
    QTRY_VERIFY(!window().isVisible());
    // A restored lesson that then ends properly leaves no copy either, so the next start does not
    // bring it back again.
    QVERIFY(!QFile::exists(kadan::qt::RecoveryPath(data_->path())));
}

QTEST_MAIN(LessonTest)
#include "tst_lesson.moc"
