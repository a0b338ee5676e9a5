#pragma once

#include <QFont>

// The font of scripts: "Courier" at 11 points, not bold; a fixed-pitch face of the system
// where Courier is missing.
const QFont& ScriptFont();
