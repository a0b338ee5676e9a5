#include "editor/ScriptFontSetting.h"

#include "dialogs/FixedPitchFonts.h"
#include "editor/ScriptFont.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString kNameKey = QStringLiteral("Editor/ScriptFont");
const QString kSizeKey = QStringLiteral("Editor/ScriptFontSize");

} // namespace

ScriptFontSetting& ScriptFontSetting::Current() {
    static ScriptFontSetting setting;
    return setting;
}

// The name is kept as offered, not the face it stood for: a face installed later that
// fits it better is then used at the next start.
ScriptFontSetting::ScriptFontSetting(QObject* parent) : QObject(parent) {
    const QSettings settings;
    bool sizeIsNumber = false;
    const int size = settings.value(kSizeKey).toInt(&sizeIsNumber);
    Set(settings.value(kNameKey).toString(), sizeIsNumber ? size : kDefaultScriptFontSize);
}

void ScriptFontSetting::Choose(const QString& name, int pointSize) {
    const QFont before = m_font;
    Set(name, pointSize);
    QSettings settings;
    settings.setValue(kNameKey, m_name);
    settings.setValue(kSizeKey, m_pointSize);
    if (m_font != before)
        emit fontChanged(m_font);
}

void ScriptFontSetting::Set(const QString& name, int pointSize) {
    m_name = name.isEmpty() ? QLatin1String(kDefaultScriptFontName) : name;
    m_pointSize =
        std::clamp(pointSize, fixed_pitch_fonts::kSmallestSize, fixed_pitch_fonts::kLargestSize);
    m_font = MakeScriptFont(m_name, m_pointSize);
}
