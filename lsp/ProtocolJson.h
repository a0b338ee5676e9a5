#pragma once

#include "lsp/LineIndex.h"

#include <nlohmann/json.hpp>

#include <cstddef>

// The protocol's Position and Range objects.
nlohmann::json PositionJson(Utf16Position position);
nlohmann::json RangeJson(Utf16Position start, Utf16Position end);
// The range of the bytes [begin, end) of the indexed text.
nlohmann::json ByteRangeJson(const LineIndex& index, std::size_t begin, std::size_t end);
// A whole line, without its line break.
nlohmann::json LineRangeJson(const LineIndex& index, int line);

// Reads a Position; throws nlohmann::json::exception when it is not one.
Utf16Position ReadPosition(const nlohmann::json& position);
