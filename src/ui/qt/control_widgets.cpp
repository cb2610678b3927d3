/*
 * Turns control records into Qt widgets and keeps the two alike. CreateControlWidget picks the
 * widget class, sets name and font, and ends in SyncControlWidget, which later brings a changed
 * record to the same widget. PlaceControlWidget then sets scaled font size and geometry, and has
 * to run again whenever the mapping changes. IndicatorStyle scales tick boxes and option circles
 * separately, through its own factor.
 */
#include "ui/qt/control_widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>

#include "ui/qt/fonts.h"
#include "ui/qt/qt_color.h"

namespace kadan::qt {
namespace {

// Shared by the style sheet and the palette, so disabled captions match; the sheet gets it as
// "#808080".
const QColor kDisabledText(128, 128, 128);

QString Css(Rgb c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

// A graphical push button: its own background colour inside a raised 3D border of 2 px that sinks
// while pressed; a disabled one greys its caption.
QString GraphicalButtonStyle(const Control& c) {
    return QStringLiteral(
               "QPushButton { background-color: %1; color: %2; padding: 0px; border-style: solid;"
               " border-width: 2px; border-top-color: rgb(255,255,255);"
               " border-left-color: rgb(255,255,255); border-bottom-color: rgb(64,64,64);"
               " border-right-color: rgb(64,64,64); }"
               " QPushButton:pressed { border-top-color: rgb(64,64,64);"
               " border-left-color: rgb(64,64,64); border-bottom-color: rgb(255,255,255);"
               " border-right-color: rgb(255,255,255); }"
               " QPushButton:disabled { color: %3; }")
        .arg(Css(c.backColor), Css(c.textColor), kDisabledText.name());
}

// Every role set outright, so nothing of the window's green leaks in: the toolkit's own palette
// for a control with the default look, the record's colours over it otherwise. Disabled text turns
// mid grey.
QPalette ControlPalette(const Control& c) {
    const QPalette base = QGuiApplication::palette();
    QPalette pal;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            pal.setBrush(group, role, base.brush(group, role));
        }
    // Without its own background colour a control ignores the record's text colour too.
    if (!c.hasBackColor) return pal;
    pal.setColor(QPalette::Window, ToQColor(c.backColor));
    pal.setColor(QPalette::Button, ToQColor(c.backColor));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, ToQColor(c.textColor));
        pal.setColor(group, QPalette::ButtonText, ToQColor(c.textColor));
    }
    pal.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledText);
    return pal;
}

// A push button's colours come through its style sheet, the other controls' through their palette.
void ApplyLook(const Control& c, QWidget* w) {
    // Push buttons take the record's colours whatever hasBackColor says.
    if (c.kind == ControlKind::PushButton) {
        const QString style = GraphicalButtonStyle(c);
        // Setting a style sheet makes Qt parse it and polish the widget again, so an unchanged one
        // is skipped.
        if (w->styleSheet() != style) w->setStyleSheet(style);
        return;
    }
    // Without this the palette's Window colour would not be painted and the parent's background
    // would show through.
    w->setAutoFillBackground(true);
    const QPalette pal = ControlPalette(c);
    if (w->palette() != pal) w->setPalette(pal);
}

}  // namespace

// QProxyStyle takes ownership of its base, so it gets a fresh style of the same name, not the
// application's own object. QApplication must already exist here.
IndicatorStyle::IndicatorStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int IndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
    const int v = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            // Box and caption gap grow by the same factor: at scale 1.5 a metric of 16 becomes 24.
            return RoundHalfUp(v * scale_);
        default:
            return v;
    }
}

QString ControlObjectName(const Control& c) {
    const QString name = QString::fromStdString(c.name);
    // A negative index means the control has no number; 0 is a real index and is shown.
    return c.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(c.index);
}

QWidget* CreateControlWidget(const Control& c, QWidget* parent) {
    const QString caption = QString::fromStdString(c.caption);
    QWidget* w = nullptr;
    // A new kind needs its own case here, because the lines after the switch use the widget
    // unconditionally.
    switch (c.kind) {
        case ControlKind::PushButton:
            w = new QPushButton(caption, parent);
            break;
        case ControlKind::CheckBox:
            w = new QCheckBox(caption, parent);
            break;
        case ControlKind::OptionButton:
            w = new QRadioButton(caption, parent);
            break;
        case ControlKind::Label: {
            // With no margin or indent the text starts at the widget's corner, so the widget can
            // be exactly as large as CaptionSize measures.
            auto* label = new QLabel(caption, parent);
            label->setMargin(0);
            label->setIndent(0);
            label->setContentsMargins(0, 0, 0, 0);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
    }
    w->setObjectName(ControlObjectName(c));
    // This is the record's unscaled size, which holds until PlaceControlWidget sets the scaled
    // one.
    w->setFont(FormFont(c.fontPx, c.bold));
    SyncControlWidget(c, w);
    return w;
}

void SyncControlWidget(const Control& c, QWidget* w) {
    // Blocked for the whole function, since setChecked would otherwise emit toggled for a change
    // that only mirrors the record.
    const QSignalBlocker blocker(w);
    const QString caption = QString::fromStdString(c.caption);
    ApplyLook(c, w);
    if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
    // Weight comes before caption, so a new label text is measured in the right font. Changing a
    // copy of the widget's font keeps its scaled pixel size.
    if (w->font().bold() != c.bold) {
        QFont font = w->font();
        font.setBold(c.bold);
        w->setFont(font);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text() != caption) button->setText(caption);
        // Only a value of 1 counts as checked. Push buttons are not checkable here, so their value
        // is ignored.
        if (button->isCheckable() && button->isChecked() != (c.value == 1))
            button->setChecked(c.value == 1);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text() != caption) {
            label->setText(caption);
            // A label's size follows its text, so it is adjusted at once; its position stays.
            label->resize(CaptionSize(label->font(), caption));
        }
    }
}

void PlaceControlWidget(const Control& c, QWidget* w, const ViewMapping& mapping) {
    QFont font = w->font();
    // Scaled from the record's size, not the widget's present one, so repeated resizing adds up no
    // rounding errors. The weight stays as SyncControlWidget left it.
    font.setPixelSize(mapping.fontPx(c.fontPx));
    w->setFont(font);
    const QRect place = mapping.toWindow(c.place);
    // Only the corner of the mapped place is used for a label; its size is measured with the font
    // just set.
    if (c.kind == ControlKind::Label)
        w->setGeometry(
            QRect(place.topLeft(), CaptionSize(font, QString::fromStdString(c.caption))));
    else
        w->setGeometry(place);
}

}  // namespace kadan::qt
