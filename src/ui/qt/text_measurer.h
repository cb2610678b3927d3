// Qt's font metrics behind the picture's text measuring. Each board keeps its own: the metrics
// must not outlive the application.
#pragma once

#include <QFontMetrics>
#include <string>
#include <vector>

#include "board/picture.h"
#include "ui/text_cache.h"

namespace kadan::qt {

// Measures every text anew with the metrics of its font, which are made once per font.
class FontMetricsMeasurer final : public TextMeasurer {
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
    };
    mutable std::vector<Font> fonts_;
};

// The metrics with the shared cache in front of them.
class FontMeasurer final : public TextMeasurer {
  public:
    TextSize Measure(std::string_view text, std::string_view face, int pixelSize,
                     bool bold) const override {
        return cached_.Measure(text, face, pixelSize, bold);
    }

  private:
    FontMetricsMeasurer raw_;
    CachedMeasurer cached_{raw_};
};

}  // namespace kadan::qt
