#pragma once

#include <string>
#include <string_view>

// The texts that tell the outcome of a verification, shared by the editor's report and the
// command-line verifier so that both say exactly the same.
namespace report {

inline constexpr std::string_view EmptyScript = "The script is empty.";
inline constexpr std::string_view ClassCountLabel = "Base Class Entities :";
inline constexpr std::string_view EntityCountLabel = "Entities :";
inline constexpr std::string_view SymbolCountLabel = "Symbols parsed :";

// "Verification of the GAME script was successful!"; an empty game leaves two blanks.
inline std::string SuccessMessage(std::string_view game) {
    std::string text = "Verification of the ";
    text += game;
    text += " script was successful!";
    return text;
}

} // namespace report
