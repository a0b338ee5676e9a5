#include "service/CheckedScript.h"

#include "language/TreeOrder.h"

#include <algorithm>
#include <functional>
#include <iterator>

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

CheckOptions CheckedScript::RecoveringCheck() {
    CheckOptions options;
    options.recoverFromErrors = true;
    return options;
}

CheckedScript::CheckedScript(std::string_view text)
    : CheckedScript(text, CheckScript(text, RecoveringCheck())) {}

CheckedScript::CheckedScript(std::string_view text, CheckResult findings)
    : m_text(text), m_findings(std::move(findings)) {}

const DefinitionTree& CheckedScript::Tree() const {
    if (m_findings.accepted)
        return *m_findings.tree;
    if (!m_stopped) {
        CheckOptions options;
        options.reportErrors = false;
        m_stopped = CheckScript(m_text, options);
    }
    return *m_stopped->tree;
}

const ScriptOutline& CheckedScript::Outline() const {
    if (!m_outline)
        m_outline = ReadOutline(m_text);
    return *m_outline;
}

const StatementOutline* CheckedScript::StatementOf(const DefinitionNode* node) const {
    LinkStatementsAndNodes();
    const auto found = m_statementOf.find(node);
    return found == m_statementOf.end() ? nullptr : found->second;
}

const DefinitionNode* CheckedScript::NodeOf(const StatementOutline& statement) const {
    LinkStatementsAndNodes();
    const auto found = m_nodeOf.find(&statement);
    return found == m_nodeOf.end() ? nullptr : found->second;
}

const StatementOutline* CheckedScript::StatementAt(std::size_t offset) const {
    const std::vector<StatementOutline>& statements = Outline().statements;
    const auto after = std::upper_bound(statements.begin(), statements.end(), offset,
                                        [](std::size_t at, const StatementOutline& statement) {
                                            return at < statement.extent.begin;
                                        });
    if (after == statements.begin())
        return nullptr;
    const StatementOutline& statement = *std::prev(after);
    return offset < statement.extent.end ? &statement : nullptr;
}

// A base-class name resolves to the parent of the node its statement recorded: that is the
// class the checker hung it under. When the statement was not recorded, the tree's lookup
// says where the name leads now.
const DefinitionNode* CheckedScript::BaseOf(const StatementOutline& statement) const {
    if (!statement.baseClass.Found())
        return nullptr;
    const DefinitionNode* node = NodeOf(statement);
    const DefinitionNode* base =
        node ? node->Parent() : Tree().FindDefinition(statement.baseClassText);
    return base == &Tree().Root() ? nullptr : base;
}

// The tree knows a definition's name and line, the outline where its statement is; the pair
// of both is what ties them together.
void CheckedScript::LinkStatementsAndNodes() const {
    if (m_linked)
        return;
    m_linked = true;
    std::unordered_map<RecordedAt, const StatementOutline*, RecordedAtHash> statements;
    int line = 1;
    std::size_t counted = 0;
    for (const StatementOutline& statement : Outline().statements) {
        if (statement.kind != StatementKind::Entity || !statement.keyName.Found() ||
            statement.gameListClose == ByteSpan::kNone)
            continue;
        // Statements come in text order: count the line feeds once, front to back.
        line += static_cast<int>(std::count(
            m_text.begin() + static_cast<std::ptrdiff_t>(counted),
            m_text.begin() + static_cast<std::ptrdiff_t>(statement.gameListClose), '\n'));
        counted = statement.gameListClose;
        statements.emplace(RecordedAt{line, statement.keyNameText}, &statement);
    }

    const DefinitionNode& root = Tree().Root();
    for (const DefinitionNode* node = root.FirstChild(); node; node = NextInTreeOrder(node, root)) {
        const auto found = statements.find({node->m_nLine, node->m_strName});
        if (found != statements.end() && m_nodeOf.emplace(found->second, node).second)
            m_statementOf.emplace(node, found->second);
    }
}
