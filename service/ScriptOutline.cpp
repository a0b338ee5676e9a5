/*
 * Feeds the tokens of a text one by one to a structure reader and hands back the outline that
 * reader has built once the tokens run out.
 */
#include "service/ScriptOutline.h"

#include "service/ScriptTokens.h"
#include "service/StructureReader.h"

ScriptOutline ReadOutline(std::string_view text) {
    ScriptTokens tokens(text);
    StructureReader reader;
    while (const auto token = tokens.Next())
        reader.Feed(*token);
    return reader.TakeOutline();
}
