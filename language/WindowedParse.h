#pragma once

class ScriptParser;
class ScriptTarget;
class ScriptWindow;

// Parses the script that `window` reads, with `parser` reporting to `target`, and moves the
// window on as the parse needs more. A statement that runs into the end of the window is read
// again, whole, once the window has moved on, and what it reported the first time is dropped:
// the parse reports and records what it would for the whole script at once. True when every
// statement was accepted.
bool ParseThroughWindow(ScriptParser& parser, ScriptWindow& window, ScriptTarget& target);
