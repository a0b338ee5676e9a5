#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Small scripts that the service tests share, and helpers to point into them.
namespace service_test {

// Three levels of classes with members, and two entities; "base" is named three times.
inline const std::string kChain = "$DefNames [ \"G\" ]\n"
                                  "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ]\n"
                                  "{\n"
                                  "\tdef_key : string : \"model\" : \"Model\" : \"\"\n"
                                  "\tdef_att : owner : true\n"
                                  "}\n"
                                  "$DefEnt [ \"mid\" : NULL : @VIRTUAL ] : [ \"base\" ] : [ G ]\n"
                                  "{\n"
                                  "\tdef_key : string : \"model\" : \"Model\" : \"m.mdl\"\n"
                                  "\t$DefFlags [ \"spawnflags\" : \"Flags\" ]\n"
                                  "\t{\n"
                                  "\t\tdef_flg : \"a\" : 1 : false\n"
                                  "\t}\n"
                                  "}\n"
                                  "$DefEnt [ \"leaf\" : \"Leaf\" ] : [ \"mid\" ] : [ G ] {}\n"
                                  "$DefEnt [ \"other\" : \"Other\" ] : [ \"base\" ] : [ G ] {}\n";

// The same script with CR LF line ends, and with lone CRs (which end no line).
inline std::string WithLineEnds(const std::string& script, std::string_view end) {
    std::string converted;
    for (char byte : script) {
        if (byte == '\n')
            converted += end;
        else
            converted += byte;
    }
    return converted;
}

// The offset of the `nth` (from 0) occurrence of `needle`, plus `into`.
inline std::size_t OffsetOf(std::string_view text, std::string_view needle, int nth = 0,
                            std::size_t into = 0) {
    std::size_t at = text.find(needle);
    for (int skipped = 0; skipped < nth && at != std::string_view::npos; ++skipped)
        at = text.find(needle, at + 1);
    return at == std::string_view::npos ? at : at + into;
}

} // namespace service_test
