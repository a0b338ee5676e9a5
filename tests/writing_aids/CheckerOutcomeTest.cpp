// What the real checker says about the inserted texts, in the places a user puts them.
#include "tests/language/ParseHarness.h"
#include "texts/StatementTemplates.h"
#include "texts/WizardTexts.h"

#include <gtest/gtest.h>

namespace {

// The console text is compared whole, so an empty string demands silence. It is independent of the
// result: an accepted script can still have a warning.
struct OutcomeCase {
    const char* name;
    std::string script;
    bool accepted;
    std::string console;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

// A base class on lines 1-3 whose body (from line 3) holds `statement`.
std::string InEntityBody(const std::string& statement) {
    return "$DefEnt [ \"base_item\" : NULL : @VIRTUAL ] : [] : [ QUAKE2_MAP ]\n{\n" + statement +
           "\n}\n";
}

// A flag block in an entity body whose entries start on line 5.
std::string InFlagBlock(const std::string& entry) {
    return InEntityBody("\t$DefFlags [ \"spawnflags\" : \"Flags\" ]\n\t{\n" + entry + "\n\t}");
}

const std::string kBaseItem = InEntityBody("");

// The meaning of the values depends on the item: key, name, base class and game for item 0, but
// name, base class and game for item 1. The added line end lets items be joined into one script.
std::string EntityItem(int item, std::array<std::string, 4> values) {
    return EntityWizardResult(item, values) + "\n";
}

std::string ModifierItem(int item, std::array<std::string, 4> values) {
    return InEntityBody(ModifierWizardResult(item, values));
}

class CheckerOutcome : public testing::TestWithParam<OutcomeCase> {};

// Both checks always run, so a wrong result is reported together with the console text that
// explains it.
TEST_P(CheckerOutcome, ResultAndConsole) {
    const ParseRun run = RunParse(GetParam().script);
    EXPECT_EQ(run.accepted, GetParam().accepted);
    EXPECT_EQ(run.console, GetParam().console);
}

// These become parts of test names, so they must be unique within a table and hold only letters,
// digits and underscores.
std::string CaseName(const testing::TestParamInfo<OutcomeCase>& info) {
    return info.param.name;
}

// Blank templates are mostly meant to be filled in, so many rows expect a refusal, and the line
// shows where the checker stops. The blank class differs by its surroundings: as the first
// definition it names an unknown "base_" and gets a warning, while under a defined "base_item" it
// passes silently.
const OutcomeCase kTemplates[] = {
    {"BlankAttribute", InEntityBody(BlankAttribute()), false, Err(" - Unsupported attribute", 3)},
    {"BlankKey", InEntityBody(BlankKey()), false, Err("Unrecognized key type.", 3)},
    {"BlankFlags", InEntityBody(BlankFlags()), false, Err("Missing 'KEY-NAME'", 3)},
    {"BlankOptions", InEntityBody(BlankOptions()), false, Err("Missing 'KEY-NAME'", 3)},
    {"BlankFlagOptionInFlagBlock", InFlagBlock(BlankFlagOption()), false,
     Err("Missing 'FLAG-NAME'", 5)},
    {"BlankEntity", BlankEntity("QUAKE2_MAP", "") + "\n", false, Err("Missing 'KEY-NAME'", 1)},
    {"BlankClassAsFirstDefinition", BlankClass("", "") + "\n", true,
     Warn("\"base_\" - Base class was not previously defined", 1)},
    {"BlankClassUnderDefinedBase", kBaseItem + BlankClass("QUAKE2_MAP", "base_item") + "\n", true,
     ""},
    {"BlankGlobal", BlankGlobal("QUAKE2_MAP") + "\n", false, Err("No default solid defined", 3)},
    {"BlankGlobalWithoutGame", BlankGlobal("") + "\n", false, Err("No game name defined", 1)},
    {"BlankName", BlankName("QUAKE2_MAP") + "\n", true, ""},
    {"BlankNameWithoutGame", BlankName("") + "\n", false, Err("No game name(s) specified", 1)},
};
INSTANTIATE_TEST_SUITE_P(Templates, CheckerOutcome, testing::ValuesIn(kTemplates), CaseName);

// In EntityWithEmptyKey the base class is not defined either, yet the missing key is the only
// message expected. The accepted entity and class rows have no $DefNames before them and still
// expect an empty console, so the checker does not ask for one.
const OutcomeCase kEntityWizard[] = {
    {"EntityAfterItsClass",
     kBaseItem + EntityItem(0, {"item_health", "Health", "base_item", "QUAKE2_MAP"}), true, ""},
    {"EntityWithEmptyKey", EntityItem(0, {"", "Health", "base_item", "QUAKE2_MAP"}), false,
     Err("Missing 'KEY-NAME'", 1)},
    {"EntityWithEmptyBaseClass", EntityItem(0, {"item_health", "Health", "", "QUAKE2_MAP"}), false,
     Err("Missing 'BASE-CLASS'", 1)},
    {"ClassWithoutBase", EntityItem(1, {"base_item", "", "QUAKE2_MAP", ""}), true, ""},
    {"ClassAfterItsBase", kBaseItem + EntityItem(1, {"base_weapon", "base_item", "Q2", ""}), true,
     ""},
    {"Global", EntityItem(2, {"QUAKE2_MAP", "", "", ""}), false,
     Err("No default solid defined", 3)},
    {"Name", EntityItem(3, {"QUAKE2_MAP", "", "", ""}), true, ""},
};
INSTANTIATE_TEST_SUITE_P(EntityWizard, CheckerOutcome, testing::ValuesIn(kEntityWizard), CaseName);

const OutcomeCase kModifierWizard[] = {
    {"Attribute", ModifierItem(0, {"size", "32", "", ""}), true, ""},
    {"Key", ModifierItem(1, {"string", "message", "Level name", ""}), true, ""},
    {"KeyWithoutType", ModifierItem(1, {"", "message", "Level name", ""}), false,
     Err("Unrecognized key type.", 3)},
    {"Flags", ModifierItem(2, {"spawnflags", "Flags", "3", ""}), false,
     Err("Missing 'FLAG-NAME'", 5)},
    {"Options", ModifierItem(3, {"sounds", "CD track", "3", ""}), false,
     Err("Missing 'FLAG-NAME'", 5)},
    {"FlagsWithCountZero", ModifierItem(2, {"spawnflags", "Flags", "0", ""}), false,
     Err("No legal flags/options found", 5)},
    {"OptionsWithUnreadableCount", ModifierItem(3, {"sounds", "CD track", "x", ""}), false,
     Err("No legal flags/options found", 5)},
};
INSTANTIATE_TEST_SUITE_P(ModifierWizard, CheckerOutcome, testing::ValuesIn(kModifierWizard),
                         CaseName);

TEST(CheckerRecords, WizardTextsDefineWhatTheyName) {
    // The order matters: the class comes before the entity that names it as its base, as a base
    // that is not yet defined brings a warning.
    const ParseRun run =
        RunParse(EntityItem(3, {"QUAKE2_MAP", "", "", ""}) +
                 EntityItem(1, {"base_item", "", "QUAKE2_MAP", ""}) +
                 EntityItem(0, {"item_health", "Health", "base_item", "QUAKE2_MAP"}));
    // The records below are worth comparing only after an accepted parse, so a refusal stops here
    // and shows the console.
    ASSERT_TRUE(run.accepted) << run.console;
    EXPECT_EQ(run.game, "QUAKE2_MAP");
    // Class and entity are both written with $DefEnt but counted apart, so each count is 1 and not
    // 2.
    EXPECT_EQ(run.classes, 1);
    EXPECT_EQ(run.entities, 1);
}

} // namespace
