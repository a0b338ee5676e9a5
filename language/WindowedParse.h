#pragma once

class ScriptParser;
class ScriptTarget;
class ScriptWindow;
class StatementLoop;

// Parses the script that `window` reads, statement by statement through `loop`, with `parser`
// reporting to `target`, and moves the window on as the parse needs more. A statement that runs
// into the end of the window is read again, whole, once the window has moved on, and what it
// reported the first time is dropped: the parse reports and records what it would for the whole
// script at once. So is a failed statement together with the script skipped behind it when the
// loop recovers. The loop tells the outcome.
void ParseThroughWindow(StatementLoop& loop, ScriptParser& parser, ScriptWindow& window,
                        ScriptTarget& target);
