#pragma once

#include <QString>
#include <QStringList>

// The font names offered for scripts, and the installed font that draws each of them.
//
// The first three are the names script authors have always picked from, whether or not a
// font of that name is installed here; every fixed-pitch family installed follows them.
namespace fixed_pitch_fonts {

constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 72;

// "Courier", "Fixedsys" and "Terminal".
QStringList ClassicNames();
// The classic names, then the other fixed-pitch families installed, in the database's order.
QStringList OfferedNames();
// The installed fixed-pitch family that stands for `name`; never empty.
QString InstalledFamilyFor(const QString& name);

} // namespace fixed_pitch_fonts
