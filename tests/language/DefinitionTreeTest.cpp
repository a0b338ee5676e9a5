#include "tests/language/ParseHarness.h"
#include "tests/language/ReferenceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

class RecordingWarnings : public WarningSink {
public:
    void ReportWarning(msg::Id, std::string message, int line, std::string_view) override {
        text_ += Warn(message, line);
    }
    std::string text_;
};

struct TreeFixture : testing::Test {
    RecordingWarnings warnings;
    DefinitionTree tree{&warnings};

    bool Class(std::string_view name, std::string_view base = {}, int line = 1) {
        return tree.AddDefinition(name, {}, base, "G", line);
    }
    bool Entity(std::string_view name, std::string_view smart, std::string_view base,
                int line = 1) {
        return tree.AddDefinition(name, smart, base, "G", line);
    }
};

} // namespace

TEST_F(TreeFixture, FirstDefinitionWithABaseIsRefusedForGood) {
    EXPECT_FALSE(Entity("e", "E", "base", 4));
    EXPECT_EQ(warnings.text_, Warn("\"base\" - Base class was not previously defined", 4));
    EXPECT_EQ(tree.Root().FirstChild(), nullptr);
    EXPECT_TRUE(Class("base"));
    EXPECT_EQ(TreeText(tree), "[game]  (line 0)\n  [class] base (line 1)\n");
}

TEST_F(TreeFixture, UnknownBaseOnceTheTreeHoldsSomething) {
    Class("a");
    EXPECT_FALSE(Class("b", "nothere", 7));
    EXPECT_EQ(warnings.text_, Warn("\"nothere\" - Previously undefined base class", 7));
}

// A script whose start holds no definition reserves room for none; its first definition must
// still leave the indexes room to find that a name is missing.
TEST_F(TreeFixture, LookupsEndInATreeReservedForNoDefinitions) {
    tree.Reserve(0, 0, 0);
    Class("a");
    EXPECT_EQ(tree.FindDefinition("nothere"), nullptr);
    EXPECT_FALSE(Class("b", "nothere", 3));
    EXPECT_TRUE(Class("b", "a", 4));
}

TEST_F(TreeFixture, DuplicatesAmongSiblingsAreRefusedAndNotCounted) {
    EXPECT_TRUE(Class("a"));
    EXPECT_FALSE(Class("a", {}, 2));
    EXPECT_EQ(tree.GetClassCount(), 1);

    // Entities under one base may share a KEY-NAME, not a smart name.
    EXPECT_TRUE(Entity("e", "One", "a"));
    EXPECT_TRUE(Entity("e", "Two", "a"));
    EXPECT_FALSE(Entity("f", "One", "a", 3));
    EXPECT_EQ(tree.GetEntityCount(), 2);

    // A class is refused when an entity sibling has its name.
    EXPECT_FALSE(Class("e", "a", 4));
    EXPECT_EQ(warnings.text_, Warn("\"a\" - Duplicate base class", 2) +
                                  Warn("\"One\" - Duplicate smart name", 3) +
                                  Warn("\"e\" - Duplicate base class", 4));
}

// Whatever the number of siblings, every earlier sibling's name and smart name count: the
// first few are checked one way, the later ones another.
// The larger families outgrow the first node arrays, so the sibling indexes must still find
// their entries after the nodes have moved.
TEST_F(TreeFixture, DuplicatesAreFoundAmongAnyNumberOfSiblings) {
    for (const int siblings : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 70, 300}) {
        tree.ResetForParse();
        Class("base");
        for (int i = 0; i < siblings; ++i)
            ASSERT_TRUE(Entity("e" + std::to_string(i), "S" + std::to_string(i), "base"));
        for (int i = 0; i < siblings; ++i) {
            EXPECT_FALSE(Entity("x", "S" + std::to_string(i), "base")) << siblings << " " << i;
            EXPECT_FALSE(Class("e" + std::to_string(i), "base")) << siblings << " " << i;
        }
        EXPECT_TRUE(Entity("e0", "fresh", "base")) << siblings; // entities share names
        EXPECT_TRUE(Class("c", "base")) << siblings;
        EXPECT_FALSE(Class("c", "base")) << siblings;
        EXPECT_EQ(tree.GetEntityCount(), siblings + 1);
    }
}

TEST_F(TreeFixture, ShapeOfClassesAndEntities) {
    Class("a");
    Entity("top", "Smart name lost", {}); // no base: a class, smart name dropped
    Entity("e", "E", "a", 2);
    Class("sub", "e", 3); // a class may build on an entity
    EXPECT_EQ(tree.GetClassCount(), 3);
    EXPECT_EQ(tree.GetEntityCount(), 1);
    EXPECT_EQ(TreeText(tree), "[game]  (line 0)\n"
                              "  [class] a (line 1)\n"
                              "    [entity] e \"E\" (line 2)\n"
                              "      [class] sub (line 3)\n"
                              "  [class] top (line 1)\n");
}

TEST_F(TreeFixture, LengthLimitWarnsButKeepsTheWholeText) {
    const std::string ok(32, 'n');
    const std::string tooLong(33, 'x');
    EXPECT_TRUE(Class(ok));
    EXPECT_EQ(warnings.text_, "");
    EXPECT_TRUE(tree.AddDefinition(tooLong, {}, {}, tooLong, 5));
    EXPECT_EQ(warnings.text_, Warn("\"" + tooLong + "\" : Exceeds maximum length", 5) +
                                  Warn("\"" + tooLong + "\" : Exceeds maximum length", 5));
    EXPECT_NE(tree.FindDefinition(tooLong), nullptr);

    warnings.text_.clear();
    EXPECT_TRUE(tree.AddDefinition({}, {}, {}, tooLong, 6)); // game names have no limit
    EXPECT_EQ(warnings.text_, "");
}

// The tree keeps its own copy of every name, its length stored in one byte below 255 and
// in five from there on.
TEST_F(TreeFixture, NamesOfEveryLengthReadBackAfterTheSourceIsGone) {
    const std::size_t lengths[] = {1, 2, 254, 255, 256, 70000};
    for (std::size_t length : lengths) {
        std::string name(length, 'n');
        name.back() = 'z';
        std::string smart = name + "!";
        ASSERT_TRUE(Class(name + "_base"));
        ASSERT_TRUE(Entity(name, smart, name + "_base"));
        name.assign(name.size(), '?'); // the tree must not point into the caller's text
        smart.assign(smart.size(), '?');
    }
    for (std::size_t length : lengths) {
        std::string expected(length, 'n');
        expected.back() = 'z';
        const DefinitionNode* node = tree.FindDefinition(expected);
        ASSERT_NE(node, nullptr) << length;
        EXPECT_EQ(node->m_strName.size(), length);
        EXPECT_EQ(node->m_strName, expected);
        EXPECT_EQ(node->SmartName(), expected + "!");
        EXPECT_TRUE(node->IsEntity());
        EXPECT_EQ(node->Parent()->m_strName, expected + "_base");
    }

    // Names read as strings wherever code written for std::string uses them.
    const DefinitionNode* node = tree.FindDefinition("nz");
    ASSERT_NE(node, nullptr);
    const std::string copy = node->m_strName;
    const std::string_view view = node->SmartName();
    EXPECT_EQ(copy, "nz");
    EXPECT_EQ(view, "nz!");
    EXPECT_EQ("[" + node->m_strName + "]", "[nz]");
    EXPECT_EQ(node->m_strName + node->SmartName(), "nznz!");
    std::string appended = "x";
    appended += node->m_strName;
    EXPECT_EQ(appended, "xnz");
}

TEST_F(TreeFixture, GameNamesAndResets) {
    EXPECT_FALSE(tree.AddDefinition({}, {}, {}, {}, 1));
    EXPECT_FALSE(tree.GameNameRecorded());
    EXPECT_TRUE(tree.AddDefinition({}, {}, {}, "FIRST", 2));
    EXPECT_TRUE(tree.AddDefinition({}, {}, {}, "SECOND", 9));
    EXPECT_EQ(tree.RootGame(), "SECOND");
    EXPECT_EQ(tree.Root().m_nLine, 9);
    EXPECT_TRUE(tree.GameNameRecorded());

    Class("a");
    tree.ClearDefinitions();
    EXPECT_EQ(tree.GetClassCount(), 1); // clearing keeps the counts
    EXPECT_EQ(tree.FindDefinition("a"), nullptr);
    EXPECT_TRUE(Class("a")); // the sibling index was cleared too
    // The root forgets its old children: new ones are linked from scratch.
    EXPECT_TRUE(Class("b"));
    ASSERT_NE(tree.Root().FirstChild(), nullptr);
    EXPECT_EQ(tree.Root().FirstChild()->m_strName, "a");
    ASSERT_NE(tree.Root().FirstChild()->NextSibling(), nullptr);
    EXPECT_EQ(tree.Root().FirstChild()->NextSibling()->m_strName, "b");
    EXPECT_EQ(tree.Root().LastChild(), tree.Root().FirstChild()->NextSibling());
    EXPECT_EQ(tree.NodeCount(), 2u);
    tree.ResetForParse();
    EXPECT_EQ(tree.GetClassCount(), 0);
    EXPECT_EQ(tree.RootGame(), "SECOND");
    EXPECT_EQ(tree.Root().m_nLine, 9);
    EXPECT_FALSE(tree.GameNameRecorded());
}

TEST_F(TreeFixture, NamesAreCaseSensitive) {
    Class("Base");
    EXPECT_FALSE(Class("c", "base"));
    EXPECT_EQ(warnings.text_, Warn("\"base\" - Previously undefined base class", 1));
}

TEST_F(TreeFixture, SearchTestsTopLevelFirstThenLaterSubtrees) {
    // A(A1, A2), B(B1), C: tested in the order A, B, C, B1, A1, A2.
    for (const char* name : {"A", "B", "C"})
        Class(name);
    Class("A1", "A");
    Class("A2", "A");
    Class("B1", "B");
    std::vector<const DefinitionNode*> nodes;
    for (const char* name : {"A2", "A1", "B1", "C", "B", "A"})
        nodes.push_back(tree.FindDefinition(name));
    std::sort(nodes.begin(), nodes.end(),
              [&](auto* a, auto* b) { return tree.SearchesBefore(a, b); });
    std::string order;
    for (const DefinitionNode* node : nodes)
        order += std::string(node->m_strName) + " ";
    EXPECT_EQ(order, "A B C B1 A1 A2 ");

    // A base name that exists under two top-level classes is found under the later one.
    Class("dup", "A1", 2);
    Class("dup", "B1", 3);
    EXPECT_EQ(tree.FindDefinition("dup")->m_nLine, 3);
    Entity("x", "X", "dup", 4);
    EXPECT_EQ(tree.FindDefinition("x")->Parent()->m_nLine, 3);
}

// The indexes must give exactly the node that a walk in search order finds, whatever
// the order of recording. Random trees with few distinct names make many duplicates.
TEST_F(TreeFixture, IndexedLookupAgreesWithTheWalkOnRandomTrees) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 40; ++round) {
        tree.ResetForParse();
        std::vector<std::string> recorded;
        const int names = 3 + round % 10;
        for (int step = 0; step < 300; ++step) {
            const std::string name = "n" + std::to_string(random() % names);
            const bool withBase = !recorded.empty() && random() % 5 != 0;
            const std::string base = withBase ? recorded[random() % recorded.size()] : "";
            const std::string smart =
                random() % 2 ? "s" + std::to_string(random() % 4) : std::string();
            if (tree.AddDefinition(name, smart, base, "G", step + 1))
                recorded.push_back(name);
            for (int probe = 0; probe < names; ++probe) {
                const std::string wanted = "n" + std::to_string(probe);
                ASSERT_EQ(tree.FindDefinition(wanted),
                          DefinitionTree::FindDefinitionFrom(tree.Root().FirstChild(), wanted))
                    << "round " << round << " step " << step << " name " << wanted;
            }
        }
    }
}

// Every definition is taken or refused as the plain reference does, and the trees come out the
// same: few names make many repeats, under parents with few children (checked by walking them)
// and with many (checked in the sibling indexes).
TEST_F(TreeFixture, TakesAndRefusesAsTheReferenceOnRandomTrees) {
    std::mt19937 random(20261218);
    for (int round = 0; round < 30; ++round) {
        tree.ResetForParse();
        ReferenceTree reference;
        std::vector<std::string> recorded;
        const int names = 4 + round % 40;
        for (int step = 0; step < 600; ++step) {
            const std::string name = "n" + std::to_string(random() % names);
            // Mostly one of the first few classes as base, so that some parents get many children.
            std::string base;
            if (!recorded.empty() && random() % 6 != 0)
                base = recorded[random() % 3 ? random() % std::min<std::size_t>(3, recorded.size())
                                             : random() % recorded.size()];
            const std::string smart =
                random() % 2 ? "s" + std::to_string(random() % (names / 2 + 1)) : std::string();
            const bool taken = tree.AddDefinition(name, smart, base, "G", step + 1);
            ASSERT_EQ(taken, reference.Add(name, smart, base, step + 1))
                << "round " << round << " step " << step << ": " << name << " " << smart << " "
                << base;
            if (taken)
                recorded.push_back(name);
        }
        ASSERT_EQ(Outline(tree), reference.Outline()) << "round " << round;
    }
}

// Deep, branching trees where one name recurs at every depth: the first match depends on
// deepest common ancestors far up the tree, which the ordering reaches by skips.
TEST_F(TreeFixture, RepeatedNamesInDeepBranchingTreesAgreeWithTheWalk) {
    std::mt19937 random(7);
    for (int round = 0; round < 6; ++round) {
        tree.ResetForParse();
        Class("c0");
        int classes = 1;
        for (int step = 0; step < 1500; ++step) {
            // Mostly build on one of the newest classes, which makes long branching chains.
            const int newest = static_cast<int>(random() % 6);
            const int base = random() % 8 ? std::max(0, classes - 1 - newest)
                                          : static_cast<int>(random() % classes);
            const std::string baseName = "c" + std::to_string(base);
            if (random() % 3 == 0)
                Entity("dup", "D" + std::to_string(step), baseName);
            else if (Class("c" + std::to_string(classes), baseName))
                ++classes;
            ASSERT_EQ(tree.FindDefinition("dup"),
                      DefinitionTree::FindDefinitionFrom(tree.Root().FirstChild(), "dup"))
                << "round " << round << " step " << step;
        }
    }
}

TEST_F(TreeFixture, DeepChainsNeedNoRecursion) {
    constexpr int kDepth = 200000;
    Class("c0");
    for (int i = 1; i < kDepth; ++i)
        Class("c" + std::to_string(i), "c" + std::to_string(i - 1));
    EXPECT_EQ(tree.GetClassCount(), kDepth);
    const DefinitionNode* deepest = tree.FindDefinition("c" + std::to_string(kDepth - 1));
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->Parent(), tree.FindDefinition("c" + std::to_string(kDepth - 2)));
    EXPECT_EQ(DefinitionTree::FindDefinitionFrom(tree.Root().FirstChild(), "missing"), nullptr);
    tree.ClearDefinitions();
    EXPECT_EQ(tree.NodeCount(), 0u);
    EXPECT_EQ(tree.Root().FirstChild(), nullptr);
    Class("c0");
    Class("c1", "c0");
    const DefinitionNode* second = tree.FindDefinition("c1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Depth(), 2);
    EXPECT_EQ(second->Parent(), tree.FindDefinition("c0"));
}

TEST_F(TreeFixture, LongSiblingChainsNeedNoRecursion) {
    constexpr int kSiblings = 200000;
    Class("base");
    for (int i = 0; i < kSiblings; ++i)
        Entity("e" + std::to_string(i), "E" + std::to_string(i), "base");
    EXPECT_EQ(tree.GetEntityCount(), kSiblings);
    const std::string text = TreeText(tree);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kSiblings + 2);
    EXPECT_EQ(DefinitionTree::FindDefinitionFrom(tree.Root().FirstChild(), "missing"), nullptr);
}
