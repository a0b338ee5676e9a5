#include "editor/ScriptFont.h"

#include <QFontDatabase>
#include <QFontInfo>

const QFont& ScriptFont() {
    static const QFont font = [] {
        QFont courier(QStringLiteral("Courier"), 11);
        courier.setStyleHint(QFont::TypeWriter);
        courier.setFixedPitch(true);
        courier.setBold(false);
        if (QFontInfo(courier).fixedPitch())
            return courier;
        QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fallback.setPointSize(11);
        return fallback;
    }();
    return font;
}
