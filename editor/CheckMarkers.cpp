/*
 * Turns the diagnostics of one check into quick lookups by line, and the tokens of its errors into
 * sorted line and column ranges. The constructor does the sorting, and the queries then search the
 * sorted lists without changing anything. m_byLine pairs a line with an index into m_diagnostics,
 * so the diagnostics must keep their order once it is built. The script is needed only during
 * construction.
 */
#include "editor/CheckMarkers.h"

#include "scripttext/ScriptText.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// The places of `offsets` (sorted) in one pass over the script; lines end at LF only, as the
// checker counts them. One pass, however many errors a check that goes on reports.
std::vector<CheckMarkers::Place> PlacesOf(std::string_view script,
                                          const std::vector<std::size_t>& offsets) {
    std::vector<CheckMarkers::Place> places;
    places.reserve(offsets.size());
    int line = 1;
    std::size_t lineStart = 0;
    std::size_t at = 0;
    for (const std::size_t offset : offsets) {
        // The length is unsigned, so offsets must ascend and stay within the script, or it would
        // wrap or read past the end. A line feed exactly at the offset is not passed yet: it
        // belongs to the line it ends.
        while (const void* lineFeed = std::memchr(script.data() + at, '\n', offset - at)) {
            ++line;
            at = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - script.data()) + 1;
            lineStart = at;
        }
        at = offset;
        places.push_back({line, offset - lineStart});
    }
    return places;
}

// The token of every error that names one, in the order of the script.
std::vector<CheckMarkers::TokenRange> ErrorTokensOf(const std::vector<Diagnostic>& diagnostics,
                                                    std::string_view script) {
    using Place = CheckMarkers::Place;
    using TokenRange = CheckMarkers::TokenRange;
    std::vector<std::size_t> offsets;
    for (const Diagnostic& error : diagnostics) {
        // Tokens that are empty or reach past the script are dropped here, which keeps the offsets
        // within the bounds PlacesOf needs.
        if (error.kind != DiagnosticKind::Error || !error.HasToken() ||
            error.tokenEnd > script.size() || error.tokenEnd <= error.tokenBegin)
            continue;
        // Begin and end go in as neighbours; the loop below relies on this when it steps by two.
        offsets.push_back(error.tokenBegin);
        offsets.push_back(error.tokenEnd);
    }
    // The sorted copy without duplicates serves the single pass, while `offsets` keeps the pairs
    // together.
    std::vector<std::size_t> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const std::vector<Place> places = PlacesOf(script, sorted);
    // Each offset asked for is in `sorted`, so lower_bound hits it exactly, and its index there is
    // also its index in `places`.
    const auto placeOf = [&](std::size_t offset) {
        return places[static_cast<std::size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), offset) - sorted.begin())];
    };
    std::vector<TokenRange> tokens;
    for (std::size_t i = 0; i < offsets.size(); i += 2)
        tokens.push_back({placeOf(offsets[i]), placeOf(offsets[i + 1])});
    // ErrorTokensBetween does a binary search on the starting line, so this order is required
    // whatever order the diagnostics came in.
    std::sort(tokens.begin(), tokens.end(), [](const TokenRange& a, const TokenRange& b) {
        return std::tuple(a.begin.line, a.begin.byteColumn, a.end.line, a.end.byteColumn) <
               std::tuple(b.begin.line, b.begin.byteColumn, b.end.line, b.end.byteColumn);
    });
    return tokens;
}

} // namespace

// The parameter is empty after the move, so the body has to work on m_diagnostics.
CheckMarkers::CheckMarkers(std::vector<Diagnostic> diagnostics, std::string_view script)
    : m_diagnostics(std::move(diagnostics)) {
    m_byLine.reserve(m_diagnostics.size());
    for (std::size_t i = 0; i < m_diagnostics.size(); ++i)
        m_byLine.emplace_back(m_diagnostics[i].line, static_cast<std::uint32_t>(i));
    // A stable sort keeps the findings of one line in the order the check reported them, which is
    // the order the texts show.
    std::stable_sort(m_byLine.begin(), m_byLine.end(),
                     [](const LineEntry& a, const LineEntry& b) { return a.first < b.first; });

    m_errorTokens = ErrorTokensOf(m_diagnostics, script);
}

std::pair<std::vector<CheckMarkers::LineEntry>::const_iterator,
          std::vector<CheckMarkers::LineEntry>::const_iterator>
CheckMarkers::EntriesAt(int line) const {
    // The comparison looks at the line alone, so the 0 is only a filler and the whole run of that
    // line comes back; with no findings both iterators are equal.
    return std::equal_range(
        m_byLine.begin(), m_byLine.end(), LineEntry{line, 0},
        [](const LineEntry& a, const LineEntry& b) { return a.first < b.first; });
}

// One error outranks any number of warnings, so the search ends at the first; a finding of any
// other kind counts as a warning.
CheckMarkers::Kind CheckMarkers::KindAt(int line) const {
    const auto [first, last] = EntriesAt(line);
    Kind kind = Kind::None;
    for (auto entry = first; entry != last; ++entry) {
        if (m_diagnostics[entry->second].kind == DiagnosticKind::Error)
            return Kind::Error;
        kind = Kind::Warning;
    }
    return kind;
}

// The formatted findings are joined as they come, with no separator added, and only one line feed
// at the very end is removed.
QString CheckMarkers::TextAt(int line) const {
    const auto [first, last] = EntriesAt(line);
    QString text;
    for (auto entry = first; entry != last; ++entry)
        text += FromScriptBytes(FormatDiagnostic(m_diagnostics[entry->second]));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// Unlike TextAt, this strips the line feed from each finding, so that the code can follow on the
// same line; join then puts the breaks back.
QString CheckMarkers::ToolTipAt(int line) const {
    const auto [first, last] = EntriesAt(line);
    QStringList findings;
    for (auto entry = first; entry != last; ++entry) {
        const Diagnostic& diagnostic = m_diagnostics[entry->second];
        QString finding = FromScriptBytes(FormatDiagnostic(diagnostic));
        if (finding.endsWith(QLatin1Char('\n')))
            finding.chop(1);
        if (!diagnostic.code.empty())
            finding += QStringLiteral("  [%1]").arg(QLatin1String(diagnostic.code));
        findings << finding;
    }
    return findings.join(QLatin1Char('\n'));
}

// Two passes put the codes of errors first, each code once. A warning A, an error B and another
// warning A give B, A.
QStringList CheckMarkers::CodesAt(int line) const {
    const auto [first, last] = EntriesAt(line);
    QStringList codes;
    for (const DiagnosticKind kind : {DiagnosticKind::Error, DiagnosticKind::Warning}) {
        for (auto entry = first; entry != last; ++entry) {
            const Diagnostic& diagnostic = m_diagnostics[entry->second];
            const QString code = QLatin1String(diagnostic.code);
            if (diagnostic.kind == kind && !code.isEmpty() && !codes.contains(code))
                codes << code;
        }
    }
    return codes;
}

std::span<const CheckMarkers::TokenRange> CheckMarkers::ErrorTokensBetween(int first,
                                                                           int last) const {
    const auto startsBefore = [](const TokenRange& token, int line) {
        return token.begin.line < line;
    };
    const auto from =
        std::lower_bound(m_errorTokens.begin(), m_errorTokens.end(), first, startsBefore);
    const auto to = std::lower_bound(from, m_errorTokens.end(), last + 1, startsBefore);
    // The span points into m_errorTokens, so it must not outlive this object. A token that starts
    // before `first` is left out even if it ends inside the range.
    return {from, to};
}

std::vector<int> CheckMarkers::LinesBetween(int first, int last) const {
    std::vector<int> lines;
    auto entry =
        std::lower_bound(m_byLine.begin(), m_byLine.end(), LineEntry{first, 0},
                         [](const LineEntry& a, const LineEntry& b) { return a.first < b.first; });
    // Entries of one line are neighbours, so comparing with the last line added is enough: entries
    // on 3, 3 and 7, asked for 1 to 5, give 3 once.
    for (; entry != m_byLine.end() && entry->first <= last; ++entry)
        if (lines.empty() || lines.back() != entry->first)
            lines.push_back(entry->first);
    return lines;
}
