/*
 * Builds one push button per strip record and later copies the records' state onto it. The
 * constructor fixes the pairing of button i with record i and ends with a first sync; sync and
 * place rely on that pairing, so the records must keep their number and order while the view
 * lives. A click leaves as triggered with the action the record had at construction.
 */
#include "ui/qt/touch_strip.h"

#include <QPushButton>
#include <QString>

#include "ui/qt/fonts.h"

namespace kadan::qt {
TouchStripView::TouchStripView(const TouchStrip& strip, QWidget* window)
    : QObject(window), strip_(strip) {
    for (const StripButton& b : strip_.buttons) {
        auto* button = new QPushButton(QString::fromStdString(b.caption), window);
        // "stripUndo", "stripFullScreen": names for tests and for tools reading the window.
        button->setObjectName(QStringLiteral("strip") +
                              QString::fromLatin1(StripActionName(b.action)));
        // A finger on the strip must not take the focus from the field S or the board.
        button->setFocusPolicy(Qt::NoFocus);
        if (!b.keys.empty()) button->setToolTip(QString::fromStdString(b.keys));
        button->setVisible(false);
        const StripAction action = b.action;
        connect(button, &QPushButton::clicked, this, [this, action] { emit triggered(action); });
        buttons_.push_back(button);
    }
    sync();
}

void TouchStripView::sync() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const StripButton& b = strip_.buttons[i];
        QPushButton* w = buttons_[i];
        const QString caption = QString::fromStdString(b.caption);
        if (w->text() != caption) w->setText(caption);
        w->setEnabled(b.enabled);
        w->setVisible(strip_.shown);
    }
}

void TouchStripView::place(const ViewMapping& mapping) {
    const QFont font = FormFont(mapping.fontPx(kStripFontPx));
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFont(font);
        buttons_[i]->setGeometry(mapping.toWindow(strip_.buttons[i].place));
    }
}

// The action's numeric value is the index, so the records must stand in the order of the
// StripAction values, counted from 0, and the action must have a button.
QPushButton* TouchStripView::button(StripAction action) const {
    return buttons_[static_cast<std::size_t>(action)];
}

}  // namespace kadan::qt
