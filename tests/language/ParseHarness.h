#pragma once

#include "language/ConsoleSink.h"
#include "language/Diagnostic.h"
#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"
#include "language/TreeText.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

// Collects console lines in one string, as the console would receive them.
class RecordingConsole : public ConsoleSink {
public:
    void AppendLine(std::string_view text) override { text_.append(text); }
    std::string text_;
};

// Everything a parse leaves behind.
struct ParseRun {
    bool accepted = false;
    std::string console;
    std::uint32_t symbols = 0;
    int line = 0;
    std::string game;
    int classes = 0;
    int entities = 0;
    std::string tree;
};

inline ParseRun RunParse(std::string_view script, bool reportErrors = true) {
    RecordingConsole console;
    ScriptTarget target;
    target.SetConsole(&console);
    ScriptParser parser;
    parser.SetTarget(&target);
    parser.SetErrorReporting(reportErrors);
    ParseRun run;
    run.accepted = parser.Parse(script);
    run.console = console.text_;
    run.symbols = parser.GetSymbolCount();
    run.line = parser.GetLine();
    run.game = target.GetGameName();
    run.classes = target.GetClassCount();
    run.entities = target.GetEntityCount();
    run.tree = TreeText(target.Tree());
    return run;
}

inline std::string Err(std::string_view message, int line) {
    return FormatDiagnostic(DiagnosticKind::Error, message, line);
}
inline std::string Warn(std::string_view message, int line) {
    return FormatDiagnostic(DiagnosticKind::Warning, message, line);
}

// gtest parameter names may hold only letters, digits and underscores.
inline std::string TestName(std::string_view text) {
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}
