/*
 * Feeds the text's tokens one by one to a structure reader, then takes the finished outline from
 * it.
 */
#include "lsp/ScriptOutline.h"

#include "lsp/ScriptTokens.h"
#include "lsp/StructureReader.h"

ScriptOutline ReadOutline(std::string_view text) {
    ScriptTokens tokens(text);
    StructureReader reader;
    while (const auto token = tokens.Next())
        reader.Feed(*token);
    return reader.TakeOutline();
}
