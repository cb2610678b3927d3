#include "ui/qt/fonts.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

#include "ui/form.h"

namespace kadan::qt {

void InstallFontSubstitutions() {
    // IPA's proportional gothic has the metrics closest to the face the form asks for; Noto covers
    // anything it lacks.
    QFont::insertSubstitutions(QString::fromUtf8(kFontFace),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}

QFont FormFont(int pixelSize, bool bold) {
    return RunFont(kFontFace, pixelSize, bold);
}

QFont RunFont(std::string_view face, int pixelSize, bool bold) {
    QFont font(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    return font;
}

QFont FormFont(double formPx, bool bold) {
    return FormFont(RoundHalfUp(formPx), bold);
}

QSize CaptionSize(const QFont& font, const QString& caption) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(caption), metrics.height()};
}

}  // namespace kadan::qt
