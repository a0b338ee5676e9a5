#include "service/Rename.h"

#include "service/FailingStatements.h"
#include "service/Navigation.h"
#include "service/References.h"

#include <algorithm>

namespace {

// The bytes between the quotes of a quoted token.
ByteSpan InsideQuotes(ByteSpan token) {
    return {token.begin + 1, token.end - 1};
}

// A quoted name ends at the next quote and a NUL ends the script; a line break or another
// control byte would be taken, but would change the lines that every later message names.
std::string WhyNotAName(std::string_view name) {
    if (name.empty())
        return "A name cannot be empty.";
    if (name.size() > DefinitionTree::kMaxTextLength)
        return "\"" + std::string(name) + "\" is longer than " +
               std::to_string(DefinitionTree::kMaxTextLength) + " bytes.";
    const bool hasForbidden = std::any_of(name.begin(), name.end(), [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return byte == '"' || value < 0x20 || value == 0x7F;
    });
    if (hasForbidden)
        return "A name cannot hold a double quote, a line break or a control character.";
    return {};
}

std::size_t PlacesNaming(std::string_view text, const std::vector<StatementPlace>& places,
                         std::string_view name) {
    return static_cast<std::size_t>(
        std::count_if(places.begin(), places.end(), [text, name](const StatementPlace& place) {
            const TokenSpan key = place.keyName;
            return key.end - key.begin == name.size() + 2 &&
                   text.substr(key.begin + 1, name.size()) == name;
        }));
}

// Statements behind a failing one, and those the check refused, are in no tree, but their
// names still count.
std::size_t StatementsNaming(const CheckedScript& script, std::string_view name) {
    if (const StatementPlaces* places = script.EveryPlace())
        return PlacesNaming(script.Text(), places->recorded, name) +
               PlacesNaming(script.Text(), places->refused, name);
    // A script that fails: the statements the check that goes on read whole, and the failing
    // ones read around their errors.
    const StatementPlaces* places = script.Findings().places.get();
    if (const auto failing = FailingStatements(script); places && failing)
        return PlacesNaming(script.Text(), places->recorded, name) +
               PlacesNaming(script.Text(), places->refused, name) +
               static_cast<std::size_t>(std::count_if(
                   failing->begin(), failing->end(), [name](const StatementOutline& statement) {
                       return statement.keyName.Found() && statement.keyNameText == name;
                   }));
    const auto& statements = script.Outline().statements;
    return static_cast<std::size_t>(
        std::count_if(statements.begin(), statements.end(), [name](const auto& statement) {
            return statement.keyName.Found() && statement.keyNameText == name;
        }));
}

bool IsDefined(const CheckedScript& script, std::string_view name) {
    return script.Tree().FindDefinition(name) || StatementsNaming(script, name) > 0;
}

} // namespace

std::variant<RenameTarget, RenameRefusal> PrepareRename(const CheckedScript& script,
                                                        std::size_t offset) {
    const NameAtCursor name = NameAt(script, offset);
    if (!name.statement)
        return RenameRefusal{"Only the name of a class or an entity can be renamed."};
    if (!name.definition)
        return RenameRefusal{"The check recorded no definition of this name."};
    const ByteSpan inside = InsideQuotes(name.span);
    if (inside.end < inside.begin || script.Text()[name.span.end - 1] != '"')
        return RenameRefusal{"The name's quotes are not closed."};
    return RenameTarget{inside, script.Text().substr(inside.begin, inside.end - inside.begin)};
}

std::variant<std::vector<TextEdit>, RenameRefusal>
Rename(const CheckedScript& script, std::size_t offset, std::string_view newName) {
    const auto target = PrepareRename(script, offset);
    if (const auto* refusal = std::get_if<RenameRefusal>(&target))
        return *refusal;
    if (std::string why = WhyNotAName(newName); !why.empty())
        return RenameRefusal{std::move(why)};
    const std::string_view oldName = std::get<RenameTarget>(target).text;
    if (newName == oldName)
        return std::vector<TextEdit>{};
    // With one statement renamed, the check would take another of the old name that it
    // refused or resolved differently: the script would no longer check the same.
    if (StatementsNaming(script, oldName) > 1)
        return RenameRefusal{"\"" + std::string(oldName) +
                             "\" is defined more than once; rename the other definitions first."};
    if (IsDefined(script, newName))
        return RenameRefusal{"\"" + std::string(newName) + "\" is defined already."};

    const DefinitionReferences references =
        ReferencesOf(script, *NameAt(script, offset).definition);
    std::vector<TextEdit> edits;
    if (references.declaration.Found())
        edits.push_back({InsideQuotes(references.declaration), std::string(newName)});
    for (const ByteSpan& use : references.uses)
        edits.push_back({InsideQuotes(use), std::string(newName)});
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.span.begin < b.span.begin; });
    return edits;
}
