#include "editor/CheckMarkers.h"

#include "scripttext/ScriptText.h"

#include <algorithm>

namespace {

// Lines end at LF only, as the checker counts them.
CheckMarkers::Place PlaceOf(std::string_view script, std::size_t offset) {
    const std::string_view before = script.substr(0, offset);
    const std::size_t lineFeed = before.rfind('\n');
    const std::size_t lineStart = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    return {1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
            offset - lineStart};
}

} // namespace

CheckMarkers::CheckMarkers(std::vector<Diagnostic> diagnostics, std::string_view script)
    : m_diagnostics(std::move(diagnostics)) {
    m_byLine.reserve(m_diagnostics.size());
    for (std::size_t i = 0; i < m_diagnostics.size(); ++i)
        m_byLine.emplace_back(m_diagnostics[i].line, static_cast<std::uint32_t>(i));
    std::stable_sort(m_byLine.begin(), m_byLine.end(),
                     [](const LineEntry& a, const LineEntry& b) { return a.first < b.first; });

    // The error, when there is one, comes last.
    if (m_diagnostics.empty() || m_diagnostics.back().kind != DiagnosticKind::Error)
        return;
    const Diagnostic& error = m_diagnostics.back();
    if (!error.HasToken() || error.tokenEnd > script.size() || error.tokenEnd <= error.tokenBegin)
        return;
    m_errorBegin = PlaceOf(script, error.tokenBegin);
    m_errorEnd = PlaceOf(script, error.tokenEnd);
    m_hasErrorToken = true;
}

std::pair<std::vector<CheckMarkers::LineEntry>::const_iterator,
          std::vector<CheckMarkers::LineEntry>::const_iterator>
CheckMarkers::EntriesAt(int line) const {
    return std::equal_range(
        m_byLine.begin(), m_byLine.end(), LineEntry{line, 0},
        [](const LineEntry& a, const LineEntry& b) { return a.first < b.first; });
}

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

QString CheckMarkers::TextAt(int line) const {
    const auto [first, last] = EntriesAt(line);
    QString text;
    for (auto entry = first; entry != last; ++entry)
        text += FromScriptBytes(FormatDiagnostic(m_diagnostics[entry->second]));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool CheckMarkers::ErrorToken(Place* begin, Place* end) const {
    if (!m_hasErrorToken)
        return false;
    *begin = m_errorBegin;
    *end = m_errorEnd;
    return true;
}

std::vector<int> CheckMarkers::LinesBetween(int first, int last) const {
    std::vector<int> lines;
    auto entry =
        std::lower_bound(m_byLine.begin(), m_byLine.end(), LineEntry{first, 0},
                         [](const LineEntry& a, const LineEntry& b) { return a.first < b.first; });
    for (; entry != m_byLine.end() && entry->first <= last; ++entry)
        if (lines.empty() || lines.back() != entry->first)
            lines.push_back(entry->first);
    return lines;
}
