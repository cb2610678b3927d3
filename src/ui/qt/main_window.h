// The window Form1: the board and the column of controls, scaled together to the window's size.
// Clicks go to the rules; afterwards every widget follows the records again.
#pragma once

#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "history/history.h"
#include "ui/form.h"
#include "ui/front_session.h"
#include "ui/qt/board_view.h"
#include "ui/qt/control_widgets.h"
#include "ui/qt/equation_panel.h"
#include "ui/qt/lesson_store.h"
#include "ui/qt/raster_image.h"
#include "ui/qt/touch_strip.h"
#include "ui/qt/view_mapping.h"
#include "ui/touch_strip.h"

namespace kadan::qt {

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    // Built from the records as start-up left them. Every input goes through `session`;
    // `raster` is its layer.
    MainWindow(FrontSession& session, RasterImage& raster, QWidget* parent = nullptr);

    BoardView* board() const { return board_; }
    const ViewMapping& mapping() const { return mapping_; }
    // The widget mirroring a control record.
    QWidget* widgetFor(const Control& c) const;

    // F11; Esc leaves. Leaving gives back the window's own size when it had that size before,
    // with the panel and the strip as they are now.
    void toggleFullScreen();
    void leaveFullScreen();

    // F2: the panel 「式」 below the layout. At the window's own size the window grows by the
    // panel and shrinks back; at any other size layout and panel share the window.
    void toggleEquationPanel();
    // The room the window's client area has on its screen; the screen's own unless one is set
    // here. A window with the panel or the strip that does not fit it shrinks to fit.
    using RoomProvider = std::function<QSize()>;
    void setRoomProvider(RoomProvider room);

    // The strip of finger-sized buttons beneath the layout. At start-up it shows as `--touch`, the
    // teacher's remembered choice or a touch screen say; F9 shows or hides it and remembers.
    void showTouchStripAtStart(bool touchOption);
    void setTouchStripShown(bool shown);
    void toggleTouchStrip();
    bool touchStripShown() const { return strip_.shown; }
    TouchStripView* touchStrip() const { return stripView_; }
    // What a button of the strip does: the one way in for all of them.
    void runStripAction(StripAction action);

    // Null until the panel is first shown.
    EquationPanelView* equationPanel() const { return equation_; }

    // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y: the board and the controls as they were before or after
    // the step. Nothing happens while a button is held on the board.
    void undo();
    void redo();

    // Asks where to save the board: gets the window and a suggested path, gives the chosen path or
    // an empty string for "cancel". A file dialog unless one is set here.
    using SavePathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    void setSavePathChooser(SavePathChooser chooser);

    // Ctrl+C: the board as the class sees it onto the clipboard, as an image.
    void copyBoard();
    // Ctrl+E: the same image into a PNG file. A failure is shown in a message box and changes
    // nothing; returns whether the file was written.
    bool saveBoard();

    // Lesson files. Asks for a lesson's path: gets the window, a suggested path and whether the
    // file is to be opened or saved; gives the chosen path, or an empty string for "cancel".
    // Qt's file dialogs unless one is set here.
    enum class LessonDialog { Open, Save };
    using LessonPathChooser =
        std::function<QString(QWidget* parent, const QString& suggested, LessonDialog dialog)>;
    void setLessonPathChooser(LessonPathChooser chooser);
    // Opens `path`; a file that cannot be opened is named in a message box with the reason, and
    // the board stays as it was. The history starts anew after an open.
    bool openLessonFile(const QString& path);
    // The lesson's file, once it was saved or opened; the title shows its name.
    const QString& lessonPath() const { return lessonPath_; }

    // Keeps the lesson in `folder`: a recovery copy after every step, and 「前回の授業.kadan」 when
    // the window closes (which clears the copy). Off until set.
    void keepLessonsIn(const QString& folder);
    // At start: brings back the copy an unclean end left, with a note on the board. Returns
    // whether there was one that opened.
    bool restoreRecovery();
    RecoveryWriter* recoveryWriter() const { return recovery_.get(); }
    // The note on the board, for tests; null until the first note.
    QLabel* lessonNote() const { return note_; }

  public slots:
    // Ctrl+S: the lesson into its file, or under a new name when it has none yet.
    bool saveLesson();
    // Ctrl+Shift+S: the lesson under a new name.
    bool saveLessonAs();
    // Ctrl+O: a lesson from a file.
    bool openLesson();
    // Ctrl+P: the hand-out through the print dialog, whose "print to file" makes a PDF. A
    // printer that cannot start is said in a message box.
    void printHandout();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Binding {
        Control* record;
        QWidget* widget;
    };

    void clicked(Control& c);
    // Shows what an input changed: the board, the controls, the panel.
    void present(const ChangeRecord& record);
    void mirrorControls(const std::vector<ControlChange>& changed);
    void relayout();
    void makeEquationPanel();
    // The panel as the rules laid it out last.
    void showEquationPanel(const PanelLayout& layout);
    void addShortcuts();
    // The window's own size: the form's client area, and the panel while it is shown.
    QSize naturalSize() const;
    // The natural size, shrunk to the room when the panel or the strip makes it too tall.
    QSize fittedSize() const;
    QSize fitted(QSize natural) const;
    // The strip and the panel below the layout, where they are now.
    BelowLayout below() const;
    // Whether the window has the size it takes by itself, rather than one the user or full screen
    // chose.
    bool atOwnSize() const;
    // Resizes to the own size after something below the layout was shown or hidden, when the
    // window had its own size before.
    void changeBelowLayout(const std::function<void()>& change);
    void requestOwnSize();
    void showEquationSteps();
    void applyEquationWidth();

    void addShortcut(const QList<QKeySequence>& keys, void (MainWindow::*slot)());

    bool writeLesson(const QString& path);
    QString askLessonPath(const QString& suggested, LessonDialog dialog);
    void showLessonFailure(const QString& objectName, const QString& text);
    void updateTitle();
    // After every input: a new step (or a click) hands the lesson to the recovery writer.
    void keepRecoveryOnStep();
    void keepRecovery();
    void showNote(const QString& text);
    void placeNote();

    FrontSession& session_;
    Form1& form_;
    History& history_;
    BoardView* board_ = nullptr;
    EquationPanelView* equation_ = nullptr;
    IndicatorStyle* indicatorStyle_ = nullptr;
    std::vector<Binding> controls_;
    ViewMapping mapping_;
    TouchStrip& strip_;
    TouchStripView* stripView_ = nullptr;
    RoomProvider room_;
    bool ownSizeBeforeFullScreen_ = false;
    // Left for the way back from full screen, in case a window manager puts back the old size.
    int ownSizeRequests_ = 0;
    SavePathChooser chooseSavePath_;
    QString lastSavePath_;

    RasterImage& raster_;
    LessonPathChooser chooseLessonPath_;
    QString lessonPath_;
    QString lessonFolder_;  // where the recovery copy and 「前回の授業.kadan」 go; empty: nowhere
    std::unique_ptr<RecoveryWriter> recovery_;
    // The history's counters at the last recovery copy.
    std::uint64_t keptRecorded_ = 0;
    std::size_t keptUndo_ = 0, keptRedo_ = 0;
    QLabel* note_ = nullptr;
};

}  // namespace kadan::qt
