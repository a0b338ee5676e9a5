// Builds a large script from a few bytes and checks that the check ends with what the script
// was built to hold: faults that show only at scale (a table that cannot grow, an estimate that
// decides more than it should) are found by mutating a count and a shape, not by mutating
// megabytes of text.
//
// Every four bytes of input are one part of the script: a kind, a count of two bytes and a
// multiplier. The parts add classes side by side, children under one class, chains, binary
// trees, long comments, long entities, and repeats of the definitions before (duplicates),
// up to kMostDefinitions in all. The check must accept the script with the counts and the
// duplicate warnings the builder expects, the windowed check must agree with it, and the
// indexed lookup of sampled names must find what the walk in search order finds.
#include "language/Diagnostic.h"
#include "language/ScriptCheck.h"
#include "tests/language/ParseHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t kMostDefinitions = 700'000;
constexpr std::size_t kMostLines = 16'384; // of a comment or an entity's body

struct Built {
    std::string text = "$DefNames [ \"G\" ]\n";
    struct Statement {
        std::string text;
        std::string base; // empty for a top-level class
    };
    std::vector<Statement> statements;          // every definition's statement, to repeat
    std::vector<std::string> classes;           // class names, to build on
    std::unordered_set<std::string> namesTwice; // class names defined under two bases
    std::size_t classCount = 0;
    std::size_t entityCount = 0;
    std::size_t duplicates = 0;
    std::size_t nextName = 0;

    std::size_t Definitions() const { return classCount + entityCount; }

    std::string NewName(char prefix) { return prefix + std::to_string(nextName++); }

    void Add(std::string statement, const std::string& base) {
        text += statement;
        statements.push_back({std::move(statement), base});
    }
    void Class(const std::string& name, const std::string& base) {
        Add("$DefEnt [ \"" + name + "\" : NULL : @VIRTUAL ] : " +
                (base.empty() ? std::string("[]") : "[ \"" + base + "\" ]") + " : [ G ] {}\n",
            base);
        classes.push_back(name);
        ++classCount;
    }
    void Entity(const std::string& name, const std::string& base, std::string body = "{}") {
        Add("$DefEnt [ \"" + name + "\" : \"S" + name + "\" ] : [ \"" + base + "\" ] : [ G ]\n" +
                body + "\n",
            base);
        ++entityCount;
    }
    // A class recorded before, picked by `seed`, or a new top-level one.
    std::string Base(std::size_t seed) {
        if (classes.empty())
            Class(NewName('c'), {});
        return classes[seed % classes.size()];
    }
};

void AddPart(Built& script, std::uint8_t kind, std::size_t count, std::size_t seed) {
    switch (kind % 8) {
    case 0: // classes side by side at the top level
        for (std::size_t i = 0; i < count; ++i)
            script.Class(script.NewName('c'), {});
        break;
    case 1: { // classes and entities in turn under one class
        const std::string base = script.Base(seed);
        for (std::size_t i = 0; i < count; ++i)
            if (i % 2)
                script.Entity(script.NewName('e'), base);
            else
                script.Class(script.NewName('c'), base);
        break;
    }
    case 2: { // a chain, each class on the one before
        std::string base = script.Base(seed);
        for (std::size_t i = 0; i < count; ++i) {
            std::string name = script.NewName('c');
            script.Class(name, base);
            base = std::move(name);
        }
        break;
    }
    case 3: { // a binary tree
        const std::size_t first = script.classes.size();
        script.Class(script.NewName('c'), script.classes.empty() ? "" : script.Base(seed));
        for (std::size_t i = 1; i < count; ++i)
            script.Class(script.NewName('c'), script.classes[first + (i - 1) / 2]);
        break;
    }
    case 4: // a comment, which makes the start of the script look empty
        for (std::size_t i = 0; i < std::min(count, kMostLines); ++i)
            script.text += "// " + std::string(60, '-') + "\n";
        break;
    case 5: { // an entity with many keys: a long statement
        std::string body = "{\n";
        for (std::size_t i = 0; i < std::min(count, kMostLines); ++i)
            body += "def_key : string : \"k" + std::to_string(i) + "\" : \"K\" : \"v\"\n";
        script.Entity(script.NewName('e'), script.Base(seed), body + "}");
        break;
    }
    case 6: { // classes named as classes before them, under a new class: names that repeat
        const std::size_t known = script.classes.size();
        const std::string base = script.NewName('c');
        script.Class(base, script.Base(seed));
        std::unordered_set<std::string> taken; // a name twice under one base is a duplicate
        for (std::size_t i = 0; i < std::min(count, known); ++i) {
            std::string name = script.classes[(seed + i) % known];
            if (taken.insert(name).second) {
                script.Class(name, base);
                script.namesTwice.insert(name);
            }
        }
        break;
    }
    case 7: { // the last definitions again: each is refused as a duplicate
        // Only where the base names one class: a base whose name is taken twice may now be
        // found under the other parent, where the repeat is a new definition.
        const std::size_t from =
            script.statements.size() - std::min(count, script.statements.size());
        for (std::size_t i = from, end = script.statements.size(); i < end; ++i) {
            if (script.namesTwice.count(script.statements[i].base))
                continue;
            script.text += script.statements[i].text;
            ++script.duplicates;
        }
        break;
    }
    }
}

Built Build(const std::uint8_t* data, std::size_t size) {
    Built script;
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        const std::size_t count = std::size_t{1} + (data[at + 1] | std::size_t{data[at + 2]} << 8) *
                                                       (std::size_t{1} << (2 * (data[at + 3] % 4)));
        const std::size_t room =
            kMostDefinitions - std::min(kMostDefinitions, script.Definitions());
        AddPart(script, data[at], std::min(count, room), at + data[at + 3]);
    }
    return script;
}

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "scale_fuzzer: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Built script = Build(data, size);
    const CheckResult whole = CheckScript(script.text);
    Require(whole.accepted, "the script was not accepted");
    Require(static_cast<std::size_t>(whole.ClassCount()) == script.classCount, "class count");
    Require(static_cast<std::size_t>(whole.EntityCount()) == script.entityCount, "entity count");
    Require(whole.diagnostics.size() == script.duplicates, "one warning per duplicate");

    const CheckResult windowed = CheckInPieces(script.text, 4096 + size * 61, {});
    Require(ConsoleText(windowed.diagnostics) == ConsoleText(whole.diagnostics) &&
                windowed.symbolCount == whole.symbolCount &&
                windowed.ClassCount() == whole.ClassCount() &&
                windowed.EntityCount() == whole.EntityCount(),
            "the windowed check disagrees");

    const DefinitionTree& tree = *whole.tree;
    for (std::size_t i = 0; i < script.classes.size(); i += 1 + script.classes.size() / 8) {
        const std::string& name = script.classes[i];
        Require(tree.FindDefinition(name) ==
                    DefinitionTree::FindDefinitionFrom(tree.Root().FirstChild(), name),
                "an indexed lookup disagrees with the walk");
    }

    static std::size_t largest = 0;
    if (script.Definitions() > largest) {
        largest = script.Definitions();
        std::fprintf(stderr, "scale_fuzzer: %zu definitions, %zu bytes\n", largest,
                     script.text.size());
    }
    return 0;
}
