/*
 * Answers questions about a checked script by linking three views of it: byte offsets, statements
 * and definition nodes. With recorded places, lookups search them by offset and read single
 * statements on demand; without them, they go through the whole outline and its join to the tree.
 * Const methods fill the mutable caches without a lock, so calls on one object from several
 * threads must be serialised by the caller.
 */
#include "service/CheckedScript.h"

#include "service/StatementReading.h"

#include <algorithm>
#include <iterator>

CheckOptions CheckedScript::RecoveringCheck() {
    CheckOptions options;
    options.recoverFromErrors = true;
    options.recordStatementPlaces = true;
    return options;
}

CheckedScript::CheckedScript(std::string_view text)
    : CheckedScript(text, CheckScript(text, RecoveringCheck())) {}

CheckedScript::CheckedScript(std::string_view text, CheckResult findings)
    : m_text(text), m_findings(std::move(findings)) {}

const DefinitionTree& CheckedScript::Tree() const {
    if (m_findings.accepted)
        return *m_findings.tree;
    // The findings' own tree comes from a check that went on after the error, so a failed script
    // is checked once more, stopping at the first error. Its errors are already in the findings
    // and are not reported again.
    if (!m_stopped) {
        CheckOptions options;
        options.reportErrors = false;
        // Both checks must agree on noting places, since Places() being null is what sends lookups
        // to the outline and join.
        options.recordStatementPlaces = m_findings.places != nullptr;
        m_stopped = CheckScript(m_text, options);
    }
    return *m_stopped->tree;
}

const ScriptOutline& CheckedScript::Outline() const {
    if (!m_outline)
        m_outline = ReadOutline(m_text);
    return *m_outline;
}

const StatementJoin& CheckedScript::Join() const {
    if (!m_join)
        m_join.emplace(m_text, Outline(), Tree());
    return *m_join;
}

const StatementPlaces* CheckedScript::Places() const {
    // Called for its side effect: on a failed script it fills m_stopped, which the next line
    // dereferences.
    Tree();
    return (m_findings.accepted ? m_findings : *m_stopped).places.get();
}

const StatementPlaces* CheckedScript::EveryPlace() const {
    return m_findings.accepted ? m_findings.places.get() : nullptr;
}

const StatementPlace* CheckedScript::PlaceOf(const DefinitionNode* node) const {
    const StatementPlaces* places = Places();
    // Nodes lie in one array after the root, in the order of the recorded places: the node at root
    // + 3 belongs to recorded[2]. The root itself has no place.
    const DefinitionNode* const first = &Tree().Root() + 1;
    if (!places || node < first || node >= first + places->recorded.size())
        return nullptr;
    return &places->recorded[static_cast<std::size_t>(node - first)];
}

// The check's statement starts are where the outline starts statements too, if their keyword
// is a bare word: a quoted one starts a statement only at the top level.
std::size_t CheckedScript::ReadingStartBefore(std::size_t offset) const {
    // Needs Places() to be non-null, and the places sorted by offset. With statements at 0, 40 and
    // 90, offset 60 steps back to 40, or on to 0 if the one at 40 is quoted.
    const std::vector<StatementPlace>& recorded = Places()->recorded;
    auto after = std::upper_bound(
        recorded.begin(), recorded.end(), offset,
        [](std::size_t at, const StatementPlace& place) { return at < place.statement; });
    while (after != recorded.begin()) {
        --after;
        if (m_text[after->statement] != '"')
            return after->statement;
    }
    return 0;
}

const StatementOutline* CheckedScript::StatementAt(std::size_t offset) const {
    if (!Places()) {
        const std::vector<StatementOutline>& statements = Outline().statements;
        const auto after = std::upper_bound(statements.begin(), statements.end(), offset,
                                            [](std::size_t at, const StatementOutline& statement) {
                                                return at < statement.extent.begin;
                                            });
        if (after == statements.begin())
            return nullptr;
        const StatementOutline& statement = *std::prev(after);
        // An offset between statements belongs to none: with extents 0 to 30 and 40 to 70, offset
        // 35 finds the first but lies past its end.
        return offset < statement.extent.end ? &statement : nullptr;
    }
    if (offset >= m_text.size())
        return nullptr;
    std::optional<StatementOutline> read =
        ReadStatementAt(m_text, ReadingStartBefore(offset), offset);
    if (!read)
        return nullptr;
    // A statement read before keeps its first entry, and map entries do not move, so pointers
    // handed out earlier stay valid for this object's lifetime.
    return &m_statements.try_emplace(read->extent.begin, *read).first->second;
}

const StatementOutline* CheckedScript::StatementOf(const DefinitionNode* node) const {
    if (!Places())
        return Join().StatementOf(node);
    const StatementPlace* place = PlaceOf(node);
    if (!place)
        return nullptr;
    const StatementOutline* statement = StatementAt(place->statement);
    // The reading may find a statement that holds this byte but begins elsewhere; that one did not
    // record the node.
    return statement && statement->extent.begin == place->statement ? statement : nullptr;
}

const DefinitionNode* CheckedScript::NodeOf(const StatementOutline& statement) const {
    if (!Places())
        return Join().NodeOf(statement);
    if (statement.kind != StatementKind::Entity)
        return nullptr;
    const std::vector<StatementPlace>& recorded = Places()->recorded;
    const auto found = std::lower_bound(
        recorded.begin(), recorded.end(), statement.extent.begin,
        [](const StatementPlace& place, std::size_t at) { return place.statement < at; });
    // Only an exact start counts, as lower_bound otherwise gives the next recorded statement.
    if (found == recorded.end() || found->statement != statement.extent.begin)
        return nullptr;
    // The reverse of the index step in PlaceOf; the two must change together.
    return &Tree().Root() + 1 + (found - recorded.begin());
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
    // The root stands for no class, so a definition directly under it has no base.
    return base == &Tree().Root() ? nullptr : base;
}
