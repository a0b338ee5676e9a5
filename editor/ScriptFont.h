#pragma once

#include <QFont>
#include <QString>

// The font of scripts at the first start: "Courier" at 11 points, not bold.
inline constexpr char kDefaultScriptFontName[] = "Courier";
inline constexpr int kDefaultScriptFontSize = 11;

// The script font for a name offered in the Options dialog: the installed fixed-pitch face
// that stands for the name, at `pointSize`, not bold.
QFont MakeScriptFont(const QString& name, int pointSize);

// The script font of this run (ScriptFontSetting::Current()).
const QFont& ScriptFont();
