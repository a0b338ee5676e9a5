#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Opens the user guide, "varnel.html", in the desktop's browser. When it cannot be found, a
// message box owned by `parent` says so and names the file. True when the guide was handed
// to the browser.
bool OpenHelpFile(QWidget* parent);

// Where the guide is looked for, in order, for a program in `programDir`: beside the program
// (a build tree), then in ../share/doc/varnel (an installed program).
QStringList HelpFileCandidates(const QString& programDir);

// The first candidate that exists, or an empty text.
QString FindHelpFile(const QString& programDir);

// OpenHelpFile for a program in `programDir`, at the section `anchor` when it is not empty
// (a diagnostic's code names its section).
bool OpenHelpFileFrom(const QString& programDir, QWidget* parent, const QString& anchor = {});

// The guide at the section of a diagnostic's code.
bool OpenHelpFileAt(QWidget* parent, const QString& anchor);
