// Sizes where the tree's structures change shape: more entries than any table held before it
// grew, with no room reserved ahead, and scripts whose start looks nothing like the rest.
#include "generator/ScaleScript.h"
#include "tests/language/ParseHarness.h"
#include "tests/language/ReferenceTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// More than 2^18: past the sizes where a table has to double again and again.
constexpr int kEntries = 300'000;

class CountingWarnings : public WarningSink {
public:
    void ReportWarning(msg::Id, std::string message, int, std::string_view) override {
        ++count;
        last = std::move(message);
    }
    int count = 0;
    std::string last;
};

struct ManyChildren {
    const char* name;
    const char* parent; // empty: at the top level
    bool entities;
};

class TreeAtScale : public testing::TestWithParam<ManyChildren> {
protected:
    bool Add(int i) {
        const std::string name = "n" + std::to_string(i);
        const std::string smartName = GetParam().entities ? "S" + std::to_string(i) : "";
        return tree.AddDefinition(name, smartName, GetParam().parent, "G", i + 2);
    }

    CountingWarnings warnings;
    DefinitionTree tree{&warnings};
};

// Every index (names, names under a parent, smart names under a parent) takes each entry,
// finds it again, and refuses a repeat: the sibling index of classes and of entities and the
// name index all pass the sizes where they double.
TEST_P(TreeAtScale, EveryEntryIsTakenFoundAndRepeatsRefused) {
    const std::string_view parent = GetParam().parent;
    if (!parent.empty()) {
        ASSERT_TRUE(tree.AddDefinition(parent, {}, {}, "G", 1));
    }
    for (int i = 0; i < kEntries; ++i)
        ASSERT_TRUE(Add(i)) << i;
    EXPECT_EQ(warnings.count, 0) << warnings.last;
    EXPECT_EQ(GetParam().entities ? tree.GetEntityCount() : tree.GetClassCount() - !parent.empty(),
              kEntries);

    for (const int repeated : {0, 4, 5, kEntries / 2, kEntries - 1}) {
        EXPECT_FALSE(Add(repeated)) << repeated;
        const std::string name = "n" + std::to_string(repeated);
        const DefinitionNode* found = tree.FindDefinition(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->m_nLine, repeated + 2);
        EXPECT_EQ(found, DefinitionTree::FindDefinitionFrom(tree.Root().FirstChild(), name));
    }
    EXPECT_EQ(warnings.count, 5);
    EXPECT_EQ(tree.FindDefinition("missing"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeAtScale,
                         testing::Values(ManyChildren{"ClassesAtTheTopLevel", "", false},
                                         ManyChildren{"ClassesUnderOneClass", "base", false},
                                         ManyChildren{"EntitiesUnderOneClass", "base", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ScriptAtScale : public testing::TestWithParam<ScaleShape> {};

// Each shape verifies with all its definitions, read whole and read through a window, however
// little of it the start of the script lets anyone guess.
TEST_P(ScriptAtScale, VerifiesWithEveryDefinition) {
    const ScaleScript script = GenerateScaleScript(GetParam(), kEntries);
    const CheckResult whole = CheckScript(script.text);
    EXPECT_TRUE(whole.accepted) << ConsoleText(whole.diagnostics);
    EXPECT_TRUE(whole.diagnostics.empty()) << ConsoleText(whole.diagnostics);
    EXPECT_EQ(whole.ClassCount(), script.classes);
    EXPECT_EQ(whole.EntityCount(), script.entities);
    EXPECT_EQ(whole.gameName, "G");

    const CheckResult windowed = CheckInPieces(script.text, std::size_t{64} << 10, {});
    EXPECT_EQ(ConsoleText(windowed.diagnostics), ConsoleText(whole.diagnostics));
    EXPECT_EQ(windowed.symbolCount, whole.symbolCount);
    EXPECT_EQ(Outline(*windowed.tree), Outline(*whole.tree));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScriptAtScale, testing::ValuesIn(kScaleShapes),
                         [](const auto& info) {
                             std::string name(ScaleShapeName(info.param));
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
