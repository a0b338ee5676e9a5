#pragma once

#include "language/Diagnostic.h"
#include "language/Keywords.h"
#include "language/ScriptCheck.h"
#include "language/ScriptParser.h"
#include "language/ScriptScanner.h"
#include "language/TreeText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The check that recovers from errors, done the slow way with the check that stops: check the
// script, note the failing statement's errors, blank that statement out up to the statement
// the recovery resumes at (every byte but LF becomes a blank, so that lines and offsets stay),
// and check again, until the script is accepted. Quadratic in the number of failing
// statements: the reference that the recovering check's errors, warnings and tree must agree
// with.
struct RecoveredByBlanking {
    std::vector<Diagnostic> errors;   // of every failing statement, in order
    std::vector<Diagnostic> warnings; // of the statements that stand
    std::string tree;
    std::string gameName;
    bool complete = false; // false when it gave up after `mostRounds` failing statements
};

namespace recovery_reference {

struct Token {
    std::size_t begin;
    bool statementKeyword; // a bare $DefNames, $DefGlobal or $DefEnt
};

// Every token of `text` as the scanner reads it from the start.
inline std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    ScriptScanner scanner;
    scanner.SetText(text);
    while (!scanner.AtEnd()) {
        scanner.NextToken();
        if (scanner.Token().empty() && !scanner.IsQuoted())
            continue;
        const std::string_view token = scanner.Token();
        tokens.push_back({scanner.TokenBegin(),
                          !scanner.IsQuoted() && (token == kw::DefNames || token == kw::DefGlobal ||
                                                  token == kw::DefEnt)});
    }
    return tokens;
}

// Where the failing statement of `text` begins (the offset its reading starts from) and the
// offset of the token it failed at, or where reading stopped when it failed on no token; false
// when no statement fails.
inline bool FindFailingStatement(std::string_view text, std::size_t& begin, std::size_t& failed) {
    ScriptParser parser;
    parser.SetText(text);
    for (;;) {
        begin = parser.ReadOffset();
        const ScriptParser::Step step = parser.ParseStatement();
        if (step == ScriptParser::Step::End)
            return false;
        if (step == ScriptParser::Step::Failed) {
            // An empty token is no token: the text ran out, or a comment ended at a NUL byte.
            const bool noToken = parser.Token().empty() && !parser.IsQuoted();
            failed = noToken ? parser.ReadOffset() : parser.TokenBegin();
            return true;
        }
    }
}

// Where the recovery resumes: the first bare statement keyword at or behind the failing token
// and behind the failing statement's own first token; the end of the text when there is none.
inline std::size_t ResumeOffset(std::string_view text, std::size_t begin, std::size_t failed) {
    const std::vector<Token> tokens = Tokens(text);
    std::size_t first = text.size();
    for (const Token& token : tokens)
        if (token.begin >= begin) {
            first = token.begin;
            break;
        }
    for (const Token& token : tokens)
        if (token.statementKeyword && token.begin >= failed && token.begin > first)
            return token.begin;
    return text.size();
}

} // namespace recovery_reference

inline RecoveredByBlanking RecoverByBlanking(std::string_view script, int mostRounds = 64) {
    using namespace recovery_reference;
    std::string text(script);
    RecoveredByBlanking recovered;
    for (int round = 0; round <= mostRounds; ++round) {
        const CheckResult result = CheckScript(text);
        std::size_t begin = 0;
        std::size_t failed = 0;
        if (!FindFailingStatement(text, begin, failed)) {
            for (const Diagnostic& diagnostic : result.diagnostics)
                recovered.warnings.push_back(diagnostic);
            recovered.tree = TreeText(*result.tree);
            recovered.gameName = result.gameName;
            recovered.complete = true;
            return recovered;
        }
        for (const Diagnostic& diagnostic : result.diagnostics)
            if (diagnostic.kind == DiagnosticKind::Error)
                recovered.errors.push_back(diagnostic);
        const std::size_t resume = ResumeOffset(text, begin, failed);
        for (std::size_t i = begin; i < resume; ++i)
            if (text[i] != '\n')
                text[i] = ' ';
    }
    return recovered;
}

// Whether two diagnostics say the same about the same token.
inline bool SameDiagnostic(const Diagnostic& a, const Diagnostic& b) {
    return a.kind == b.kind && a.message == b.message && a.line == b.line &&
           a.tokenBegin == b.tokenBegin && a.tokenEnd == b.tokenEnd;
}

// Whether `recovering`, a check with recoverFromErrors that stayed under its error limit,
// agrees with the reference.
inline bool AgreesWithReference(const CheckResult& recovering,
                                const RecoveredByBlanking& reference) {
    std::vector<Diagnostic> errors;
    std::vector<Diagnostic> warnings;
    for (const Diagnostic& diagnostic : recovering.diagnostics)
        (diagnostic.kind == DiagnosticKind::Error ? errors : warnings).push_back(diagnostic);
    const auto same = [](const std::vector<Diagnostic>& a, const std::vector<Diagnostic>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameDiagnostic(a[i], b[i]))
                return false;
        return true;
    };
    return same(errors, reference.errors) && same(warnings, reference.warnings) &&
           TreeText(*recovering.tree) == reference.tree &&
           recovering.gameName == reference.gameName;
}
