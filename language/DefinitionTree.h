#pragma once

#include "language/DefinitionNode.h"
#include "language/NodeArena.h"
#include "language/NodeTable.h"
#include "language/TextPool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

namespace msg {
enum Id : std::uint8_t; // language/Messages.h
}

// Receives the findings of the definition tree: over-long texts, duplicates, base classes
// that were not defined before.
class WarningSink {
public:
    virtual ~WarningSink() = default;
    // `message` is the text of the table's entry `id`; `subject` is the text the warning
    // quotes, as the parser passed it in.
    virtual void ReportWarning(msg::Id id, std::string message, int line,
                               std::string_view subject) = 0;
};

// The games, classes and entities of one parse. A definition without a base class is a
// top-level class; one with a base class hangs under the node that FindDefinition finds
// for the base's name, as an entity when it has a smart name, else as a class.
//
// Lookups follow a fixed search order: from the first top-level node, all top-level
// names are tested in order, then the subtrees, those of later top-level nodes first,
// each subtree again by the same rule. Indexes give the same first match in constant
// time, and two nodes of one name are ordered by climbing along skew-binary skips in
// O(log depth) steps, so that every script records in time close to its size.
//
// The tree copies every name it keeps, so it outlives the script it was built from.
class DefinitionTree {
public:
    static constexpr std::size_t kMaxTextLength = 32;

    // Nodes, names and indexes come from `memory`, which the tree keeps alive; nullptr means
    // the default heap.
    explicit DefinitionTree(WarningSink* warnings = nullptr,
                            std::shared_ptr<std::pmr::memory_resource> memory = nullptr);
    ~DefinitionTree();
    DefinitionTree(const DefinitionTree&) = delete;
    DefinitionTree& operator=(const DefinitionTree&) = delete;

    void SetWarningSink(WarningSink* warnings) { m_pWarnings = warnings; }
    // Sizes the tree ahead for up to `mostDefinitions` classes and entities, probably about
    // `definitions`, `entities` of them entities. The node array takes room for the most, so
    // that it never moves (room never written costs address space, not memory); the indexes
    // take room for the estimate and grow beyond it as they must.
    void Reserve(std::size_t mostDefinitions, std::size_t definitions, std::size_t entities);

    // Labels the root before a parse, with the game of an earlier parse that a script
    // without $DefNames keeps.
    void SetRootGame(std::string_view game, int line);
    // Whether a $DefNames statement has recorded a game name since the last reset.
    bool GameNameRecorded() const { return m_bGameNameRecorded; }

    // The hashes of one definition's texts, each computed once.
    struct Hashes {
        std::uint64_t name = 0;
        std::uint64_t smartName = 0; // 0 for an empty text
        std::uint64_t baseClass = 0;
    };
    static Hashes HashesOf(std::string_view name, std::string_view smartName,
                           std::string_view baseClass);

    // Records a game name (when name, smart name and base class are all empty) or one
    // class or entity. Findings are reported as warnings with `line`; a refused
    // definition leaves the tree and the counts as they were. `hashes` are those of the
    // texts, when the caller has them already.
    bool AddDefinition(std::string_view name, std::string_view smartName,
                       std::string_view baseClass, std::string_view game, int line);
    bool AddDefinition(std::string_view name, std::string_view smartName,
                       std::string_view baseClass, std::string_view game, int line,
                       const Hashes& hashes);

    // Starts loading the index slots that recording this definition will probe, so that a
    // caller that records it a little later finds them loaded, and returns the hashes of its
    // texts for that AddDefinition. Changes nothing.
    Hashes PrefetchDefinition(std::string_view name, std::string_view smartName,
                              std::string_view baseClass) const;

    // The first node named `name` in search order, starting at the first top-level node.
    const DefinitionNode* FindDefinition(std::string_view name) const;

    // The same search from any start node, walking the nodes one by one. Slow; kept as
    // the reference that the indexes must agree with.
    static const DefinitionNode* FindDefinitionFrom(const DefinitionNode* start,
                                                    std::string_view name);

    // Whether `a` is tested before `b` when searching from the first top-level node; both
    // are nodes below the root of this tree.
    bool SearchesBefore(const DefinitionNode* a, const DefinitionNode* b) const;

    // Frees every node below the root. Game name, root line and counts stay.
    void ClearDefinitions();
    // Empties the tree and sets both counts to 0, as before every parse.
    void ResetForParse();

    int GetClassCount() const { return m_nClassCount; }
    int GetEntityCount() const { return m_nEntityCount; }
    // The root: the first node, parent of the top-level classes, holding the game's line.
    const DefinitionNode& Root() const { return m_nodes[kRootIndex]; }
    NodeText RootGame() const { return m_strGame; }
    // Classes and entities, the root not counted.
    std::size_t NodeCount() const { return m_nodes.size() - 1; }

private:
    // A node's name or smart name together with its parent, for the sibling checks.
    struct ChildKey {
        std::uint32_t parent;
        std::string_view text;
        bool operator==(const ChildKey& other) const {
            return parent == other.parent && text == other.text;
        }
    };
    struct ByParentAndName {
        using Key = ChildKey;
        static Key Get(const NodeArena& nodes, std::uint32_t index) {
            return {nodes.ParentIndex(index), nodes[index].m_strName};
        }
    };
    struct ByParentAndSmartName {
        using Key = ChildKey;
        static Key Get(const NodeArena& nodes, std::uint32_t index) {
            return {nodes.ParentIndex(index), nodes[index].SmartName()};
        }
    };
    struct ByName {
        using Key = std::string_view;
        static Key Get(const NodeArena& nodes, std::uint32_t index) {
            return nodes[index].m_strName;
        }
    };
    void IndexChildNames();
    std::uint32_t FindBase(std::string_view baseClass, std::uint64_t hash) const;
    void RecordGameName(std::string_view game, int line);
    void WarnIfTooLong(std::string_view text, int line);
    void Warn(std::string_view text, msg::Id id, int line);
    bool AddChild(std::uint32_t parent, std::string_view name, std::string_view smartName, int line,
                  const Hashes& hashes);
    bool HasChildNamed(std::uint32_t parent, std::string_view name, std::uint64_t hash);
    using FirstPlace = NodeTable<ByName>::Place;
    using SmartNamePlace = NodeTable<ByParentAndSmartName>::Place;
    void AppendChild(std::uint32_t parent, std::string_view name, std::string_view smartName,
                     int line, const Hashes& hashes, const FirstPlace& firstPlace,
                     const SmartNamePlace* smartNamePlace);
    static constexpr std::uint32_t kRootIndex = 0;
    void AddRoot(int line);
    // The ancestor of `node` at `depth`.
    static const DefinitionNode* Climb(const DefinitionNode* node, int depth);
    static bool ChainSearchedBefore(const DefinitionNode* a, const DefinitionNode* b);

    std::shared_ptr<std::pmr::memory_resource> m_pMemoryOwner;
    std::pmr::memory_resource* m_pMemory;
    NodeText m_strGame; // of the root
    int m_nClassCount = 0;
    int m_nEntityCount = 0;
    bool m_bGameNameRecorded = false;
    WarningSink* m_pWarnings = nullptr;

    TextPool m_texts;  // the bytes of every name and of the root's game
    NodeArena m_nodes; // owns every node below the root
    NodeTable<ByParentAndName> m_childNames;
    std::uint32_t m_nNamesIndexedBefore = 0; // arena indexes below it are in m_childNames
    NodeTable<ByParentAndSmartName> m_childSmartNames;
    NodeTable<ByName> m_firstByName; // the node that the search finds first, per name
};
