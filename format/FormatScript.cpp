#include "format/FormatScript.h"

#include "format/LayoutWalker.h"
#include "format/LayoutWriter.h"
#include "language/ScriptCheck.h"
#include "language/ScriptWindow.h"

#include <algorithm>
#include <optional>

namespace {

// The check's first error, or nothing for a script it accepts. The check's tree is let go
// before the layout is written, so the two never take memory at once.
bool FindFirstError(const CheckResult& check, Diagnostic& error) {
    if (check.accepted)
        return false;
    const auto first =
        std::find_if(check.diagnostics.begin(), check.diagnostics.end(),
                     [](const Diagnostic& d) { return d.kind == DiagnosticKind::Error; });
    if (first != check.diagnostics.end())
        error = *first;
    else
        error.line = check.line;
    return true;
}

} // namespace

namespace {

FormatResult Format(std::string_view script, const std::function<void(std::string_view)>* write,
                    std::vector<FormattedStatement>* statements = nullptr) {
    FormatResult result;
    if (FindFirstError(CheckScript(script), result.error))
        return result;

    if (!write)
        result.text.reserve(script.size() + script.size() / 16 + 16);
    LayoutWriter writer(script, result.text);
    if (write)
        writer.HandPiecesTo(*write);
    LayoutWalker walker(script, writer);
    walker.RecordStatementsIn(statements);
    if (!walker.Walk()) {
        result.text.clear();
        result.text.shrink_to_fit();
        result.error.message = "the layout of this script could not be read";
        return result;
    }
    result.formatted = true;
    return result;
}

// Lays out the script behind `window` statement by statement. A statement that runs into the
// window's end is written again, once the window has moved on, from where it began: what it
// wrote the first time is taken back. The end of the script is only taken for the end once the
// window holds it, so that what the check never read is kept whole.
bool LayOutThroughWindow(ScriptWindow& window, LayoutWalker& walker, LayoutWriter& writer) {
    walker.ContinueText(window.Text(), window.BaseOffset());
    writer.ContinueText(window.Text(), window.BaseOffset());
    for (;;) {
        const LayoutWriter::Mark mark = writer.Save();
        const std::size_t statement = walker.ReadOffset();
        walker.ForgetReachingEnd();
        const LayoutWalker::Step step = walker.NextStatement();
        if ((walker.ReachedEnd() || step == LayoutWalker::Step::End) && !window.Complete()) {
            writer.Restore(mark);
            window.MoveOn(mark.written - window.BaseOffset());
            walker.ContinueText(window.Text().substr(statement - window.BaseOffset()), statement);
            writer.ContinueText(window.Text(), window.BaseOffset());
            continue;
        }
        switch (step) {
        case LayoutWalker::Step::Statement: writer.StatementDone(); break;
        case LayoutWalker::Step::End: writer.Finish(); return true;
        case LayoutWalker::Step::Unreadable: return false;
        }
    }
}

// The file's line ending, from as much of the script as it takes to tell.
std::string_view LineEndOf(ScriptWindow& window) {
    std::optional<std::string_view> lineEnd;
    while (!(lineEnd = FindLineEnd(window.Text(), window.Complete())))
        window.MoveOn(0);
    return *lineEnd;
}

} // namespace

FormatResult FormatScript(std::string_view script) {
    return Format(script, nullptr);
}

FormatResult FormatScript(std::string_view script, std::vector<FormattedStatement>& statements) {
    statements.clear();
    return Format(script, nullptr, &statements);
}

std::string RefusalText(const Diagnostic& error) {
    if (error.code.empty())
        return error.message;
    std::string text = FormatDiagnostic(error);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text + " (" + std::string(error.code) + ")";
}

FormatResult FormatScript(std::string_view script,
                          const std::function<void(std::string_view)>& write) {
    FormatResult result = Format(script, &write);
    result.text.clear();
    return result;
}

FormatResult FormatScript(const ScriptReading& reading,
                          const std::function<void(std::string_view)>& write) {
    FormatResult result;
    CheckOptions check;
    check.memory = reading.memory;
    check.windowSize = reading.windowSize;
    if (FindFirstError(CheckScript(reading.source, reading.expectedSize, check), result.error))
        return result;
    if (!reading.rewind()) {
        result.error.message = "the script could not be read again";
        return result;
    }
    ScriptWindow window(reading.source, reading.windowSize);
    std::string piece;
    LayoutWriter writer(piece, LineEndOf(window));
    writer.HandPiecesTo(write);
    LayoutWalker walker(window.Text(), writer);
    if (!LayOutThroughWindow(window, walker, writer)) {
        result.error.message = "the layout of this script could not be read";
        return result;
    }
    result.formatted = true;
    return result;
}
