#pragma once

#include <string_view>

// The pieces every inserted statement is made of. The blank templates and both wizards
// build their texts from these, so a statement typed through a wizard always has the same
// layout as the matching blank template.
namespace fragment {

// $DefEnt headers
inline constexpr std::string_view EntityHead = "$DefEnt [ \"";
inline constexpr std::string_view NameSeparator = "\" : \"";
inline constexpr std::string_view BetweenHeaderBrackets = "\" ] : [ \"";
inline constexpr std::string_view ClassMarker = "\" : NULL : @VIRTUAL ] : [";
// Directly after ClassMarker it closes the bracket as the single token "[]": no base class.
inline constexpr std::string_view ClassWithoutBase = "] : [ \"";
// Opens the quoted base class of a class header; BetweenHeaderBrackets closes it.
inline constexpr std::string_view ClassBaseOpen = " \"";
inline constexpr std::string_view EmptyBody = "\" ]\n{\n}";
inline constexpr std::string_view DefaultClassPrefix = "base_";

// $DefGlobal and $DefNames
inline constexpr std::string_view GlobalHead = "$DefGlobal [ \"";
inline constexpr std::string_view GlobalBody = "\" ]\n{\n"
                                               "\tdef_solid\t: \"\"\n"
                                               "\tdef_point\t: \"\"\n"
                                               "\tpalette\t\t: \"\"\n"
                                               "\tdef_gft\t\t: \"\"\n"
                                               "\tdef_pakdir\t: \"\"\n"
                                               "\tdef_etn\t: \"\"\n"
                                               "\tdef_etk\t: \"\"\n"
                                               "}";
inline constexpr std::string_view NamesHead = "$DefNames [ \"";
inline constexpr std::string_view NamesTail = "\" ]";

// Body statements
inline constexpr std::string_view AttributeHead = "\tdef_att : \"";
inline constexpr std::string_view KeyHead = "\tdef_key : ";
inline constexpr std::string_view KeyTypeEnd = " : \"";
inline constexpr std::string_view ClosingQuote = "\"";
inline constexpr std::string_view FlagsHead = "\t$DefFlags [ \"";
inline constexpr std::string_view OptionsHead = "\t$DefOptions [ \"";
inline constexpr std::string_view FlagBlockOpen = "\" ]\n\t{\n";
inline constexpr std::string_view FlagEntryHead = "\t\tdef_flg : \"\" : ";
inline constexpr std::string_view FlagEntryTail = " : false";
inline constexpr std::string_view LineFeed = "\n";
inline constexpr std::string_view FlagBlockClose = "\t}";

} // namespace fragment
