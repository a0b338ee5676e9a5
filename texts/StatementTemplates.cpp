#include "texts/StatementTemplates.h"

#include "texts/StatementFragments.h"
#include "texts/Statements.h"

namespace {

std::string_view BaseOrDefault(std::string_view baseClass) {
    return baseClass.empty() ? fragment::DefaultClassPrefix : baseClass;
}

} // namespace

std::string BlankAttribute() {
    return AttributeStatement("", "");
}

std::string BlankKey() {
    return KeyStatement("", "", "", "");
}

// A block needs at least one entry; the user copies this one for more.
std::string BlankFlags() {
    return FlagBlock(FlagBlockKind::Flags, "", "", 1);
}

std::string BlankOptions() {
    return FlagBlock(FlagBlockKind::Options, "", "", 1);
}

std::string BlankFlagOption() {
    return FlagEntry("");
}

std::string BlankEntity(std::string_view game, std::string_view baseClass) {
    return EntityStatement("", "", BaseOrDefault(baseClass), game);
}

// Unlike the wizard's class, the skeleton always names a base class, even with the field
// empty: the "[]" form is left for the user to write.
std::string BlankClass(std::string_view game, std::string_view baseClass) {
    return ClassStatement(fragment::DefaultClassPrefix, BaseOrDefault(baseClass), game);
}

std::string BlankGlobal(std::string_view game) {
    return GlobalStatement(game);
}

std::string BlankName(std::string_view game) {
    return NamesStatement(game);
}
