// A raster layer as a front end keeps it on screen: the rules draw into it, and after an input
// the front end asks which of its shown pixels changed.
#pragma once

#include "board/picture.h"
#include "ui/form.h"

namespace kadan {

class ShownRaster : public RasterLayer {
  public:
    // The device pixels of the layer shown at `deviceScale` device pixels per board pixel that
    // changed since the last call.
    virtual PxRect TakeShownChange(double deviceScale) = 0;
};

}  // namespace kadan
