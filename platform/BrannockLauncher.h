#pragma once

#include <QString>

// How an attempt to start the level editor ended.
enum class BrannockLaunch {
    Started,      // the process runs
    KeyMissing,   // the level editor's settings key does not exist
    ValueMissing, // the key has no usable "installpath" (missing, or too long)
    StartFailed,  // "brannock.exe" in that folder could not be started
};

// Starts the level editor from the install folder that its own per-user settings name
// (~/.config/Orrin/BrannockRW2.conf, group Brannock/Settings, key installpath), without
// waiting for it. `program`, when given, receives the program path once it is known.
BrannockLaunch LaunchBrannock(QString* program = nullptr);
