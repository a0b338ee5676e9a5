#include "service/References.h"

#include "service/Navigation.h"

#include <algorithm>

namespace {

ByteSpan SpanOf(const TokenSpan& token) {
    return {token.begin, token.end};
}

// The bytes between the quotes of a quoted token.
std::string_view Unquoted(std::string_view text, const TokenSpan& token) {
    return text.substr(token.begin + 1, token.end - token.begin - 2);
}

// Every statement the script holds read whole: the recorded ones that name `definition` are
// hung under it; a refused one leads where its base-class name leads now.
std::vector<ByteSpan> UsesFromPlaces(const CheckedScript& script, const StatementPlaces& places,
                                     const DefinitionNode& definition) {
    std::vector<ByteSpan> uses;
    for (const DefinitionNode* child = definition.FirstChild(); child; child = child->NextSibling())
        if (const StatementPlace* place = script.PlaceOf(child))
            uses.push_back(SpanOf(place->baseClass));
    const std::string_view name = definition.m_strName;
    for (const StatementPlace& place : places.refused) {
        if (place.baseClass.begin == std::string_view::npos ||
            Unquoted(script.Text(), place.baseClass) != name)
            continue;
        if (script.Tree().FindDefinition(name) == &definition)
            uses.push_back(SpanOf(place.baseClass));
    }
    std::sort(uses.begin(), uses.end(),
              [](const ByteSpan& a, const ByteSpan& b) { return a.begin < b.begin; });
    return uses;
}

// Any statement of the outline, whatever the check made of it, that names `definition`.
std::vector<ByteSpan> UsesFromOutline(const CheckedScript& script,
                                      const DefinitionNode& definition) {
    std::vector<ByteSpan> uses;
    for (const StatementOutline& statement : script.Outline().statements) {
        // Only a statement that names this definition's name can lead to it.
        if (statement.baseClass.Found() && statement.baseClassText == definition.m_strName &&
            script.BaseOf(statement) == &definition)
            uses.push_back(statement.baseClass);
    }
    return uses;
}

} // namespace

DefinitionReferences ReferencesOf(const CheckedScript& script, const DefinitionNode& definition) {
    DefinitionReferences references{&definition, {}, {}};
    if (const StatementOutline* own = script.StatementOf(&definition))
        references.declaration = own->keyName;
    const StatementPlaces* places = script.EveryPlace();
    references.uses =
        places ? UsesFromPlaces(script, *places, definition) : UsesFromOutline(script, definition);
    return references;
}

std::optional<DefinitionReferences> ReferencesAt(const CheckedScript& script, std::size_t offset) {
    const NameAtCursor name = NameAt(script, offset);
    if (!name.definition)
        return std::nullopt;
    return ReferencesOf(script, *name.definition);
}
