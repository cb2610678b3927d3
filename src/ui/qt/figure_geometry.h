// The picture's device-pixel rectangles in Qt's terms.
#pragma once

#include <QRect>

#include "board/picture.h"

namespace kadan::qt {

inline QRect ToQRect(const PxRect& r) {
    return {r.left, r.top, r.width, r.height};
}

}  // namespace kadan::qt
