#pragma once

#include <array>
#include <string>
#include <string_view>

// The statements the two wizards write. `item` is the row of the wizard's item list
// (0..3, in list order) and `values` the four parameter fields as typed; an item outside
// 0..3 gives an empty text.

enum EntityWizardItem { kEntityItem = 0, kClassItem, kGlobalItem, kNameItem };
enum ModifierWizardItem { kAttributeItem = 0, kKeyItem, kFlagsItem, kOptionsItem };

inline constexpr int kWizardItemCount = 4;
inline constexpr int kWizardFieldCount = 4;
inline constexpr int kMaxFlagCount = 16;

std::string EntityWizardResult(int item, const std::array<std::string, 4>& values);
std::string ModifierWizardResult(int item, const std::array<std::string, 4>& values);

// The leading decimal integer of `text` as C's string-to-integer conversion reads it:
// leading white space skipped, an optional sign, then digits up to the first other
// character; 0 when there are no digits. Out-of-range values stop at INT_MIN / INT_MAX.
int LeadingInteger(std::string_view text);

// The number of entries a typed flag count gives: its leading integer, clamped to 0..16.
int FlagCount(std::string_view text);
