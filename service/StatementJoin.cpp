/*
 * Pairs outline statements with tree nodes once, in the constructor, and afterwards only looks the
 * pairs up. Entity statements are first indexed by name and line, then the tree is walked and each
 * node's own name and line are looked up in that index. The two maps hold addresses of the
 * outline's statements and the tree's nodes, so a lookup needs the very same object; a copy of a
 * statement finds nothing.
 */
#include "service/StatementJoin.h"

#include "language/TreeOrder.h"

#include <algorithm>
#include <functional>

namespace {

// A definition as the checker records it: its name and the line of its statement's "]"
// after the game list.
struct RecordedAt {
    int line;
    std::string_view name;
    bool operator==(const RecordedAt&) const = default;
};

struct RecordedAtHash {
    std::size_t operator()(const RecordedAt& key) const {
        return std::hash<std::string_view>{}(key.name) ^ (static_cast<std::size_t>(key.line) << 1);
    }
};

} // namespace

StatementJoin::StatementJoin(std::string_view text, const ScriptOutline& outline,
                             const DefinitionTree& tree) {
    std::unordered_map<RecordedAt, const StatementOutline*, RecordedAtHash> statements;
    int line = 1;
    std::size_t counted = 0;
    for (const StatementOutline& statement : outline.statements) {
        if (statement.kind != StatementKind::Entity || !statement.keyName.Found() ||
            statement.gameListClose == ByteSpan::kNone)
            continue;
        // Statements come in text order: count the line feeds once, front to back.
        line += static_cast<int>(
            std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                       text.begin() + static_cast<std::ptrdiff_t>(statement.gameListClose), '\n'));
        counted = statement.gameListClose;
        // When two statements share name and line, the first in the text keeps the entry.
        statements.emplace(RecordedAt{line, statement.keyNameText}, &statement);
    }

    const DefinitionNode& root = tree.Root();
    for (const DefinitionNode* node = root.FirstChild(); node; node = NextInTreeOrder(node, root)) {
        const auto found = statements.find({node->m_nLine, node->m_strName});
        // The first node in tree order takes the statement; a later node with the same name and
        // line gets none. This keeps the two maps exact inverses of each other.
        if (found != statements.end() && m_nodeOf.emplace(found->second, node).second)
            m_statementOf.emplace(node, found->second);
    }
}

const StatementOutline* StatementJoin::StatementOf(const DefinitionNode* node) const {
    const auto found = m_statementOf.find(node);
    return found == m_statementOf.end() ? nullptr : found->second;
}

const DefinitionNode* StatementJoin::NodeOf(const StatementOutline& statement) const {
    const auto found = m_nodeOf.find(&statement);
    return found == m_nodeOf.end() ? nullptr : found->second;
}
