/*
 * Feeds tokens in text order to one reader, then takes its outline.
 */
#include "language/ScriptOutline.h"

#include "language/ScriptTokens.h"
#include "language/StructureReader.h"

// `text` must outlive the result, whose names point into it.
ScriptOutline ReadOutline(std::string_view text) {
    ScriptTokens tokens(text);
    StructureReader reader;
    while (const auto token = tokens.Next())
        reader.Feed(*token);
    return reader.TakeOutline();
}
