/*
 * Turns a wizard's list row and its four field texts into a finished statement. Each row picks a
 * builder and the fields that builder reads; unused fields are ignored. Flag and option rows pass
 * their third field through FlagCount first, so free text becomes a usable entry count.
 */
#include "texts/WizardTexts.h"

#include "texts/Statements.h"

#include <algorithm>
#include <climits>

namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string EntityWizardResult(int item, const std::array<std::string, 4>& values) {
    switch (item) {
    // These positions must agree with the column order of the labels in the entity wizard.
    case kEntityItem: return EntityStatement(values[0], values[1], values[2], values[3]);
    case kClassItem: return ClassStatement(values[0], values[1], values[2]);
    case kGlobalItem: return GlobalStatement(values[0]);
    case kNameItem: return NamesStatement(values[0]);
    default: return {};
    }
}

std::string ModifierWizardResult(int item, const std::array<std::string, 4>& values) {
    switch (item) {
    case kAttributeItem: return AttributeStatement(values[0], values[1]);
    case kKeyItem: return KeyStatement(values[0], values[1], values[2], values[3]);
    case kFlagsItem:
        return FlagBlock(FlagBlockKind::Flags, values[0], values[1], FlagCount(values[2]));
    case kOptionsItem:
        return FlagBlock(FlagBlockKind::Options, values[0], values[1], FlagCount(values[2]));
    default: return {};
    }
}

int LeadingInteger(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // Accumulating the magnitude in a wider type lets the limit test stay a plain compare.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    // Capping at every digit keeps the magnitude at 2147483648 or less, so the next multiplication
    // by 10 cannot overflow however many digits follow.
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
        magnitude = std::min(limit, magnitude * 10 + (text[pos] - '0'));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// "20x" reads as 20 and gives 16; "-3" and "abc" both give 0.
int FlagCount(std::string_view text) {
    return std::clamp(LeadingInteger(text), 0, kMaxFlagCount);
}
