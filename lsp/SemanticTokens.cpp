/*
 * Encodes a script's classified spans as the protocol's flat list of numbers and answers requests
 * with the whole list or with one edit to the list sent before. Both kinds of answer store the new
 * list under a new id, so the next delta is measured from what the client then holds. A delta
 * request with an unknown document or an outdated id gets the full list instead.
 */
#include "lsp/SemanticTokens.h"

#include "service/SemanticTokens.h"

#include <algorithm>

// EncodeSemanticTokens sends a token's class as an index into `tokenTypes`, so the order here and
// in TokenClass must change together.
nlohmann::json SemanticTokensLegend() {
    // Indexed by TokenClass.
    return {{"tokenTypes", {"keyword", "property", "operator", "string", "comment", "variable"}},
            {"tokenModifiers", nlohmann::json::array()}};
}

std::vector<std::uint32_t> EncodeSemanticTokens(const TextSnapshot& text) {
    const LineIndex& index = text.Index();
    std::vector<std::uint32_t> data;
    Utf16Position previous;
    for (const ClassifiedSpan& span : SemanticTokens(text.Text())) {
        const Utf16Range range = index.RangeOf(span.begin, span.begin + span.length);
        const int column = range.start.line == previous.line
                               ? range.start.character - previous.character
                               : range.start.character;
        data.insert(data.end(),
                    {static_cast<std::uint32_t>(range.start.line - previous.line),
                     static_cast<std::uint32_t>(column),
                     static_cast<std::uint32_t>(range.end.character - range.start.character),
                     static_cast<std::uint32_t>(span.tokenClass), 0u});
        previous = range.start;
    }
    return data;
}

std::string SemanticTokensResults::Remember(const std::string& uri,
                                            std::vector<std::uint32_t> data) {
    Sent& sent = m_last[uri];
    // One counter serves all documents, so an id is not reused when a document is forgotten and
    // opened again.
    sent.id = std::to_string(m_nextId++);
    sent.data = std::move(data);
    return sent.id;
}

nlohmann::json SemanticTokensResults::Full(const std::string& uri, const TextSnapshot& text) {
    std::vector<std::uint32_t> data = EncodeSemanticTokens(text);
    nlohmann::json answer = {{"data", data}};
    answer["resultId"] = Remember(uri, std::move(data));
    return answer;
}

// One edit replaces what lies between the longest common head and tail of the two lists.
nlohmann::json SemanticTokensResults::Delta(const std::string& uri, const TextSnapshot& text,
                                            const std::string& previousId) {
    const auto last = m_last.find(uri);
    if (last == m_last.end() || last->second.id != previousId)
        return Full(uri, text);
    std::vector<std::uint32_t> data = EncodeSemanticTokens(text);
    const std::vector<std::uint32_t>& before = last->second.data;
    const std::size_t shorter = std::min(before.size(), data.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == data[head])
        ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head. From [1, 1] to [1, 1, 1] the head is 2 and the tail
    // must stay 0, giving start 2, deleteCount 0 and data [1].
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == data[data.size() - 1 - tail])
        ++tail;
    nlohmann::json edits = nlohmann::json::array();
    if (head != before.size() || head != data.size())
        edits.push_back(
            {{"start", head},
             {"deleteCount", before.size() - head - tail},
             {"data", std::vector<std::uint32_t>(data.begin() + head, data.end() - tail)}});
    nlohmann::json answer = {{"edits", std::move(edits)}};
    // `before` refers to the stored list that Remember overwrites, so the edit has to be built
    // first.
    answer["resultId"] = Remember(uri, std::move(data));
    return answer;
}
