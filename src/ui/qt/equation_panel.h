// The panel 「式」 beneath the window's layout: the figure's equation, a field for a target area S,
// the button "この幅にする" and the steps. It shows Form1::equation and forwards the field's text
// and keys; what they do is the rules' affair.
#pragma once

#include <QWidget>

#include "ui/form.h"
#include "ui/qt/view_mapping.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kadan::qt {

class EquationPanelView : public QWidget {
    Q_OBJECT

  public:
    // The panel's place in the form's pixels, below the layout's client area.
    static Place PlaceIn(const Form1& form);
    // How much the form grows downwards while the panel is shown.
    static int ExtraHeight();

    EquationPanelView(Form1& form, QWidget* parent);

    // Children and fonts at the window's scale; the panel's own geometry is set by the window.
    void setScale(double scale);
    // Shows the panel's record as it is now.
    void sync();
    void focusField();

  signals:
    // Enter in the field: the steps for its area.
    void stepsRequested();
    // Ctrl+Enter, or the button: the width that fits, applied to the roads.
    void widthRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    Form1& form_;
    double scale_ = 1.0;
    QLabel* title_ = nullptr;
    QLabel* line_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPushButton* apply_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* steps_ = nullptr;
};

}  // namespace kadan::qt
