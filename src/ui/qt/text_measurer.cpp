/*
 * Measures text with Qt's font metrics. The metrics of each face, pixel size and weight are built
 * on first use and kept in a list that later calls search.
 */
#include "ui/qt/text_measurer.h"

#include <QString>
#include <algorithm>

#include "ui/qt/fonts.h"

namespace kadan::qt {

TextSize FontMetricsMeasurer::Measure(std::string_view text, std::string_view face, int pixelSize,
                                      bool bold) const {
    auto font = std::find_if(fonts_.begin(), fonts_.end(), [&](const Font& f) {
        return f.pixelSize == pixelSize && f.bold == bold && f.face == face;
    });
    // insert may move the vector's storage, so the iterator it returns replaces the old one before
    // font is read below.
    if (font == fonts_.end()) {
        font = fonts_.insert(fonts_.end(), Font{std::string(face), pixelSize, bold,
                                                QFontMetrics(RunFont(face, pixelSize, bold)),
                                                QFontMetricsF(RunFont(face, pixelSize, bold))});
    }
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {font->metrics.horizontalAdvance(qtext), font->metrics.height(),
            font->exact.horizontalAdvance(qtext), font->exact.ascent(), font->exact.descent()};
}

}  // namespace kadan::qt
