/*
 * Reads the three lock indicators by name through Xkb, when its header was there at build time and
 * Qt runs on X11; otherwise the state keeps its defaults, with `known` false.
 */
#include "shell/KeyboardIndicators.h"

#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>)
#include <X11/XKBlib.h>
#define VARNEL_HAVE_XKB 1
#endif

#ifdef VARNEL_HAVE_XKB
namespace {

bool NamedIndicatorOn(Display* display, const char* name) {
    // True asks only for an atom that exists already, so a name unknown to the server reads as
    // off.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}

} // namespace
#endif

KeyboardIndicatorState ReadKeyboardIndicators() {
    KeyboardIndicatorState state;
#ifdef VARNEL_HAVE_XKB
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr)
        return state;
    state.known = true;
    state.capsLock = NamedIndicatorOn(display, "Caps Lock");
    state.numLock = NamedIndicatorOn(display, "Num Lock");
    state.scrollLock = NamedIndicatorOn(display, "Scroll Lock");
#endif
    return state;
}
