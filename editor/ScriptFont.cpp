#include "editor/ScriptFont.h"

#include "dialogs/FixedPitchFonts.h"
#include "editor/ScriptFontSetting.h"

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

const QFont& ScriptFont() {
    return ScriptFontSetting::Current().Font();
}
