#pragma once

#include <string>
#include <string_view>

// Whole statements assembled from the shared fragments, with every slot given. The blank
// templates pass their defaults, the wizards what the user typed; nothing is trimmed,
// checked or escaped.

std::string EntityStatement(std::string_view keyName, std::string_view smartName,
                            std::string_view baseClass, std::string_view game);
// An empty base class writes the "[]" token that declares a class without a base.
std::string ClassStatement(std::string_view name, std::string_view baseClass,
                           std::string_view game);
std::string GlobalStatement(std::string_view game);
std::string NamesStatement(std::string_view game);

std::string AttributeStatement(std::string_view name, std::string_view value);
// The key type stands bare; the other three slots are quoted.
std::string KeyStatement(std::string_view type, std::string_view name, std::string_view smartName,
                         std::string_view value);

enum class FlagBlockKind { Flags, Options };
// One entry line with an empty FLAG-NAME; `value` may be empty to leave the slot open.
std::string FlagEntry(std::string_view value);
// `count` entries numbered 1, 2, 4, ... for flags and 0, 1, 2, ... for options. `count`
// must lie in 0..16, the most a flag set can number without overflowing its values' range.
std::string FlagBlock(FlagBlockKind kind, std::string_view name, std::string_view smartName,
                      int count);
