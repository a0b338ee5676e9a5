/*
 * Builds each statement by gluing fixed fragments around the caller's slot texts, left to right as
 * they stand in the script. Join does the gluing, so the functions differ in which fragments they
 * interleave. FlagBlock also loops, adding one FlagEntry line per numbered value between its head
 * and its closing brace. No state is kept between calls.
 */
#include "texts/Statements.h"

#include "texts/StatementFragments.h"

#include <initializer_list>

namespace {

// The views are read before the call returns, so a piece may point into a temporary, as FlagBlock
// does with FlagEntry's result.
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces)
        text += piece;
    return text;
}

// Flags are single bits and options plain ordinals: index 3 gives 8 for a flag and 3 for an
// option.
int FlagValue(FlagBlockKind kind, int index) {
    return kind == FlagBlockKind::Flags ? 1 << index : index;
}

} // namespace

std::string EntityStatement(std::string_view keyName, std::string_view smartName,
                            std::string_view baseClass, std::string_view game) {
    return Join({fragment::EntityHead, keyName, fragment::NameSeparator, smartName,
                 fragment::BetweenHeaderBrackets, baseClass, fragment::BetweenHeaderBrackets, game,
                 fragment::EmptyBody});
}

std::string ClassStatement(std::string_view name, std::string_view baseClass,
                           std::string_view game) {
    // With game "g", class "base_x" without a base gives `$DefEnt [ "base_x" : NULL : @VIRTUAL ] :
    // [] : [ "g" ]`. Sending an empty base through the other branch would write a quoted empty
    // name, `[ "" ]`, instead.
    if (baseClass.empty())
        return Join({fragment::EntityHead, name, fragment::ClassMarker, fragment::ClassWithoutBase,
                     game, fragment::EmptyBody});
    return Join({fragment::EntityHead, name, fragment::ClassMarker, fragment::ClassBaseOpen,
                 baseClass, fragment::BetweenHeaderBrackets, game, fragment::EmptyBody});
}

std::string GlobalStatement(std::string_view game) {
    return Join({fragment::GlobalHead, game, fragment::GlobalBody});
}

std::string NamesStatement(std::string_view game) {
    return Join({fragment::NamesHead, game, fragment::NamesTail});
}

std::string AttributeStatement(std::string_view name, std::string_view value) {
    return Join(
        {fragment::AttributeHead, name, fragment::NameSeparator, value, fragment::ClosingQuote});
}

std::string KeyStatement(std::string_view type, std::string_view name, std::string_view smartName,
                         std::string_view value) {
    return Join({fragment::KeyHead, type, fragment::KeyTypeEnd, name, fragment::NameSeparator,
                 smartName, fragment::NameSeparator, value, fragment::ClosingQuote});
}

std::string FlagEntry(std::string_view value) {
    return Join({fragment::FlagEntryHead, value, fragment::FlagEntryTail});
}

std::string FlagBlock(FlagBlockKind kind, std::string_view name, std::string_view smartName,
                      int count) {
    const std::string_view head =
        kind == FlagBlockKind::Flags ? fragment::FlagsHead : fragment::OptionsHead;
    std::string text =
        Join({head, name, fragment::NameSeparator, smartName, fragment::FlagBlockOpen});
    // The line feed is added here because FlagEntry returns a bare line. A count of 0 leaves just
    // the braces.
    for (int i = 0; i < count; ++i)
        text += Join({FlagEntry(std::to_string(FlagValue(kind, i))), fragment::LineFeed});
    text += fragment::FlagBlockClose;
    return text;
}
