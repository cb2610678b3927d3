#include "ui/qt/equation_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>

#include "interaction/equation_panel.h"
#include "ui/qt/fonts.h"
#include "ui/touch_strip.h"

namespace kadan::qt {
namespace {

// Places inside the panel, in the form's pixels: the equation and the field on the left, the
// steps in a column on the right, so the panel stays low and the window fits ordinary screens.
constexpr int kMargin = kEquationPanelMargin;
constexpr int kHeight = kEquationPanelHeight;
const Place kTitle{12, 6, 36, 34};
const Place kLine{52, 6, 450, 34};
const Place kPrompt{12, 52, 52, 32};
const Place kField{64, 50, 150, 34};
const Place kApply{226, 50, 180, 34};
const Place kMessage{12, 92, 490, 52};
const Place kSteps{512, 6, 478, 138};

constexpr double kLinePx = 24;  // the readouts' size
constexpr double kTextPx = 19;
constexpr double kMessagePx = 16;

QLabel* MakeLabel(QWidget* parent, const char* objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SetTextIfChanged(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

}  // namespace

Place EquationPanelView::PlaceIn(const Form1& form) {
    return {kMargin, form.clientHeight, form.clientWidth - 2 * kMargin, kHeight};
}

int EquationPanelView::ExtraHeight() {
    return kHeight + kMargin;
}

EquationPanelView::EquationPanelView(Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("equationPanel"));
    setAccessibleName(QString::fromUtf8(kEquationPanelName));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    title_ = MakeLabel(this, "equationTitle");
    title_->setText(QString::fromUtf8(kEquationPanelName));
    line_ = MakeLabel(this, "equationLine");
    prompt_ = MakeLabel(this, "equationPrompt");
    prompt_->setText(QStringLiteral("S ="));
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("equationField"));
    field_->setAccessibleName(QStringLiteral("S"));
    apply_ = new QPushButton(QString::fromUtf8(kApplyWidthCaption), this);
    apply_->setObjectName(QStringLiteral("applyWidth"));
    message_ = MakeLabel(this, "equationMessage");
    message_->setWordWrap(true);
    steps_ = MakeLabel(this, "equationSteps");

    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.equation.field = text.toStdString(); });
    connect(field_, &QLineEdit::returnPressed, this, &EquationPanelView::stepsRequested);
    connect(apply_, &QPushButton::clicked, this, &EquationPanelView::widthRequested);
    // Anywhere in the window while the panel is shown, so the teacher need not go back to the
    // field first; a hidden panel's shortcuts do not fire.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &EquationPanelView::widthRequested);
    }
    place();
    sync();
}

void EquationPanelView::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    place();
}

void EquationPanelView::place() {
    const ViewMapping local(scale_, QPointF(0, 0));
    const struct {
        QWidget* widget;
        const Place& at;
        double fontPx;
        bool bold;
    } parts[] = {{title_, kTitle, kLinePx, true},    {line_, kLine, kLinePx, false},
                 {prompt_, kPrompt, kTextPx, false}, {field_, kField, kTextPx, false},
                 {apply_, kApply, kTextPx, false},   {message_, kMessage, kMessagePx, false},
                 {steps_, kSteps, kTextPx, false}};
    for (const auto& p : parts) {
        p.widget->setFont(FormFont(local.fontPx(p.fontPx), p.bold));
        p.widget->setGeometry(local.toWindow(p.at));
    }
}

void EquationPanelView::sync() {
    const EquationPanel& panel = form_.equation;
    SetTextIfChanged(line_, QString::fromStdString(panel.line));
    QStringList steps;
    for (const std::string& s : panel.steps) steps << QString::fromStdString(s);
    SetTextIfChanged(steps_, steps.join(QLatin1Char('\n')));
    SetTextIfChanged(message_, QString::fromStdString(panel.message));
    const QString field = QString::fromStdString(panel.field);
    if (field_->text() != field) field_->setText(field);
}

bool EquationPanelView::eventFilter(QObject* watched, QEvent* event) {
    // Undo and redo are the board's, also while the field has the focus: right after Ctrl+Enter,
    // Ctrl+Z takes the width back rather than the digits typed.
    if (watched == field_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination combo = key->keyCombination();
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            combo == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
            combo == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EquationPanelView::focusField() {
    field_->setFocus(Qt::OtherFocusReason);
}

}  // namespace kadan::qt
