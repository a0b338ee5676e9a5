#include "lsp/ProtocolJson.h"

#include <algorithm>

nlohmann::json PositionJson(Utf16Position position) {
    return {{"line", position.line}, {"character", position.character}};
}

nlohmann::json RangeJson(Utf16Position start, Utf16Position end) {
    return {{"start", PositionJson(start)}, {"end", PositionJson(end)}};
}

nlohmann::json ByteRangeJson(const LineIndex& index, std::size_t begin, std::size_t end) {
    return RangeJson(index.PositionOf(begin), index.PositionOf(end));
}

nlohmann::json LineRangeJson(const LineIndex& index, int line) {
    line = std::clamp(line, 0, index.LineCount() - 1);
    return RangeJson({line, 0}, {line, index.LineLength(line)});
}

Utf16Position ReadPosition(const nlohmann::json& position) {
    return {position.at("line").get<int>(), position.at("character").get<int>()};
}
