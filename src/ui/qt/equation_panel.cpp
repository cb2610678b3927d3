/*
 * Shows a laid-out panel at the window's scale and passes the user's input on. A new layout comes
 * in through showPanel and a new scale through setScale; both end in place, which sets the
 * children's geometry and fonts and hands the wrapped lines to the text views, which scale them as
 * they paint. Typed text goes straight into the form's equation record, while Enter and the
 * buttons emit signals for the window to act on. The form is held by reference and must outlive
 * the view.
 */
#include "ui/qt/equation_panel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>

#include "interaction/equation_panel.h"
#include "ui/qt/fonts.h"

namespace kadan::qt {
namespace {

QStringList Texts(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& s : lines) out << QString::fromStdString(s);
    return out;
}

}  // namespace

PanelTextView::PanelTextView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PanelTextView::setBlock(const PanelText& text, const QStringList& plain, double scale) {
    if (text == block_ && plain == plain_ && scale == scale_) return;
    block_ = text;
    plain_ = plain;
    scale_ = scale;
    // plain_ has to be set by now, since text() joins it; this-> is needed because the parameter
    // hides the method.
    setAccessibleName(this->text());
    update();
}

void PanelTextView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFont font = FormFont(block_.fontPx * scale_, block_.bold);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    const double s = scale_;
    for (std::size_t i = 0; i < block_.lines.size(); ++i) {
        const double top = static_cast<double>(i) * block_.lineHeight * s;
        const double baseline = top + block_.barTop * s + metrics.ascent();
        for (const PanelRun& run : block_.lines[i].runs) {
            p.drawText(QPointF(run.x * s, baseline), QString::fromStdString(run.text));
            if (!run.overline) continue;
            // The bar runs on from the top of the √ over the whole radicand.
            p.fillRect(QRectF(run.x * s, top + block_.barTop * s, run.width * s,
                              std::max(1.0, block_.barThickness * s)),
                       Qt::black);
        }
    }
}

EquationPanelView::EquationPanelView(Form1& form, const PanelLayout& layout, QWidget* parent)
    : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("equationPanel"));
    setAccessibleName(QString::fromUtf8(kEquationPanelName));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    title_ = new QLabel(QString::fromUtf8(kEquationPanelName), this);
    title_->setObjectName(QStringLiteral("equationTitle"));
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line_ = new PanelTextView(this);
    line_->setObjectName(QStringLiteral("equationLine"));
    prompt_ = new QLabel(QStringLiteral("S ="), this);
    prompt_->setObjectName(QStringLiteral("equationPrompt"));
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("equationField"));
    field_->setAccessibleName(QStringLiteral("S"));
    apply_ = new QPushButton(QString::fromUtf8(kApplyWidthCaption), this);
    apply_->setObjectName(QStringLiteral("applyWidth"));
    applyEven_ = new QPushButton(QString::fromUtf8(kApplyEvenWidthCaption), this);
    applyEven_->setObjectName(QStringLiteral("applyEvenWidth"));
    applyEven_->hide();
    message_ = new PanelTextView(this);
    message_->setObjectName(QStringLiteral("equationMessage"));
    steps_ = new PanelTextView(this);
    steps_->setObjectName(QStringLiteral("equationSteps"));

    field_->installEventFilter(this);
    // textEdited fires for typing but not for setText, so showPanel can fill the field without
    // writing back into the form.
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.equation.field = text.toStdString(); });
    connect(field_, &QLineEdit::returnPressed, this, &EquationPanelView::stepsRequested);
    connect(apply_, &QPushButton::clicked, this, &EquationPanelView::widthRequested);
    connect(applyEven_, &QPushButton::clicked, this, &EquationPanelView::evenWidthRequested);
    // Anywhere in the window while the panel is shown, so the teacher need not go back to the
    // field first; a hidden panel's shortcuts do not fire.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        // Qt tells the main Return key from the keypad's Enter, so each needs a shortcut of its
        // own.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &EquationPanelView::widthRequested);
    }
    // Comes last, because place() uses every child made above.
    showPanel(layout);
}

void EquationPanelView::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    place();
}

void EquationPanelView::place() {
    // Children sit in the panel's own coordinates, so this mapping scales without any offset.
    const ViewMapping local(scale_, QPointF(0, 0));
    const struct {
        QWidget* widget;
        const PanelBox& box;
    } boxes[] = {{title_, layout_.title},
                 {prompt_, layout_.prompt},
                 {field_, layout_.field},
                 {apply_, layout_.apply},
                 {applyEven_, layout_.applyEven}};
    for (const auto& b : boxes) {
        b.widget->setFont(FormFont(local.fontPx(b.box.fontPx), b.box.bold));
        b.widget->setGeometry(local.toWindow(b.box.place));
    }
    applyEven_->setVisible(layout_.applyEven.shown);
    const EquationPanel& panel = form_.equation;
    // The wrapped block comes from the layout and the unwrapped text from the form's record; an
    // empty message gives an empty list.
    const struct {
        PanelTextView* view;
        const PanelText& text;
        QStringList plain;
    } texts[] = {
        {line_, layout_.line, Texts({panel.line})},
        {message_, layout_.message, panel.message.empty() ? QStringList() : Texts({panel.message})},
        {steps_, layout_.steps, Texts(panel.steps)}};
    for (const auto& t : texts) {
        t.view->setGeometry(local.toWindow(t.text.place));
        t.view->setBlock(t.text, t.plain, scale_);
    }
}

void EquationPanelView::showPanel(const PanelLayout& layout) {
    layout_ = layout;
    place();
    const QString field = QString::fromStdString(form_.equation.field);
    // setText would move the cursor to the end. Typed text is already in the form, so the
    // comparison leaves the cursor where the user is editing in the middle of a number.
    if (field_->text() != field) field_->setText(field);
}

bool EquationPanelView::eventFilter(QObject* watched, QEvent* event) {
    // Undo and redo are the board's, also while the field has the focus: right after Ctrl+Enter,
    // Ctrl+Z takes the width back rather than the digits typed.
    if (watched == field_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination combo = key->keyCombination();
        // The two fixed combinations match the extra redo keys the window registers, which the
        // platform's Redo binding may not include.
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
