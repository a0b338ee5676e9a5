#pragma once

#include "language/Diagnostic.h"
#include "language/ScriptCheck.h"
#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"
#include "language/TreeText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Everything a check leaves behind, the console's lines as one text.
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

inline std::string ConsoleText(const std::vector<Diagnostic>& diagnostics) {
    std::string text;
    for (const Diagnostic& diagnostic : diagnostics)
        text += FormatDiagnostic(diagnostic);
    return text;
}

inline std::string PositionText(TextPosition position) {
    return std::to_string(position.line) + ":" + std::to_string(position.column);
}

// The line and column of `offset` in `script`, counted from its start: the slow reference of
// the positions a check gives its diagnostics.
inline TextPosition ReferencePosition(std::string_view script, std::size_t offset) {
    const std::string_view before = script.substr(0, offset);
    const std::size_t lineFeed = before.rfind('\n');
    const std::size_t lineStart = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    return {1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
            static_cast<int>(offset - lineStart + 1)};
}

// Whether every diagnostic of `result` with a token has the reference's positions, and every
// other none.
inline bool PositionsAgreeWithReference(std::string_view script, const CheckResult& result) {
    for (const Diagnostic& diagnostic : result.diagnostics) {
        const TextPosition none;
        const TextPosition from =
            diagnostic.HasToken() ? ReferencePosition(script, diagnostic.tokenBegin) : none;
        const TextPosition to =
            diagnostic.HasToken() ? ReferencePosition(script, diagnostic.tokenEnd) : none;
        if (PositionText(diagnostic.tokenFrom) != PositionText(from) ||
            PositionText(diagnostic.tokenTo) != PositionText(to))
            return false;
    }
    return true;
}

// Everything a check reports, the codes, token spans and positions of its messages included,
// as one text: two checks that must agree compare these.
inline std::string CheckOutcomeText(const CheckResult& result) {
    std::string text;
    for (const Diagnostic& diagnostic : result.diagnostics)
        text += std::string(diagnostic.code) + " " + FormatDiagnostic(diagnostic) +
                std::to_string(diagnostic.tokenBegin) + "-" + std::to_string(diagnostic.tokenEnd) +
                " " + PositionText(diagnostic.tokenFrom) + "-" + PositionText(diagnostic.tokenTo) +
                "\n";
    return text + std::to_string(result.symbolCount) + ":" + std::to_string(result.line) + ":" +
           (result.accepted ? "ok\n" : "failed\n") + TreeText(*result.tree);
}

// Hands a script out in pieces whose sizes repeat `sizes` (each at least 1), as reads of a file
// or a pipe may.
class PieceSource : public ScriptSource {
public:
    PieceSource(std::string_view script, std::vector<std::size_t> sizes)
        : m_script(script), m_sizes(std::move(sizes)) {}
    std::size_t Read(char* into, std::size_t size) override {
        std::size_t piece = m_sizes.empty() ? size : std::max<std::size_t>(m_sizes[m_nNext], 1);
        m_nNext = m_sizes.empty() ? 0 : (m_nNext + 1) % m_sizes.size();
        piece = std::min({piece, size, m_script.size()});
        std::copy_n(m_script.data(), piece, into);
        m_script.remove_prefix(piece);
        return piece;
    }

private:
    std::string_view m_script;
    std::vector<std::size_t> m_sizes;
    std::size_t m_nNext = 0;
};

// A check of `script` read from a PieceSource through a window of `window` bytes.
inline CheckResult CheckInPieces(std::string_view script, std::size_t window,
                                 std::vector<std::size_t> pieces, CheckOptions options = {}) {
    PieceSource source(script, std::move(pieces));
    options.windowSize = window;
    return CheckScript(source, script.size(), options);
}

inline ParseRun RunParse(std::string_view script, bool reportErrors = true) {
    CheckOptions options;
    options.reportErrors = reportErrors;
    const CheckResult result = CheckScript(script, options);
    ParseRun run;
    run.accepted = result.accepted;
    run.console = ConsoleText(result.diagnostics);
    run.symbols = result.symbolCount;
    run.line = result.line;
    run.game = result.gameName;
    run.classes = result.ClassCount();
    run.entities = result.EntityCount();
    run.tree = TreeText(*result.tree);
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
