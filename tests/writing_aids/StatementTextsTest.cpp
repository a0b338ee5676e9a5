/*
 * Compares generated definition statements character by character with the expected text, tabs and
 * line breaks included. Three tables feed the same parameterized test: blank templates, entity
 * wizard results and modifier wizard results. Each row holds a function that builds the text,
 * which runs only when its test does. A separate test covers LeadingInteger, the conversion that
 * turns leading digits into a number.
 */
#include "texts/StatementTemplates.h"
#include "texts/WizardTexts.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

struct TextCase {
    const char* name;
    // Accepts a plain function such as BlankKey as it is; builders that take arguments are wrapped
    // in a lambda.
    std::function<std::string()> build;
    std::string expected;
};
// Without this overload GoogleTest would describe a failing case by its raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class StatementText : public testing::TestWithParam<TextCase> {};

TEST_P(StatementText, IsExact) {
    EXPECT_EQ(GetParam().build(), GetParam().expected);
}

// Names need to be unique only within one table: Attribute occurs in two, and the prefix given at
// instantiation keeps them apart.
std::string CaseName(const testing::TestParamInfo<TextCase>& info) {
    return info.param.name;
}

// Starts with the quote that closes the game name, so an expected text is the opening, the name
// and then this. The blank template and the entity wizard share it and must therefore write
// identical settings.
const char* const kGlobalSettings = "\" ]\n{\n\tdef_solid\t: \"\"\n\tdef_point\t: \"\"\n"
                                    "\tpalette\t\t: \"\"\n\tdef_gft\t\t: \"\"\n"
                                    "\tdef_pakdir\t: \"\"\n\tdef_etn\t: \"\"\n\tdef_etk\t: \"\"\n}";

// The arguments are the game and then the base, but the statement writes the base first. An empty
// base becomes "base_" here, while an empty game stays a pair of quotes. The single entry of a
// blank flag set has the value 1, that of a blank option set 0.
const TextCase kTemplates[] = {
    {"Attribute", BlankAttribute, "\tdef_att : \"\" : \"\""},
    {"Key", BlankKey, "\tdef_key :  : \"\" : \"\" : \"\""},
    {"Flags", BlankFlags, "\t$DefFlags [ \"\" : \"\" ]\n\t{\n\t\tdef_flg : \"\" : 1 : false\n\t}"},
    {"Options", BlankOptions,
     "\t$DefOptions [ \"\" : \"\" ]\n\t{\n\t\tdef_flg : \"\" : 0 : false\n\t}"},
    {"FlagOption", BlankFlagOption, "\t\tdef_flg : \"\" :  : false"},
    {"EntityWithEmptyFields", [] { return BlankEntity("", ""); },
     "$DefEnt [ \"\" : \"\" ] : [ \"base_\" ] : [ \"\" ]\n{\n}"},
    {"EntityWithFields", [] { return BlankEntity("QUAKE2_MAP", "base_light"); },
     "$DefEnt [ \"\" : \"\" ] : [ \"base_light\" ] : [ \"QUAKE2_MAP\" ]\n{\n}"},
    {"ClassWithEmptyFields", [] { return BlankClass("", ""); },
     "$DefEnt [ \"base_\" : NULL : @VIRTUAL ] : [ \"base_\" ] : [ \"\" ]\n{\n}"},
    {"ClassWithFields", [] { return BlankClass("QUAKE2_MAP", "base_light"); },
     "$DefEnt [ \"base_\" : NULL : @VIRTUAL ] : [ \"base_light\" ] : [ \"QUAKE2_MAP\" ]\n{\n}"},
    {"GlobalWithGame", [] { return BlankGlobal("QUAKE2_MAP"); },
     std::string("$DefGlobal [ \"QUAKE2_MAP") + kGlobalSettings},
    {"GlobalWithoutGame", [] { return BlankGlobal(""); },
     std::string("$DefGlobal [ \"") + kGlobalSettings},
    {"NameWithGame", [] { return BlankName("QUAKE2_MAP"); }, "$DefNames [ \"QUAKE2_MAP\" ]"},
    {"NameWithoutGame", [] { return BlankName(""); }, "$DefNames [ \"\" ]"},
};
INSTANTIATE_TEST_SUITE_P(Templates, StatementText, testing::ValuesIn(kTemplates), CaseName);

std::function<std::string()> Entity(int item, std::array<std::string, 4> values) {
    // Captures by value, because the parameters are gone by the time the test calls the function.
    return [=] { return EntityWizardResult(item, values); };
}

// The item decides what each of the four values means. An entity takes its base from the third and
// its game from the fourth, a class from the second and third, and the last two items use only the
// first. An empty base is written as [ "" ] for an entity but as [] for a class. Item numbers
// outside 0 to 3 give an empty text.
const TextCase kEntityWizard[] = {
    {"Entity", Entity(0, {"light", "Light", "base_light", "QUAKE2_MAP"}),
     "$DefEnt [ \"light\" : \"Light\" ] : [ \"base_light\" ] : [ \"QUAKE2_MAP\" ]\n{\n}"},
    {"EntityWithEmptyValues", Entity(0, {"", "", "", ""}),
     "$DefEnt [ \"\" : \"\" ] : [ \"\" ] : [ \"\" ]\n{\n}"},
    {"EntityValueWithQuoteIsNotEscaped", Entity(0, {"a\"b", " s ", "c", "g"}),
     "$DefEnt [ \"a\"b\" : \" s \" ] : [ \"c\" ] : [ \"g\" ]\n{\n}"},
    {"ClassWithBase", Entity(1, {"base_weapon", "base_item", "QUAKE2_MAP", ""}),
     "$DefEnt [ \"base_weapon\" : NULL : @VIRTUAL ] : [ \"base_item\" ] : [ \"QUAKE2_MAP\" "
     "]\n{\n}"},
    {"ClassWithoutBase", Entity(1, {"base_item", "", "QUAKE2_MAP", "unused"}),
     "$DefEnt [ \"base_item\" : NULL : @VIRTUAL ] : [] : [ \"QUAKE2_MAP\" ]\n{\n}"},
    {"Global", Entity(2, {"QUAKE2_MAP", "", "", ""}),
     std::string("$DefGlobal [ \"QUAKE2_MAP") + kGlobalSettings},
    {"Name", Entity(3, {"QUAKE2_MAP", "unused", "", ""}), "$DefNames [ \"QUAKE2_MAP\" ]"},
    {"ItemBeyondTheList", Entity(4, {"a", "b", "c", "d"}), ""},
    {"NoItem", Entity(-1, {"a", "b", "c", "d"}), ""},
};
INSTANTIATE_TEST_SUITE_P(EntityWizard, StatementText, testing::ValuesIn(kEntityWizard), CaseName);

std::function<std::string()> Modifier(int item, std::array<std::string, 4> values) {
    return [=] { return ModifierWizardResult(item, values); };
}

// The header of a flag block with `entries` written out in full after it.
std::string Block(const char* keyword, const std::string& entries) {
    // The closing brace follows the entries directly, so each entry must end with its own line
    // break. With empty entries the block has just its braces.
    return std::string("\t") + keyword + " [ \"spawnflags\" : \"Flags\" ]\n\t{\n" + entries + "\t}";
}

// The values double from 1 to 32768, which is 2 to the power of 15, giving sixteen entries.
const char* const kSixteenFlags = "\t\tdef_flg : \"\" : 1 : false\n"
                                  "\t\tdef_flg : \"\" : 2 : false\n"
                                  "\t\tdef_flg : \"\" : 4 : false\n"
                                  "\t\tdef_flg : \"\" : 8 : false\n"
                                  "\t\tdef_flg : \"\" : 16 : false\n"
                                  "\t\tdef_flg : \"\" : 32 : false\n"
                                  "\t\tdef_flg : \"\" : 64 : false\n"
                                  "\t\tdef_flg : \"\" : 128 : false\n"
                                  "\t\tdef_flg : \"\" : 256 : false\n"
                                  "\t\tdef_flg : \"\" : 512 : false\n"
                                  "\t\tdef_flg : \"\" : 1024 : false\n"
                                  "\t\tdef_flg : \"\" : 2048 : false\n"
                                  "\t\tdef_flg : \"\" : 4096 : false\n"
                                  "\t\tdef_flg : \"\" : 8192 : false\n"
                                  "\t\tdef_flg : \"\" : 16384 : false\n"
                                  "\t\tdef_flg : \"\" : 32768 : false\n";

// Flags take powers of two and options count up from 0, so a count of 3 gives 1, 2, 4 or 0, 1, 2.
// Counts above sixteen are cut to sixteen, even 99999999999, which does not fit in an int. A count
// that is empty, not a number, zero or negative leaves a block without entries.
const TextCase kModifierWizard[] = {
    {"Attribute", Modifier(0, {"size", "32", "", ""}), "\tdef_att : \"size\" : \"32\""},
    {"KeyTypeStandsBare", Modifier(1, {"string", "message", "Level name", ""}),
     "\tdef_key : string : \"message\" : \"Level name\" : \"\""},
    {"ThreeFlags", Modifier(2, {"spawnflags", "Flags", "3", ""}),
     Block("$DefFlags", "\t\tdef_flg : \"\" : 1 : false\n\t\tdef_flg : \"\" : 2 : false\n"
                        "\t\tdef_flg : \"\" : 4 : false\n")},
    {"ThreeOptions", Modifier(3, {"spawnflags", "Flags", "3", ""}),
     Block("$DefOptions", "\t\tdef_flg : \"\" : 0 : false\n\t\tdef_flg : \"\" : 1 : false\n"
                          "\t\tdef_flg : \"\" : 2 : false\n")},
    {"FlagCountCappedAtSixteen", Modifier(2, {"spawnflags", "Flags", "20", ""}),
     Block("$DefFlags", kSixteenFlags)},
    {"FlagCountOfSixteen", Modifier(2, {"spawnflags", "Flags", "16", ""}),
     Block("$DefFlags", kSixteenFlags)},
    {"HugeFlagCount", Modifier(2, {"spawnflags", "Flags", "99999999999", ""}),
     Block("$DefFlags", kSixteenFlags)},
    {"DigitsThenLettersCount", Modifier(3, {"spawnflags", "Flags", "2abc", ""}),
     Block("$DefOptions", "\t\tdef_flg : \"\" : 0 : false\n\t\tdef_flg : \"\" : 1 : false\n")},
    {"EmptyCount", Modifier(2, {"spawnflags", "Flags", "", ""}), Block("$DefFlags", "")},
    {"LettersCount", Modifier(2, {"spawnflags", "Flags", "many", ""}), Block("$DefFlags", "")},
    {"ZeroCount", Modifier(3, {"spawnflags", "Flags", "0", ""}), Block("$DefOptions", "")},
    {"NegativeCount", Modifier(2, {"spawnflags", "Flags", "-3", ""}), Block("$DefFlags", "")},
    {"ItemBeyondTheList", Modifier(4, {"a", "b", "1", "d"}), ""},
};
INSTANTIATE_TEST_SUITE_P(ModifierWizard, StatementText, testing::ValuesIn(kModifierWizard),
                         CaseName);

struct IntegerCase {
    const char* text;
    int expected;
};

TEST(LeadingInteger, ReadsLikeTheCConversion) {
    // Leading white space is skipped and one sign is allowed directly before the digits, so "- 5"
    // and "--1" give 0. Leading zeros do not mean octal: "007" is 7. Values outside the range of
    // int stop at its limits, so 2147483648, one above INT_MAX, gives INT_MAX; the C function atoi
    // makes no such promise.
    const IntegerCase cases[] = {
        {"12abc", 12},
        {"  42", 42},
        {"\t\n\v\f\r7", 7},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"-15", -15},
        {"+8", 8},
        {"- 5", 0},
        {"--1", 0},
        {"007", 7},
        {"1 2", 1},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const IntegerCase& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
