// The one conversion from the rules' colours to Qt's.
#pragma once

#include <QColor>

#include "ui/form.h"

namespace kadan::qt {

inline QColor ToQColor(Rgb c) {
    return {c.r, c.g, c.b};
}

}  // namespace kadan::qt
