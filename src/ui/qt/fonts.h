// Fonts of the window. Every text asks for the form's face; an installed Japanese face stands in
// for it. Sizes are pixel sizes, so the look does not depend on the screen's dpi.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <string_view>

namespace kadan::qt {

// Lets the form's face resolve to an installed Japanese face (once per program; harmless again).
void InstallFontSubstitutions();

QFont FormFont(int pixelSize, bool bold = false);
// A text run's font: `face` (UTF-8) at `pixelSize` device pixels.
QFont RunFont(std::string_view face, int pixelSize, bool bold);
// For a size given in the form's (unscaled) pixels.
QFont FormFont(double formPx, bool bold = false);

// The size of a caption drawn in `font`: its advance by the font's height, the size a label that
// is sized to its caption takes.
QSize CaptionSize(const QFont& font, const QString& caption);

}  // namespace kadan::qt
