#include "editor/ScriptFont.h"

#include "dialogs/FixedPitchFonts.h"
#include "editor/ScriptFontSetting.h"

#include <QFontMetricsF>

namespace {

// Qt's own distance, which scripts have always been shown with at the first start's font.
constexpr qreal kFirstStartTabStopDistance = 80;

} // namespace

QFont MakeScriptFont(const QString& name, int pointSize) {
    QFont font(fixed_pitch_fonts::InstalledFamilyFor(name), pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(false);
    // Scripts are 8-bit Latin text in a fixed-pitch face, which needs none of the
    // typographic shaping that Qt otherwise runs for every run of text, and for every
    // colour of a line.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

qreal ScriptTabStopDistance(const QFont& font) {
    static const qreal firstStartBlank =
        QFontMetricsF(MakeScriptFont(QLatin1String(kDefaultScriptFontName), kDefaultScriptFontSize))
            .horizontalAdvance(QLatin1Char(' '));
    return kFirstStartTabStopDistance * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) /
           firstStartBlank;
}

const QFont& ScriptFont() {
    return ScriptFontSetting::Current().Font();
}
