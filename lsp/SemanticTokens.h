#pragma once

#include "lsp/TextSnapshot.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The token types the server announces, in the order of TokenClass.
nlohmann::json SemanticTokensLegend();

// The protocol's relative encoding of the script's token classes: five numbers per token.
std::vector<std::uint32_t> EncodeSemanticTokens(const TextSnapshot& text);

// The last tokens sent for each document, so that the next request can be answered with
// the difference alone.
class SemanticTokensResults {
public:
    // SemanticTokens: every token of `text`, under a new result id.
    nlohmann::json Full(const std::string& uri, const TextSnapshot& text);
    // SemanticTokensDelta against the result `previousId`, or SemanticTokens when that is
    // not the last result sent for the document.
    nlohmann::json Delta(const std::string& uri, const TextSnapshot& text,
                         const std::string& previousId);
    void Forget(const std::string& uri) { m_last.erase(uri); }

private:
    struct Sent {
        std::string id;
        std::vector<std::uint32_t> data;
    };
    std::string Remember(const std::string& uri, std::vector<std::uint32_t> data);

    std::unordered_map<std::string, Sent> m_last;
    std::uint64_t m_nextId = 1;
};
