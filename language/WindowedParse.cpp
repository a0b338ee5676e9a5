#include "language/WindowedParse.h"

#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"
#include "language/ScriptWindow.h"
#include "language/StatementLoop.h"

#include <cstdint>

void ParseThroughWindow(StatementLoop& loop, ScriptParser& parser, ScriptWindow& window,
                        ScriptTarget& target) {
    parser.ContinueText(window.Text(), window.BaseOffset(), 1, parser.GetSymbolCount());
    for (;;) {
        parser.ForgetReachingEnd();
        const std::size_t offset = parser.ReadOffset();
        const int line = parser.GetLine();
        const std::uint32_t symbols = parser.GetSymbolCount();
        loop.ReadStatement();
        if (parser.ReachedEnd() && !window.Complete()) {
            // What it read at the window's end may read otherwise with more script behind.
            loop.Drop();
            target.LeaveText(offset); // the views of what it holds back point into the bytes let go
            window.MoveOn(offset - window.BaseOffset());
            parser.ContinueText(window.Text(), window.BaseOffset(), line, symbols);
            target.TextMoved(window.Text(), window.BaseOffset(), line);
            continue;
        }
        if (!loop.HandOver())
            return;
    }
}
