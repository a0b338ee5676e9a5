#include "dialogs/FixedPitchFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace fixed_pitch_fonts {

namespace {

struct LookAlikes {
    const char* name;
    QStringList families;
};

// Courier is a typewriter face with slab serifs: its clones and the faces drawn to its
// metrics stand in for it. Fixedsys and Terminal are the bold, even bitmap faces of text
// screens: the faces drawn after them, and those drawn for terminals, stand in for them. A
// face of the very name, when one is installed, always wins over these.
const LookAlikes kLookAlikes[] = {
    {"Courier",
     {"Courier New", "Courier 10 Pitch", "Nimbus Mono PS", "Nimbus Mono L", "FreeMono",
      "TeX Gyre Cursor", "Liberation Mono", "Cousine"}},
    {"Fixedsys", {"Fixedsys Excelsior", "Fixedsys Excelsior 3.01", "Terminus (TTF)", "Unifont"}},
    {"Terminal", {"Terminus (TTF)", "Terminus", "xos4 Terminus", "Unifont"}},
};

// Scripts are shown from 6 to 72 points, which a face of a few bitmap sizes cannot draw.
bool IsInstalledFixedPitch(const QString& family) {
    return QFontDatabase::hasFamily(family) && QFontDatabase::isFixedPitch(family) &&
           QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family);
}

QString FirstInstalled(const QStringList& families) {
    for (const QString& family : families)
        if (IsInstalledFixedPitch(family))
            return family;
    return {};
}

// A family whose name begins with `name`, as "Courier Prime" does with "Courier".
QString FamilyNamedLike(const QString& name) {
    for (const QString& family : QFontDatabase::families())
        if (family.startsWith(name, Qt::CaseInsensitive) && IsInstalledFixedPitch(family))
            return family;
    return {};
}

// What the font matcher of the system picks for a typewriter face of that name, when it is
// fixed-pitch; else the system's own fixed-pitch font.
QString MatchedFamily(const QString& name) {
    QFont wanted(name);
    wanted.setStyleHint(QFont::TypeWriter);
    wanted.setFixedPitch(true);
    const QFontInfo matched(wanted);
    if (matched.fixedPitch())
        return matched.family();
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
}

} // namespace

QStringList ClassicNames() {
    QStringList names;
    for (const LookAlikes& classic : kLookAlikes)
        names.append(QLatin1String(classic.name));
    return names;
}

QStringList OfferedNames() {
    QStringList names = ClassicNames();
    for (const QString& family : QFontDatabase::families())
        if (IsInstalledFixedPitch(family) && !names.contains(family))
            names.append(family);
    return names;
}

QString InstalledFamilyFor(const QString& name) {
    if (IsInstalledFixedPitch(name))
        return name;
    for (const LookAlikes& classic : kLookAlikes) {
        if (name != QLatin1String(classic.name))
            continue;
        QString family = FirstInstalled(classic.families);
        if (family.isEmpty())
            family = FamilyNamedLike(name);
        if (!family.isEmpty())
            return family;
    }
    return MatchedFamily(name);
}

} // namespace fixed_pitch_fonts
