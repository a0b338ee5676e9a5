#pragma once

#include "format/FormatScript.h"
#include "language/ScriptCheck.h"
#include "language/ScriptScanner.h"
#include "language/TreeText.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// What formatting must keep of a script: the tokens the scanner reads, quotes marked, with
// the comments and every byte between them that is not layout; and what the check finds,
// its lines aside. Shared by the tests and the fuzzer.
namespace format_invariants {

// The scanner's tokens, each with whether it was quoted and whether the read returned true.
inline std::vector<std::string> Tokens(std::string_view script) {
    std::vector<std::string> tokens;
    ScriptScanner scanner;
    scanner.SetText(script);
    for (int reads = 0; !scanner.AtEnd() && reads < 1 << 20; ++reads) {
        const bool read = scanner.NextToken();
        // Blanks at the end give an empty word, which reads as the end of the script; a script
        // of nothing but blanks loses them.
        if (read && !scanner.IsQuoted() && scanner.Token().empty() && scanner.AtEnd())
            break;
        tokens.push_back((scanner.IsQuoted() ? "q:" : "w:") + std::string(read ? "" : "!") +
                         scanner.GetToken());
    }
    tokens.push_back("count " + std::to_string(scanner.GetSymbolCount()));
    return tokens;
}

// What lies outside the layout: the bytes that are neither blanks, tabs, CR nor LF. Comments
// and strings are in it whole (a CR before an LF aside, which is the line end's).
inline std::string Content(std::string_view script) {
    std::string content;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        content.push_back(c);
    }
    return content;
}

// A script held in memory, handed out in reads of at most `piece` bytes and read again from its
// start when asked: what the formatter reads a file through.
class RereadableScript : public ScriptSource {
public:
    RereadableScript(std::string_view script, std::size_t piece)
        : m_script(script), m_piece(piece) {}
    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t n = std::min({size, m_piece, m_script.size() - m_next});
        m_script.copy(into, n, m_next);
        m_next += n;
        return n;
    }
    bool Rewind() {
        m_next = 0;
        return true;
    }

private:
    std::string_view m_script;
    std::size_t m_piece;
    std::size_t m_next = 0;
};

// What formatting gives for `script` read through a window of `window` bytes, in reads of
// `piece` bytes: the pieces joined, or the error's code and message when it was refused.
inline std::string FormatThroughWindow(std::string_view script, std::size_t window,
                                       std::size_t piece) {
    RereadableScript source(script, piece);
    const ScriptReading reading{
        source, [&source] { return source.Rewind(); }, script.size(), {}, window};
    std::string joined;
    const FormatResult result =
        FormatScript(reading, [&joined](std::string_view part) { joined += part; });
    if (!result.formatted)
        return "refused " + std::string(result.error.code) + " " + result.error.message + " at " +
               std::to_string(result.error.line) + (joined.empty() ? "" : ", yet wrote");
    return joined;
}

// The same from the script held whole, in FormatThroughWindow's words.
inline std::string FormatWhole(std::string_view script) {
    const FormatResult result = FormatScript(script);
    if (!result.formatted)
        return "refused " + std::string(result.error.code) + " " + result.error.message + " at " +
               std::to_string(result.error.line);
    return result.text;
}

// The check's findings without their lines.
inline std::string CheckSummary(std::string_view script) {
    const CheckResult check = CheckScript(script);
    std::string summary = std::string(check.accepted ? "accepted" : "refused") + " game " +
                          check.gameName + " symbols " + std::to_string(check.symbolCount) +
                          " classes " + std::to_string(check.ClassCount()) + " entities " +
                          std::to_string(check.EntityCount()) + "\n";
    for (const Diagnostic& d : check.diagnostics)
        summary += std::string(d.code) + " " + d.message + "\n";
    std::string tree = TreeText(*check.tree);
    // Lines aside: "(line N)" is cut out of every tree line.
    for (std::size_t at = tree.find("(line "); at != std::string::npos; at = tree.find("(line "))
        tree.erase(at, tree.find(')', at) + 1 - at);
    return summary + tree;
}

} // namespace format_invariants
