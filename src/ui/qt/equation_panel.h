// The panel 「式」 beneath the window's layout: the figure's equation, a field for a target area S,
// the buttons "この幅にする" and "均等にしてこの幅にする", and the steps. Where each part sits and
// how its texts wrap is the rules' panel layout; this view shows it at the window's scale and
// forwards the field's text and keys.
#pragma once

#include <QWidget>

#include "board/panel_layout.h"
#include "ui/form.h"
#include "ui/qt/text_measurer.h"
#include "ui/qt/view_mapping.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kadan::qt {

// Wrapped lines of the layout, painted run by run so that a radicand carries the √'s bar.
class PanelTextView : public QWidget {
  public:
    explicit PanelTextView(QWidget* parent);
    void setBlock(const PanelText& text, const QStringList& plain, double scale);
    // The texts the lines were wrapped from, one a line: what the panel says, unwrapped.
    QString text() const { return plain_.join(QLatin1Char('\n')); }
    const PanelText& block() const { return block_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PanelText block_;
    QStringList plain_;
    double scale_ = 1.0;
};

class EquationPanelView : public QWidget {
    Q_OBJECT

  public:
    // Shows `layout`, the panel as the rules laid it out.
    EquationPanelView(Form1& form, const PanelLayout& layout, QWidget* parent);

    // The panel's place in the form's pixels, below the layout's client area, and how much the
    // form grows downwards for it: both follow the lines the panel shows.
    Place panelPlace() const { return layout_.place; }
    int extraHeight() const { return layout_.ExtraHeight(); }
    const PanelLayout& panelLayout() const { return layout_; }

    // Children and fonts at the window's scale; the panel's own geometry is set by the window.
    void setScale(double scale);
    // Shows the panel as the rules laid it out now.
    void showPanel(const PanelLayout& layout);
    void focusField();

  signals:
    // Enter in the field: the steps for its area.
    void stepsRequested();
    // Ctrl+Enter, or the button: the width that fits, applied to the roads.
    void widthRequested();
    // The offer: the roads spaced evenly at the width that fits.
    void evenWidthRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    Form1& form_;
    double scale_ = 1.0;
    PanelLayout layout_;
    QLabel* title_ = nullptr;
    PanelTextView* line_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* applyEven_ = nullptr;
    PanelTextView* message_ = nullptr;
    PanelTextView* steps_ = nullptr;
};

}  // namespace kadan::qt
