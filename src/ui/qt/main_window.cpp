#include "ui/qt/main_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDevice>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QWindowStateChangeEvent>
#include <map>
#include <string>
#include <utility>

#include "interaction/equation_panel.h"
#include "lesson/lesson.h"
#include "ui/qt/board_export.h"
#include "ui/qt/print_handout.h"
#include "ui/qt/qt_color.h"

namespace kadan::qt {
namespace {

// Where the teacher's choice to show or hide the strip is kept between lessons.
QSettings StripSettings() {
    return QSettings(QStringLiteral("kadan"), QStringLiteral("kadan"));
}
const char* const kStripSetting = "touchStrip/shown";

}  // namespace

MainWindow::MainWindow(FrontSession& session, RasterImage& raster, QWidget* parent)
    : QWidget(parent),
      session_(session),
      form_(session.form()),
      history_(session.history()),
      strip_(session.strip()),
      raster_(raster) {
    setObjectName(QStringLiteral("Form1"));
    updateTitle();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(form_.backColor));
    setPalette(pal);
    setAutoFillBackground(true);

    board_ = new BoardView(session_, raster, this);
    connect(board_, &BoardView::changed, this, [this](const ChangeRecord& record) {
        present(record);
        keepRecoveryOnStep();
    });

    std::map<std::string, QButtonGroup*> families;
    for (Control* c : session_.controls()) {
        QWidget* w = CreateControlWidget(*c, this);
        controls_.push_back({c, w});
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!button) continue;
        if (c->kind == ControlKind::OptionButton) {
            QButtonGroup*& group = families[c->name];
            if (!group) group = new QButtonGroup(this);
            group->addButton(button);
        }
        // Only a user's click emits clicked; values set from the records stay silent.
        connect(button, &QAbstractButton::clicked, this, [this, c] { clicked(*c); });
    }

    // Made after the controls, so that as a child of the window it is deleted after them.
    indicatorStyle_ = new IndicatorStyle;
    indicatorStyle_->setParent(this);
    for (const Binding& b : controls_)
        if (b.record->kind == ControlKind::CheckBox || b.record->kind == ControlKind::OptionButton)
            b.widget->setStyle(indicatorStyle_);

    stripView_ = new TouchStripView(strip_, this);
    connect(stripView_, &TouchStripView::triggered, this, &MainWindow::runStripAction);

    // The panel's first layout comes with the first record.
    present(session_.AfterInput());
    if (form_.equation.shown) makeEquationPanel();

    addShortcuts();
    resize(naturalSize());
    relayout();
}

QWidget* MainWindow::widgetFor(const Control& c) const {
    for (const Binding& b : controls_)
        if (b.record == &c) return b.widget;
    return nullptr;
}

void MainWindow::addShortcuts() {
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &MainWindow::toggleFullScreen);
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, [this] {
        if (isFullScreen()) leaveFullScreen();
    });
    auto* strip = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(strip, &QShortcut::activated, this, &MainWindow::toggleTouchStrip);
    auto* panel = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(panel, &QShortcut::activated, this, &MainWindow::toggleEquationPanel);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &MainWindow::copyBoard);
    auto* picture = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(picture, &QShortcut::activated, this, &MainWindow::saveBoard);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &MainWindow::saveLesson);
    auto* saveAs = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
    connect(saveAs, &QShortcut::activated, this, &MainWindow::saveLessonAs);
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(open, &QShortcut::activated, this, &MainWindow::openLesson);
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, &MainWindow::printHandout);

    // Ctrl+Shift+Z and Ctrl+Y redo on every desktop, whatever the platform's own Redo key is.
    addShortcut(QKeySequence::keyBindings(QKeySequence::Undo), &MainWindow::undo);
    addShortcut(QKeySequence::keyBindings(QKeySequence::Redo) +
                    QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                        QKeySequence(Qt::CTRL | Qt::Key_Y)},
                &MainWindow::redo);
}

void MainWindow::addShortcut(const QList<QKeySequence>& keys, void (MainWindow::*slot)()) {
    // One shortcut per distinct key: two shortcuts on the same key would both stay silent as
    // ambiguous.
    QList<QKeySequence> distinct;
    for (const QKeySequence& k : keys)
        if (!k.isEmpty() && !distinct.contains(k)) distinct.append(k);
    for (const QKeySequence& k : distinct) {
        auto* shortcut = new QShortcut(k, this);
        connect(shortcut, &QShortcut::activated, this, slot);
    }
}

void MainWindow::undo() {
    present(session_.Undo());
    keepRecoveryOnStep();
}

void MainWindow::redo() {
    present(session_.Redo());
    keepRecoveryOnStep();
}

void MainWindow::setSavePathChooser(SavePathChooser chooser) {
    chooseSavePath_ = std::move(chooser);
}

void MainWindow::copyBoard() {
    QGuiApplication::clipboard()->setImage(board_->boardImage());
}

bool MainWindow::saveBoard() {
    // The picture is taken before the dialog opens: it is the board the teacher chose to save.
    const QImage image = board_->boardImage();
    const QString suggested = lastSavePath_.isEmpty() ? DefaultBoardImagePath() : lastSavePath_;
    const QString path =
        chooseSavePath_ ? chooseSavePath_(this, suggested) : AskBoardImagePath(this, suggested);
    if (path.isEmpty()) return false;
    const QString reason = WritePng(image, path);
    if (reason.isEmpty()) {
        lastSavePath_ = path;
        return true;
    }
    // Window-modal and not waited for: the lesson goes on behind it once it is dismissed.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                SaveFailedMessage(path, reason), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("saveFailed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
}

void MainWindow::printHandout() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpSheet(printer);
    printer.setDocName(QString::fromUtf8(kHandoutTitle));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (PrintHandout(printer, form_, raster_.image())) return;
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                QStringLiteral("印刷できませんでした"), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("printFailed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::toggleFullScreen() {
    if (isFullScreen()) {
        leaveFullScreen();
        return;
    }
    ownSizeBeforeFullScreen_ = atOwnSize();
    showFullScreen();
}

void MainWindow::leaveFullScreen() {
    showNormal();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool left = (change->oldState() & Qt::WindowFullScreen) && !isFullScreen();
    if (!left) return;
    // The size from before full screen may be for a panel or a strip that has since been opened
    // or closed: a window that had its own size takes the own size of what shows now.
    if (ownSizeBeforeFullScreen_ && !isMaximized()) {
        // A window manager may give back its own record of the old size after this; the own size
        // is asked for once more then.
        ownSizeRequests_ = 2;
        requestOwnSize();
    }
    ownSizeBeforeFullScreen_ = false;
}

void MainWindow::requestOwnSize() {
    if (ownSizeRequests_ <= 0 || isFullScreen() || isMaximized()) {
        ownSizeRequests_ = 0;
        return;
    }
    if (size() == fittedSize()) {
        ownSizeRequests_ = 0;
        return;
    }
    --ownSizeRequests_;
    resize(fittedSize());
}

QSize MainWindow::naturalSize() const {
    return {form_.clientWidth, below().height};
}

BelowLayout MainWindow::below() const {
    PanelBelow panel;
    if (equation_) panel = {equation_->panelPlace(), equation_->extraHeight()};
    return ArrangeBelowLayout(form_, strip_.shown, panel);
}

void MainWindow::setRoomProvider(RoomProvider room) {
    room_ = std::move(room);
}

QSize MainWindow::fittedSize() const {
    return fitted(naturalSize());
}

QSize MainWindow::fitted(QSize natural) const {
    // Nothing below the layout: the window keeps exactly its own size, as it always had.
    if (natural.height() == form_.clientHeight) return natural;
    QSize room;
    if (room_) {
        room = room_();
    } else if (const QScreen* s = screen()) {
        // The frame is known once the window is shown; before, the screen's room is all there is.
        room = s->availableGeometry().size() - (frameGeometry().size() - size());
    }
    const PixelSize fitted =
        FitWithin({natural.width(), natural.height()}, {room.width(), room.height()});
    return {fitted.width, fitted.height};
}

bool MainWindow::atOwnSize() const {
    return !isFullScreen() && !isMaximized() && size() == fittedSize();
}

void MainWindow::changeBelowLayout(const std::function<void()>& change) {
    // A size the user or full screen chose is kept; the layout and what is below it then scale to
    // it.
    const bool own = atOwnSize();
    change();
    if (own) resize(fittedSize());
    relayout();
}

void MainWindow::toggleEquationPanel() {
    changeBelowLayout([this] {
        present(session_.Apply(ToggleEquationPanel));
        if (form_.equation.shown && !equation_) makeEquationPanel();
        equation_->setVisible(form_.equation.shown);
    });
    if (form_.equation.shown) equation_->focusField();
}

void MainWindow::setTouchStripShown(bool shown) {
    if (strip_.shown == shown) return;
    changeBelowLayout([this, shown] {
        strip_.shown = shown;
        stripView_->sync();
    });
}

void MainWindow::toggleTouchStrip() {
    setTouchStripShown(!strip_.shown);
    StripSettings().setValue(QLatin1String(kStripSetting), strip_.shown);
}

void MainWindow::showTouchStripAtStart(bool touchOption) {
    StripStart start;
    start.touchOption = touchOption;
    for (const QInputDevice* d : QInputDevice::devices())
        if (d->type() == QInputDevice::DeviceType::TouchScreen) start.touchDevice = true;
    const QSettings settings = StripSettings();
    const QString key = QLatin1String(kStripSetting);
    if (settings.contains(key)) start.remembered = settings.value(key).toBool();
    setTouchStripShown(StripShownAtStart(start));
}

void MainWindow::runStripAction(StripAction action) {
    switch (action) {
        case StripAction::Undo:
            undo();
            break;
        case StripAction::Redo:
            redo();
            break;
        case StripAction::Equation:
            toggleEquationPanel();
            break;
        case StripAction::FullScreen:
            toggleFullScreen();
            break;
        case StripAction::Save:
            saveLesson();
            break;
        case StripAction::Open:
            openLesson();
            break;
        case StripAction::Print:
            printHandout();
            break;
    }
}

// The panel is made the first time it is shown: most lessons never open it, and its widgets
// would cost start-up time and memory in every one.
void MainWindow::makeEquationPanel() {
    equation_ = new EquationPanelView(form_, session_.panel(), this);
    connect(equation_, &EquationPanelView::stepsRequested, this, &MainWindow::showEquationSteps);
    connect(equation_, &EquationPanelView::widthRequested, this, &MainWindow::applyEquationWidth);
    connect(equation_, &EquationPanelView::evenWidthRequested, this,
            [this] { present(session_.Perform(ApplyEvenEquationWidth)); });
    equation_->setGeometry(mapping_.toWindow(below().panel));
    equation_->setScale(mapping_.scale());
}

void MainWindow::showEquationPanel(const PanelLayout& layout) {
    if (!equation_) return;
    const QSize before = naturalSize();
    equation_->showPanel(layout);
    if (naturalSize() == before) return;
    // The panel takes the height its lines need: a window at its own size grows or shrinks with
    // it, and a size the user chose is kept and scaled to.
    if (!isFullScreen() && !isMaximized() && size() == fitted(before)) resize(fittedSize());
    relayout();
}

void MainWindow::showEquationSteps() {
    present(session_.Apply(ShowEquationSteps));
}

void MainWindow::applyEquationWidth() {
    // One step of the history, so that Ctrl+Z takes the whole width back.
    present(session_.Perform(ApplyEquationWidth));
    keepRecoveryOnStep();
}

void MainWindow::clicked(Control& c) {
    const ChangeRecord& record = session_.Click(c);
    if (record.quit) {
        close();
        return;
    }
    present(record);
    // The grid, the readouts and the pen are no steps, but the lesson keeps them too.
    keepRecovery();
}

void MainWindow::present(const ChangeRecord& record) {
    board_->draw(record);
    mirrorControls(record.controls);
    if (record.panelChanged) showEquationPanel(record.panel);
}

void MainWindow::mirrorControls(const std::vector<ControlChange>& changed) {
    for (const ControlChange& c : changed) {
        const Binding& b = controls_[static_cast<std::size_t>(c.index)];
        SyncControlWidget(*b.record, b.widget);
        if (c.placed) PlaceControlWidget(*b.record, b.widget, mapping_);
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
    if (ownSizeRequests_ > 0) requestOwnSize();
}

// ----- Lesson files -----

void MainWindow::setLessonPathChooser(LessonPathChooser chooser) {
    chooseLessonPath_ = std::move(chooser);
}

void MainWindow::updateTitle() {
    const QString caption = QString::fromStdString(form_.caption);
    setWindowTitle(lessonPath_.isEmpty()
                       ? caption
                       : QStringLiteral("%1 - %2").arg(QFileInfo(lessonPath_).fileName(), caption));
}

QString MainWindow::askLessonPath(const QString& suggested, LessonDialog dialog) {
    if (chooseLessonPath_) return chooseLessonPath_(this, suggested, dialog);
    const bool save = dialog == LessonDialog::Save;
    QFileDialog files(this, save ? QStringLiteral("授業を保存") : QStringLiteral("授業を開く"));
    files.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    files.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    files.setNameFilter(LessonFileFilter());
    files.setDefaultSuffix(QString::fromLatin1(kLessonSuffix));
    const QFileInfo at(suggested);
    files.setDirectory(at.absolutePath());
    if (save || at.exists()) files.selectFile(at.fileName());
    if (files.exec() != QDialog::Accepted) return {};
    const QStringList chosen = files.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

void MainWindow::showLessonFailure(const QString& objectName, const QString& text) {
    // Window-modal and not waited for, as a failed picture save: the lesson goes on behind it.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool MainWindow::writeLesson(const QString& path) {
    const QString reason = WriteLessonFile(path, SaveLesson(form_));
    if (!reason.isEmpty()) {
        showLessonFailure(QStringLiteral("lessonSaveFailed"), SaveFailedMessage(path, reason));
        return false;
    }
    lessonPath_ = path;
    updateTitle();
    return true;
}

bool MainWindow::saveLesson() {
    if (history_.Busy()) return false;
    if (lessonPath_.isEmpty()) return saveLessonAs();
    return writeLesson(lessonPath_);
}

bool MainWindow::saveLessonAs() {
    if (history_.Busy()) return false;
    QString suggested = lessonPath_;
    if (suggested.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
        suggested = QDir(folder).filePath(QString::fromUtf8(kLessonFirstName));
    }
    const QString path = askLessonPath(suggested, LessonDialog::Save);
    if (path.isEmpty()) return false;
    return writeLesson(path);
}

bool MainWindow::openLesson() {
    if (history_.Busy()) return false;
    // The first time, where the lesson ended last is kept; afterwards, where the last file was.
    QString suggested;
    if (!lessonPath_.isEmpty())
        suggested = lessonPath_;
    else if (!lessonFolder_.isEmpty())
        suggested = PreviousLessonPath(lessonFolder_);
    else
        suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                        .filePath(QString::fromUtf8(kLessonFirstName));
    const QString path = askLessonPath(suggested, LessonDialog::Open);
    if (path.isEmpty()) return false;
    return openLessonFile(path);
}

bool MainWindow::openLessonFile(const QString& path) {
    const auto refuse = [&](const QString& why) {
        showLessonFailure(
            QStringLiteral("lessonOpenFailed"),
            QStringLiteral("開けませんでした: %1\n%2").arg(QDir::toNativeSeparators(path), why));
        return false;
    };
    if (history_.Busy()) return false;
    const FileBytes file = ReadLessonFile(path);
    if (!file.failure.isEmpty()) return refuse(file.failure);
    DecodedLesson lesson;
    const LessonCheck check =
        DecodeLesson(file.bytes, form_.kokuban.place.width, form_.kokuban.place.height, lesson);
    if (!check.ok) return refuse(QString::fromStdString(check.message));

    ApplyLesson(form_, lesson);
    // Opening is no step: the steps before it belonged to another lesson.
    present(session_.Opened());
    if (!form_.equation.field.empty() && !form_.equation.shown) toggleEquationPanel();
    lessonPath_ = path;
    updateTitle();
    keepRecovery();
    return true;
}

void MainWindow::keepLessonsIn(const QString& folder) {
    lessonFolder_ = folder;
    recovery_ = folder.isEmpty() ? nullptr : std::make_unique<RecoveryWriter>(RecoveryPath(folder));
}

bool MainWindow::restoreRecovery() {
    if (!recovery_ || !QFileInfo::exists(recovery_->path())) return false;
    const FileBytes file = ReadLessonFile(recovery_->path());
    DecodedLesson lesson;
    if (!file.failure.isEmpty() ||
        !DecodeLesson(file.bytes, form_.kokuban.place.width, form_.kokuban.place.height, lesson)
             .ok) {
        showNote(QStringLiteral("前回の授業は復元できませんでした"));
        return false;
    }
    ApplyLesson(form_, lesson);
    present(session_.Opened());
    if (!form_.equation.field.empty() && !form_.equation.shown) toggleEquationPanel();
    showNote(QStringLiteral("途中で終わった授業を復元しました"));
    return true;
}

void MainWindow::keepRecoveryOnStep() {
    if (!recovery_) return;
    if (history_.Recorded() == keptRecorded_ && history_.UndoCount() == keptUndo_ &&
        history_.RedoCount() == keptRedo_)
        return;
    keepRecovery();
}

void MainWindow::keepRecovery() {
    if (!recovery_) return;
    keptRecorded_ = history_.Recorded();
    keptUndo_ = history_.UndoCount();
    keptRedo_ = history_.RedoCount();
    // The records are a few dozen values and the ink a shared copy: the writer's thread does
    // the rest.
    recovery_->keep(CaptureLessonBoard(form_), raster_.image());
    if (note_) note_->hide();
}

void MainWindow::showNote(const QString& text) {
    if (!note_) {
        note_ = new QLabel(this);
        note_->setObjectName(QStringLiteral("lessonNote"));
        note_->setStyleSheet(QStringLiteral(
            "QLabel { background: rgb(255, 255, 192); color: black; border: 1px solid gray;"
            " padding: 2px 6px; }"));
    }
    note_->setText(text);
    note_->adjustSize();
    placeNote();
    note_->show();
    note_->raise();
}

void MainWindow::placeNote() {
    if (!note_) return;
    // In the board's bottom-left corner, below the bed and clear of the title and the letters.
    const QRect board = mapping_.toWindow(form_.kokuban.place);
    constexpr int kMargin = 6;
    note_->move(board.left() + kMargin, board.bottom() - kMargin - note_->height());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (recovery_) {
        // The lesson that ends is kept whole; a lesson that ends cleanly needs no recovery.
        WriteLessonFile(PreviousLessonPath(lessonFolder_), SaveLesson(form_));
        recovery_->clear();
    }
    QWidget::closeEvent(event);
}

void MainWindow::relayout() {
    mapping_ = ViewMapping::Fit(QSizeF(size()), QSizeF(naturalSize()));
    indicatorStyle_->setScale(mapping_.scale());
    for (const Binding& b : controls_) PlaceControlWidget(*b.record, b.widget, mapping_);
    board_->setGeometry(mapping_.toWindow(form_.kokuban.place));
    board_->setMapping(mapping_);
    stripView_->place(mapping_);
    placeNote();
    if (!equation_) return;
    equation_->setGeometry(mapping_.toWindow(below().panel));
    equation_->setScale(mapping_.scale());
}

}  // namespace kadan::qt
