#pragma once

// Whether Caps Lock, Num Lock and Scroll Lock are on, as far as the platform tells.
struct KeyboardIndicatorState {
    bool known = false; // false where the platform offers no way to ask
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// Asks the window system for the keyboard's lock indicators (X11 only; elsewhere the
// state is reported as unknown).
KeyboardIndicatorState ReadKeyboardIndicators();
