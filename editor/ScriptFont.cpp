#include "editor/ScriptFont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

// Scripts are 8-bit Latin text in a fixed-pitch face, which needs none of the typographic
// shaping that Qt otherwise runs for every run of text, and for every colour of a line.
QFont WithoutShaping(QFont font) {
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

const QFont& ScriptFont() {
    static const QFont font = WithoutShaping([] {
        QFont courier(QStringLiteral("Courier"), 11);
        courier.setStyleHint(QFont::TypeWriter);
        courier.setFixedPitch(true);
        courier.setBold(false);
        if (QFontInfo(courier).fixedPitch())
            return courier;
        QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fallback.setPointSize(11);
        return fallback;
    }());
    return font;
}
