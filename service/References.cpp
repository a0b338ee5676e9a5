#include "service/References.h"

#include "service/FailingStatements.h"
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

// A script that fails: the uses that its tree up to the first failing statement records, and
// every statement from that one on that names the definition, which then leads to it as well
// (the tree resolves a name as it stands at the first failure): those the check that goes on
// read whole, and the failing ones, each read around its error. Only the statements around the
// errors are read, not the whole outline.
std::optional<std::vector<ByteSpan>> UsesInAFailingScript(const CheckedScript& script,
                                                          const DefinitionNode& definition) {
    const StatementPlaces* before = script.Places();
    const StatementPlaces* after = script.Findings().places.get();
    const auto failing = FailingStatements(script);
    if (!before || !after || !failing || failing->empty())
        return std::nullopt;
    std::vector<ByteSpan> uses = UsesFromPlaces(script, *before, definition);
    const std::string_view name = definition.m_strName;
    if (script.Tree().FindDefinition(name) != &definition)
        return uses;
    const std::size_t firstFailure = failing->front().extent.begin;
    for (const auto* list : {&after->recorded, &after->refused})
        for (const StatementPlace& place : *list)
            if (place.statement >= firstFailure &&
                place.baseClass.begin != std::string_view::npos &&
                Unquoted(script.Text(), place.baseClass) == name)
                uses.push_back(SpanOf(place.baseClass));
    for (const StatementOutline& statement : *failing)
        if (statement.baseClass.Found() && statement.baseClassText == name)
            uses.push_back(statement.baseClass);
    std::sort(uses.begin(), uses.end(),
              [](const ByteSpan& a, const ByteSpan& b) { return a.begin < b.begin; });
    uses.erase(std::unique(uses.begin(), uses.end(),
                           [](const ByteSpan& a, const ByteSpan& b) { return a.begin == b.begin; }),
               uses.end());
    return uses;
}

} // namespace

DefinitionReferences ReferencesOf(const CheckedScript& script, const DefinitionNode& definition) {
    DefinitionReferences references{&definition, {}, {}};
    if (const StatementOutline* own = script.StatementOf(&definition))
        references.declaration = own->keyName;
    if (const StatementPlaces* places = script.EveryPlace())
        references.uses = UsesFromPlaces(script, *places, definition);
    else if (auto uses = UsesInAFailingScript(script, definition))
        references.uses = std::move(*uses);
    else
        references.uses = UsesFromOutline(script, definition);
    return references;
}

std::optional<DefinitionReferences> ReferencesAt(const CheckedScript& script, std::size_t offset) {
    const NameAtCursor name = NameAt(script, offset);
    if (!name.definition)
        return std::nullopt;
    return ReferencesOf(script, *name.definition);
}
