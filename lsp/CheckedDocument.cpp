#include "lsp/CheckedDocument.h"

#include "lsp/TreeOrder.h"

#include <algorithm>
#include <functional>
#include <string_view>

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

CheckOptions Recovering() {
    CheckOptions options;
    options.recoverFromErrors = true;
    return options;
}

} // namespace

CheckedDocument::CheckedDocument(std::shared_ptr<const TextSnapshot> text, int version)
    : m_text(std::move(text)), m_version(version),
      m_findings(CheckScript(m_text->Text(), Recovering())) {}

const DefinitionTree& CheckedDocument::Tree() const {
    if (m_findings.accepted)
        return *m_findings.tree;
    if (!m_stopped) {
        CheckOptions options;
        options.reportErrors = false;
        m_stopped = CheckScript(m_text->Text(), options);
    }
    return *m_stopped->tree;
}

const ScriptOutline& CheckedDocument::Outline() const {
    if (!m_outline)
        m_outline = ReadOutline(m_text->Text());
    return *m_outline;
}

const StatementOutline* CheckedDocument::StatementOf(const DefinitionNode* node) const {
    LinkStatementsAndNodes();
    const auto found = m_statementOf.find(node);
    return found == m_statementOf.end() ? nullptr : found->second;
}

const DefinitionNode* CheckedDocument::NodeOf(const StatementOutline& statement) const {
    LinkStatementsAndNodes();
    const auto found = m_nodeOf.find(&statement);
    return found == m_nodeOf.end() ? nullptr : found->second;
}

const StatementOutline* CheckedDocument::StatementAt(std::size_t offset) const {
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

// The tree knows a definition's name and line, the outline where its statement is; the
// pair of both is what ties them together.
void CheckedDocument::LinkStatementsAndNodes() const {
    if (m_linked)
        return;
    m_linked = true;
    const LineIndex& index = m_text->Index();
    std::unordered_map<RecordedAt, const StatementOutline*, RecordedAtHash> statements;
    for (const StatementOutline& statement : Outline().statements) {
        if (statement.kind != StatementKind::Entity || !statement.keyName.Found() ||
            statement.gameListClose == ByteSpan::kNone)
            continue;
        const int line = index.PositionOf(statement.gameListClose).line + 1;
        statements.emplace(RecordedAt{line, statement.keyNameText}, &statement);
    }

    const DefinitionNode& root = Tree().Root();
    for (const DefinitionNode* node = root.FirstChild(); node; node = NextInTreeOrder(node, root)) {
        const auto found = statements.find({node->m_nLine, node->m_strName});
        if (found != statements.end() && m_nodeOf.emplace(found->second, node).second)
            m_statementOf.emplace(node, found->second);
    }
}
