#include "ui/qt/main_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <map>
#include <string>
#include <utility>

#include "interaction/equation_panel.h"
#include "ui/qt/board_export.h"
#include "ui/qt/print_handout.h"
#include "ui/qt/qt_color.h"

namespace kadan::qt {

MainWindow::MainWindow(Form1& form, RasterImage& raster, History& history, QWidget* parent)
    : QWidget(parent), form_(form), raster_(raster), history_(history) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromStdString(form_.caption));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(form_.backColor));
    setPalette(pal);
    setAutoFillBackground(true);

    board_ = new BoardView(form_, raster, history_, this);
    connect(board_, &BoardView::formChanged, this, [this] {
        syncControls();
        syncEquationPanel();
    });
    if (form_.equation.shown) makeEquationPanel();

    std::map<std::string, QButtonGroup*> families;
    for (Control* c : form_.Controls()) {
        QWidget* w = CreateControlWidget(*c, this);
        controls_.push_back({c, w, *c});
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
        if (isFullScreen()) showNormal();
    });
    auto* panel = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(panel, &QShortcut::activated, this, &MainWindow::toggleEquationPanel);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &MainWindow::copyBoard);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &MainWindow::saveBoard);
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
    board_->applyChange([this] { history_.Undo(); });
    syncControls(Sync::All);
    syncEquationPanel();
}

void MainWindow::redo() {
    board_->applyChange([this] { history_.Redo(); });
    syncControls(Sync::All);
    syncEquationPanel();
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
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

QSize MainWindow::naturalSize() const {
    const int panel = form_.equation.shown && equation_ ? equation_->extraHeight() : 0;
    return {form_.clientWidth, form_.clientHeight + panel};
}

void MainWindow::toggleEquationPanel() {
    // A size the user or full screen chose is kept; the layout and the panel then scale to it.
    const bool natural = !isFullScreen() && !isMaximized() && size() == naturalSize();
    ToggleEquationPanel(form_);
    if (form_.equation.shown && !equation_) makeEquationPanel();
    equation_->setVisible(form_.equation.shown);
    if (natural) resize(naturalSize());
    relayout();
    if (form_.equation.shown) equation_->focusField();
}

// The panel is made the first time it is shown: most lessons never open it, and its widgets
// would cost start-up time and memory in every one.
void MainWindow::makeEquationPanel() {
    equation_ = new EquationPanelView(form_, this);
    connect(equation_, &EquationPanelView::stepsRequested, this, &MainWindow::showEquationSteps);
    connect(equation_, &EquationPanelView::widthRequested, this, &MainWindow::applyEquationWidth);
    connect(equation_, &EquationPanelView::evenWidthRequested, this, [this] {
        board_->applyChange([this] { history_.Perform(ApplyEvenEquationWidth); });
        syncControls();
        syncEquationPanel();
    });
    equation_->setGeometry(mapping_.toWindow(equation_->panelPlace()));
    equation_->setScale(mapping_.scale());
}

void MainWindow::syncEquationPanel() {
    if (!equation_) return;
    const QSize before = naturalSize();
    equation_->sync();
    if (naturalSize() == before) return;
    // The panel takes the height its lines need: a window at its own size grows or shrinks with
    // it, and a size the user chose is kept and scaled to.
    if (!isFullScreen() && !isMaximized() && size() == before) resize(naturalSize());
    relayout();
}

void MainWindow::showEquationSteps() {
    ShowEquationSteps(form_);
    syncEquationPanel();
}

void MainWindow::applyEquationWidth() {
    // One step of the history, so that Ctrl+Z takes the whole width back.
    board_->applyChange([this] { history_.Perform(ApplyEquationWidth); });
    syncControls();
    syncEquationPanel();
}

void MainWindow::clicked(Control& c) {
    board_->applyChange([&] { history_.Click(c); });
    if (form_.quitRequested) {
        close();
        return;
    }
    syncControls(Sync::All);
    syncEquationPanel();
}

void MainWindow::syncControls(Sync which) {
    // Runs after every pointer move; most moves change no control at all.
    for (Binding& b : controls_) {
        if (which == Sync::Changed && *b.record == b.shown) continue;
        SyncControlWidget(*b.record, b.widget);
        if (b.record->place != b.shown.place || b.record->fontPx != b.shown.fontPx)
            PlaceControlWidget(*b.record, b.widget, mapping_);
        b.shown = *b.record;
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void MainWindow::relayout() {
    mapping_ = ViewMapping::Fit(QSizeF(size()), QSizeF(naturalSize()));
    indicatorStyle_->setScale(mapping_.scale());
    for (const Binding& b : controls_) PlaceControlWidget(*b.record, b.widget, mapping_);
    board_->setGeometry(mapping_.toWindow(form_.kokuban.place));
    board_->setMapping(mapping_);
    if (!equation_) return;
    equation_->setGeometry(mapping_.toWindow(equation_->panelPlace()));
    equation_->setScale(mapping_.scale());
}

}  // namespace kadan::qt
