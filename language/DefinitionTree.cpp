#include "language/DefinitionTree.h"

#include "language/Messages.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    return hash ^ (hash >> 29);
}

std::uint64_t Load64(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t Load32(const char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A text of fewer than eight bytes as one word, read in at most two loads: a copy of a
// variable length would go byte by byte and then wait for the bytes to reach the word.
std::uint64_t ShortWord(const char* bytes, std::size_t size) {
    if (size >= 4)
        return Load32(bytes) | std::uint64_t{Load32(bytes + size - 4)} << 32;
    if (size == 0)
        return 0;
    const auto byte = [bytes](std::size_t at) { return std::uint64_t{std::uint8_t(bytes[at])}; };
    return byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
}

// A hash for short names: eight bytes at a time, the last eight again for a tail (the
// length goes in first, so texts that share bytes this way still differ).
std::uint64_t HashText(std::string_view text) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t hash = Mix(0x243F6A8885A308D3ull, size);
    if (size < 8)
        return Mix(hash, ShortWord(bytes, size));
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8)
        hash = Mix(hash, Load64(bytes + at));
    if (at < size)
        hash = Mix(hash, Load64(bytes + size - 8));
    return hash;
}

std::uint32_t Fold(std::uint64_t hash) {
    hash *= kMultiplier;
    return static_cast<std::uint32_t>(hash >> 32);
}

// The first children of a parent are checked for duplicates by walking them, and only the
// later ones go in the sibling indexes: most parents have a few children, and an index entry
// costs a random memory access, which on large trees means a wait for memory.
constexpr int kListedChildren = 4;

int ChildCount(const DefinitionNode& parent) {
    const DefinitionNode* const last = parent.LastChild();
    return last ? last->m_nSiblingIndex + 1 : 0;
}

// Whether one of the first kListedChildren children of `parent` has `text` as the text that
// `textOf` reads.
template <typename TextOf>
bool ListedChildHas(const DefinitionNode& parent, TextOf textOf, std::string_view text) {
    int listed = 0;
    for (const DefinitionNode* child = parent.FirstChild(); child && listed < kListedChildren;
         child = child->NextSibling(), ++listed)
        if (textOf(*child) == text)
            return true;
    return false;
}

// The hash of a name under one parent, for the sibling indexes.
std::uint32_t ChildHash(std::uint64_t nameHash, std::uint32_t parent) {
    return Fold(Mix(nameHash, parent));
}

std::pmr::memory_resource* MemoryOf(const std::shared_ptr<std::pmr::memory_resource>& owner) {
    return owner ? owner.get() : std::pmr::new_delete_resource();
}

} // namespace

DefinitionTree::DefinitionTree(WarningSink* warnings,
                               std::shared_ptr<std::pmr::memory_resource> memory)
    : m_pMemoryOwner(std::move(memory)), m_pMemory(MemoryOf(m_pMemoryOwner)), m_pWarnings(warnings),
      m_texts(m_pMemory), m_nodes(m_pMemory), m_childNames(m_nodes, m_pMemory),
      m_childSmartNames(m_nodes, m_pMemory), m_firstByName(m_nodes, m_pMemory) {
    AddRoot(0);
}

// The root is the first node; its skip leads to itself.
void DefinitionTree::AddRoot(int line) {
    m_nodes[m_nodes.Add()].m_nLine = line;
}

// The members free their blocks into the memory resource, which the owner pointer,
// declared first, keeps alive until they are done.
DefinitionTree::~DefinitionTree() = default;

// Only parents with many children use the sibling indexes; in real scripts those are the bases
// of long lists of entities, so the entities size both. An index never used takes no room.
void DefinitionTree::Reserve(std::size_t mostDefinitions, std::size_t definitions,
                             std::size_t entities) {
    m_nodes.Reserve(1 + mostDefinitions);
    m_childNames.Reserve(entities);
    m_childSmartNames.Reserve(entities);
    m_firstByName.Reserve(definitions);
}

DefinitionTree::Hashes DefinitionTree::HashesOf(std::string_view name, std::string_view smartName,
                                                std::string_view baseClass) {
    return {HashText(name), smartName.empty() ? 0 : HashText(smartName),
            baseClass.empty() ? 0 : HashText(baseClass)};
}

bool DefinitionTree::AddDefinition(std::string_view name, std::string_view smartName,
                                   std::string_view baseClass, std::string_view game, int line) {
    return AddDefinition(name, smartName, baseClass, game, line,
                         HashesOf(name, smartName, baseClass));
}

bool DefinitionTree::AddDefinition(std::string_view name, std::string_view smartName,
                                   std::string_view baseClass, std::string_view game, int line,
                                   const Hashes& hashes) {
    if (name.empty() && smartName.empty() && baseClass.empty()) {
        if (game.empty())
            return false;
        RecordGameName(game, line);
        return true;
    }

    WarnIfTooLong(name, line);
    WarnIfTooLong(smartName, line);
    WarnIfTooLong(baseClass, line);
    WarnIfTooLong(game, line);

    if (Root().m_nFirstChild == 0 && !baseClass.empty()) {
        Warn(baseClass, msg::BaseClassNotPreviouslyDefined, line);
        return false;
    }
    if (baseClass.empty()) {
        // A smart name without a base is dropped.
        return AddChild(kRootIndex, name, {}, line, hashes);
    }
    const std::uint32_t baseIndex = FindBase(baseClass, hashes.baseClass);
    if (baseIndex == m_firstByName.kNotFound) {
        Warn(baseClass, msg::PreviouslyUndefinedBaseClass, line);
        return false;
    }
    return AddChild(baseIndex, name, smartName, line, hashes);
}

// Only the slots of the name index and of the sibling smart names: a class's check of its
// siblings' names is rare (see AddChild), and the base's own slot is hot, since bases recur.
DefinitionTree::Hashes DefinitionTree::PrefetchDefinition(std::string_view name,
                                                          std::string_view smartName,
                                                          std::string_view baseClass) const {
    const Hashes hashes = HashesOf(name, smartName, baseClass);
    m_firstByName.Prefetch(Fold(hashes.name));
    if (smartName.empty() || baseClass.empty())
        return hashes;
    const std::uint32_t parent = FindBase(baseClass, hashes.baseClass);
    if (parent != m_firstByName.kNotFound && ChildCount(m_nodes[parent]) > kListedChildren)
        m_childSmartNames.Prefetch(ChildHash(hashes.smartName, parent));
    return hashes;
}

std::uint32_t DefinitionTree::FindBase(std::string_view baseClass, std::uint64_t hash) const {
    return m_firstByName.FindIndex(baseClass, Fold(hash));
}

// A class is refused when a sibling has its name, an entity when a sibling has its smart
// name. The name index's probe answers whether any node has the name, and then where the new
// node goes in it or which node it competes with.
bool DefinitionTree::AddChild(std::uint32_t parent, std::string_view name,
                              std::string_view smartName, int line, const Hashes& hashes) {
    const FirstPlace firstPlace = m_firstByName.Locate(name, Fold(hashes.name));
    if (smartName.empty()) {
        // A name that no node has yet is no sibling's.
        if (firstPlace.found != m_firstByName.kNotFound &&
            HasChildNamed(parent, name, hashes.name)) {
            Warn(name, msg::DuplicateBaseClass, line);
            return false;
        }
        AppendChild(parent, name, {}, line, hashes, firstPlace, nullptr);
        ++m_nClassCount;
        return true;
    }
    const DefinitionNode& parentNode = m_nodes[parent];
    const bool indexed = ChildCount(parentNode) > kListedChildren;
    SmartNamePlace place{};
    if (indexed)
        place = m_childSmartNames.Locate(ChildKey{parent, smartName},
                                         ChildHash(hashes.smartName, parent));
    if ((indexed && place.found != m_childSmartNames.kNotFound) ||
        ListedChildHas(
            parentNode, [](const DefinitionNode& child) { return child.SmartName(); }, smartName)) {
        Warn(smartName, msg::DuplicateSmartName, line);
        return false;
    }
    AppendChild(parent, name, smartName, line, hashes, firstPlace, indexed ? &place : nullptr);
    ++m_nEntityCount;
    return true;
}

// Walks the first children; the others are in the sibling name index, which catches up with
// the nodes recorded since it was last asked.
bool DefinitionTree::HasChildNamed(std::uint32_t parent, std::string_view name,
                                   std::uint64_t hash) {
    const DefinitionNode& parentNode = m_nodes[parent];
    if (ListedChildHas(
            parentNode, [](const DefinitionNode& child) { return child.m_strName; }, name))
        return true;
    if (ChildCount(parentNode) <= kListedChildren)
        return false;
    IndexChildNames();
    return m_childNames.FindIndex(ChildKey{parent, name}, ChildHash(hash, parent)) !=
           m_childNames.kNotFound;
}

void DefinitionTree::RecordGameName(std::string_view game, int line) {
    SetRootGame(game, line);
    m_bGameNameRecorded = true;
}

void DefinitionTree::SetRootGame(std::string_view game, int line) {
    if (game != m_strGame)
        m_strGame = m_texts.Store(game);
    m_nodes[kRootIndex].m_nLine = line;
}

void DefinitionTree::WarnIfTooLong(std::string_view text, int line) {
    if (text.size() > kMaxTextLength)
        Warn(text, msg::ExceedsMaximumLength, line);
}

void DefinitionTree::Warn(std::string_view text, msg::Id id, int line) {
    if (m_pWarnings)
        m_pWarnings->ReportWarning(id, msg::Format(id, text), line, text);
}

void DefinitionTree::AppendChild(std::uint32_t parent, std::string_view name,
                                 std::string_view smartName, int line, const Hashes& hashes,
                                 const FirstPlace& firstPlace,
                                 const SmartNamePlace* smartNamePlace) {
    // A name recorded before shares the earlier node's copy; an entity keeps a copy of its
    // own, with its smart name right behind it.
    const std::uint32_t index = m_nodes.Add(); // may move every node: take them by index after
    DefinitionNode& node = m_nodes[index];
    DefinitionNode& parentNode = m_nodes[parent];
    if (!smartName.empty()) {
        node.m_strName = m_texts.StorePair(name, smartName);
        node.m_bEntity = 1;
    } else {
        node.m_strName = firstPlace.found != m_firstByName.kNotFound
                             ? m_nodes[firstPlace.found].m_strName
                             : m_texts.Store(name);
    }
    node.m_nLine = line;
    node.m_nParent = node.DistanceTo(&parentNode);
    node.m_nDepth = parentNode.m_nDepth + 1;
    if (DefinitionNode* const last = parentNode.LastChild()) {
        node.m_nSiblingIndex = last->m_nSiblingIndex + 1;
        last->m_nNextSibling = last->DistanceTo(&node);
    } else {
        parentNode.m_nFirstChild = parentNode.DistanceTo(&node);
    }
    parentNode.m_nLastChild = parentNode.DistanceTo(&node);

    // Skew-binary skips: when the parent's skip and the skip's own skip span equal
    // distances, the node skips both at once, else it skips to its parent.
    const DefinitionNode* const jump = parentNode.Jump();
    const DefinitionNode* const jumpOfJump = jump->Jump();
    node.m_nJump = node.DistanceTo(
        parentNode.Depth() - jump->Depth() == jump->Depth() - jumpOfJump->Depth() ? jumpOfJump
                                                                                  : &parentNode);

    // The first children of a parent are only listed; from there on they go in the sibling
    // indexes: smart names at once, names when a check first needs them (IndexChildNames).
    if (node.m_nSiblingIndex >= kListedChildren) {
        if (smartNamePlace)
            m_childSmartNames.Insert(*smartNamePlace, ChildHash(hashes.smartName, parent), index);
        else if (node.IsEntity())
            m_childSmartNames.FindOrInsert(index, ChildKey{parent, node.SmartName()},
                                           ChildHash(hashes.smartName, parent));
    }
    if (firstPlace.found == m_firstByName.kNotFound)
        m_firstByName.Insert(firstPlace, Fold(hashes.name), index);
    else if (SearchesBefore(&node, &m_nodes[firstPlace.found]))
        m_firstByName.Replace(firstPlace, index);
}

// Only a class's check asks the name index, and most large families are entities under one
// base that no class joins later: their names go in when a check first needs them, in the
// order they were recorded, so that the index keeps the first of a repeated name as ever and
// a script without such a check never probes it at all.
void DefinitionTree::IndexChildNames() {
    const auto size = static_cast<std::uint32_t>(m_nodes.size());
    for (std::uint32_t index = std::max<std::uint32_t>(m_nNamesIndexedBefore, 1); index < size;
         ++index) {
        const DefinitionNode& node = m_nodes[index];
        const std::uint32_t parent = m_nodes.ParentIndex(index);
        if (node.m_nSiblingIndex >= kListedChildren)
            m_childNames.FindOrInsert(index, ChildKey{parent, node.m_strName},
                                      ChildHash(HashText(node.m_strName), parent));
    }
    m_nNamesIndexedBefore = size;
}

bool DefinitionTree::SearchesBefore(const DefinitionNode* a, const DefinitionNode* b) const {
    if (a->Parent() == b->Parent())
        return a->m_nSiblingIndex < b->m_nSiblingIndex;
    return ChainSearchedBefore(a->Parent(), b->Parent());
}

// Whether the children of `a` are tested before those of `b` (a != b). The search tests a
// sibling chain, then the chains below it, those under later siblings first: so an
// ancestor's chain comes first, and otherwise the branch that left the deepest common
// ancestor later.
bool DefinitionTree::ChainSearchedBefore(const DefinitionNode* a, const DefinitionNode* b) {
    if (a->Depth() > b->Depth()) {
        a = Climb(a, b->Depth());
        if (a == b)
            return false; // b is an ancestor of a
    } else if (b->Depth() > a->Depth()) {
        b = Climb(b, a->Depth());
        if (a == b)
            return true; // a is an ancestor of b
    }
    // Same depth, different nodes: climb to the children of the deepest common ancestor.
    // Skips of nodes at one depth span the same distance, so differing skips can be taken.
    while (a->Parent() != b->Parent()) {
        const DefinitionNode* const jumpA = a->Jump();
        const DefinitionNode* const jumpB = b->Jump();
        if (jumpA != jumpB) {
            a = jumpA;
            b = jumpB;
        } else {
            a = a->Parent();
            b = b->Parent();
        }
    }
    return a->m_nSiblingIndex > b->m_nSiblingIndex;
}

// Skips span equal distances at equal depths, so a skip that does not pass `depth` can always
// be taken: O(log depth) steps.
const DefinitionNode* DefinitionTree::Climb(const DefinitionNode* node, int depth) {
    while (node->Depth() > depth) {
        const DefinitionNode* const jump = node->Jump();
        node = jump->Depth() >= depth ? jump : node->Parent();
    }
    return node;
}

const DefinitionNode* DefinitionTree::FindDefinition(std::string_view name) const {
    return m_firstByName.Find(name, Fold(HashText(name)));
}

const DefinitionNode* DefinitionTree::FindDefinitionFrom(const DefinitionNode* start,
                                                         std::string_view name) {
    // Each entry is a sibling chain: test the whole chain, then the chains of its
    // members' children, the last member's first.
    std::vector<const DefinitionNode*> chains;
    if (start)
        chains.push_back(start);
    while (!chains.empty()) {
        const DefinitionNode* chain = chains.back();
        chains.pop_back();
        for (const DefinitionNode* node = chain; node; node = node->NextSibling())
            if (node->m_strName == name)
                return node;
        for (const DefinitionNode* node = chain; node; node = node->NextSibling())
            if (node->FirstChild())
                chains.push_back(node->FirstChild());
    }
    return nullptr;
}

void DefinitionTree::ClearDefinitions() {
    m_firstByName.Clear();
    m_childNames.Clear();
    m_nNamesIndexedBefore = 0;
    m_childSmartNames.Clear();
    // The array stays for the next parse: a clear allocates nothing.
    const int rootLine = Root().m_nLine;
    m_nodes.Truncate(0);
    AddRoot(rootLine);
    // The pool holds the root's game too: keep it across the clear.
    const std::string game(m_strGame);
    m_texts.Clear();
    m_strGame = m_texts.Store(game);
}

void DefinitionTree::ResetForParse() {
    ClearDefinitions();
    m_bGameNameRecorded = false;
    m_nClassCount = 0;
    m_nEntityCount = 0;
}
