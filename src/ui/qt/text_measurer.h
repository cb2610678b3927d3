// Qt's font metrics behind the picture's text measuring. Each board keeps its own: the metrics
// must not outlive the application.
#pragma once

#include <QFontMetrics>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/picture.h"

namespace kadan::qt {

class FontMeasurer final : public TextMeasurer {
  public:
    TextSize Measure(std::string_view text, std::string_view face, int pixelSize,
                     bool bold) const override;

  private:
    struct Font {
        std::string face;
        int pixelSize;
        bool bold;
        QFontMetrics metrics;
        QFontMetricsF exact;  // in fractions of a pixel, where runs are placed
        // Every picture asks again for the same captions; a readout's texts change with every
        // width, so what is kept is bounded.
        mutable std::unordered_map<std::string, TextSize> sizes;
    };
    mutable std::vector<Font> fonts_;
};

}  // namespace kadan::qt
