#include "ui/qt/main_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeySequence>
#include <QPalette>
#include <QShortcut>
#include <map>
#include <string>

namespace kadan::qt {

MainWindow::MainWindow(Form1& form, RasterImage& raster, QWidget* parent)
    : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromStdString(form_.caption));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(form_.backColor.r, form_.backColor.g, form_.backColor.b));
    setPalette(pal);
    setAutoFillBackground(true);

    board_ = new BoardView(form_, raster, this);
    connect(board_, &BoardView::formChanged, this, &MainWindow::syncControls);

    std::map<std::string, QButtonGroup*> families;
    for (Control* c : form_.Controls()) {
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

    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &MainWindow::toggleFullScreen);
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, [this] {
        if (isFullScreen()) showNormal();
    });

    resize(form_.clientWidth, form_.clientHeight);
    relayout();
}

QWidget* MainWindow::widgetFor(const Control& c) const {
    for (const Binding& b : controls_)
        if (b.record == &c) return b.widget;
    return nullptr;
}

void MainWindow::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void MainWindow::clicked(Control& c) {
    board_->applyChange([&] { ClickControl(form_, c); });
    if (form_.quitRequested) {
        close();
        return;
    }
    syncControls();
}

void MainWindow::syncControls() {
    for (const Binding& b : controls_) SyncControlWidget(*b.record, b.widget);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void MainWindow::relayout() {
    const ViewMapping mapping =
        ViewMapping::Fit(QSizeF(size()), QSizeF(form_.clientWidth, form_.clientHeight));
    mapping_ = mapping;
    indicatorStyle_->setScale(mapping_.scale());
    for (const Binding& b : controls_) PlaceControlWidget(*b.record, b.widget, mapping_);
    board_->setGeometry(mapping_.toWindow(form_.kokuban.place));
    board_->setMapping(mapping_);
}

}  // namespace kadan::qt
