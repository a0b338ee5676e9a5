#pragma once

#include <string>
#include <string_view>

// The blank skeletons of the Insert Blank Entry and Insert Blank Statement commands. Their
// empty slots are left for the user; a skeleton does not verify until they are filled in.

std::string BlankAttribute();
std::string BlankKey();
std::string BlankFlags();
std::string BlankOptions();
std::string BlankFlagOption();

// `game` and `baseClass` are the tree bar's Game Name and Base Class Name fields; either
// may be empty, and an empty base class is written as the default class-name prefix.
std::string BlankEntity(std::string_view game, std::string_view baseClass);
std::string BlankClass(std::string_view game, std::string_view baseClass);
std::string BlankGlobal(std::string_view game);
std::string BlankName(std::string_view game);
