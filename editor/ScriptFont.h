#pragma once

#include <QFont>
#include <QString>

// The font of scripts at the first start: "Courier" at 11 points, not bold.
inline constexpr char kDefaultScriptFontName[] = "Courier";
inline constexpr int kDefaultScriptFontSize = 11;

// The script font for a name offered in the Options dialog: the installed fixed-pitch face
// that stands for the name, at `pointSize`, not bold.
QFont MakeScriptFont(const QString& name, int pointSize);

// The distance between tab stops in `font`: as many characters as at the first start's
// font, so that text lined up with tabs stays lined up at every font and size.
qreal ScriptTabStopDistance(const QFont& font);

// The script font of this run (ScriptFontSetting::Current()).
const QFont& ScriptFont();
