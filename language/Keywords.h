#pragma once

#include <array>
#include <string_view>

// The words and punctuation of the script format. Comparisons are exact and case-sensitive.
namespace kw {

inline constexpr std::string_view DefNames = "$DefNames";
inline constexpr std::string_view DefGlobal = "$DefGlobal";
inline constexpr std::string_view DefEnt = "$DefEnt";
inline constexpr std::string_view DefFlags = "$DefFlags";
inline constexpr std::string_view DefOptions = "$DefOptions";
inline constexpr std::string_view DefAtt = "def_att";
inline constexpr std::string_view DefKey = "def_key";
inline constexpr std::string_view DefFlg = "def_flg";
inline constexpr std::string_view DefLaw = "def_law";
inline constexpr std::string_view DefGft = "def_gft";
inline constexpr std::string_view DefSolid = "def_solid";
inline constexpr std::string_view DefPoint = "def_point";
inline constexpr std::string_view Palette = "palette";
inline constexpr std::string_view DefPakDir = "def_pakdir";
inline constexpr std::string_view DefEtk = "def_etk";
inline constexpr std::string_view DefEtn = "def_etn";

inline constexpr std::string_view OpenBracket = "[";
inline constexpr std::string_view CloseBracket = "]";
inline constexpr std::string_view EmptyBrackets = "[]";
inline constexpr std::string_view Colon = ":";
inline constexpr std::string_view OpenBrace = "{";
inline constexpr std::string_view CloseBrace = "}";
inline constexpr std::string_view EmptyBraces = "{}";

inline constexpr std::string_view Null = "NULL";
inline constexpr std::string_view Virtual = "@VIRTUAL";
inline constexpr std::string_view True = "true";
inline constexpr std::string_view False = "false";

// The keyword groups: where each word may stand. Tools that complete, colour or read the
// structure take them from here.
inline constexpr std::array<std::string_view, 3> StatementKeywords = {DefNames, DefGlobal, DefEnt};
// The $DefGlobal settings that take one value: "setting : value".
inline constexpr std::array<std::string_view, 6> GlobalSettings = {DefSolid,  DefPoint, Palette,
                                                                   DefPakDir, DefEtk,   DefEtn};
// What may start an item of a $DefGlobal body, of a $DefEnt body, of a flag block.
inline constexpr std::array<std::string_view, 10> GlobalBodyKeywords = {
    DefSolid, DefPoint, Palette, DefGft, DefPakDir, DefEtn, DefEtk, DefKey, DefFlags, DefOptions};
inline constexpr std::array<std::string_view, 4> EntityBodyKeywords = {DefKey, DefAtt, DefFlags,
                                                                       DefOptions};
inline constexpr std::array<std::string_view, 1> FlagBodyKeywords = {DefFlg};
// Every keyword of a statement body, wherever it may stand: what the editor colours as one.
inline constexpr std::array<std::string_view, 13> BodyKeywords = {
    DefFlags, DefOptions, DefAtt,  DefKey,    DefFlg, DefLaw, DefGft,
    DefSolid, DefPoint,   Palette, DefPakDir, DefEtk, DefEtn};
inline constexpr std::array<std::string_view, 7> Punctuation = {
    OpenBracket, CloseBracket, EmptyBrackets, Colon, OpenBrace, CloseBrace, EmptyBraces};

inline constexpr std::array<std::string_view, 6> GameFileTypes = {
    "QUAKE_MAP", "QUAKE2_MAP", "KINGPIN_MAP", "HEXEN2_MAP", "HALFLIFE_MAP", "QUAKE3_MAP"};
inline constexpr std::array<std::string_view, 5> KeyTypes = {"string", "integer", "color", "colorb",
                                                             "vector"};
inline constexpr std::array<std::string_view, 4> OwnerValues = {"true", "false",
                                                                "@FORCE-DERIVATION", "@FORCE"};
inline constexpr std::string_view AttributeOwner = "owner";
inline constexpr std::string_view AttributeSize = "size";

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    for (std::string_view candidate : words)
        if (word == candidate)
            return true;
    return false;
}

} // namespace kw
