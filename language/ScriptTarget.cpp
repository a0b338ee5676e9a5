#include "language/ScriptTarget.h"

#include "language/Messages.h"

#include <functional>

ScriptTarget::ScriptTarget(std::string_view script,
                           std::shared_ptr<std::pmr::memory_resource> memory)
    : m_script(script), m_pTree(std::make_unique<DefinitionTree>(this, std::move(memory))) {
    m_locator.SetText(script, 0, 1, 0);
}

ScriptTarget::~ScriptTarget() {
    if (m_pTree)
        m_pTree->SetWarningSink(nullptr);
}

// The new definition's slots start loading first, so that the wait overlaps recording the
// oldest one.
void ScriptTarget::AddDefinition(const Definition& definition) {
    const DefinitionTree::Hashes hashes =
        m_pTree->PrefetchDefinition(definition.name, definition.smartName, definition.baseClass);
    if (m_nPending == kHeldBack)
        RecordFirstPending();
    m_pending[(m_nFirstPending + m_nPending++) % kHeldBack] = {definition, hashes};
}

void ScriptTarget::RecordFirstPending() {
    const Pending& first = m_pending[m_nFirstPending];
    m_nFirstPending = (m_nFirstPending + 1) % kHeldBack;
    --m_nPending;
    const Definition& definition = first.definition;
    const std::size_t nodes = m_pTree->NodeCount();
    m_pTree->AddDefinition(definition.name, definition.smartName, definition.baseClass,
                           definition.game, definition.line, first.hashes);
    if (m_pPlaces && !definition.name.empty())
        RecordPlace(definition, m_pTree->NodeCount() > nodes);
}

// Due while the definition's views still point into the bytes held: its tokens are found from
// them. A game name has no statement of its own in the table.
void ScriptTarget::RecordPlace(const Definition& definition, bool recorded) {
    const TokenSpan base =
        definition.baseClass.empty() ? TokenSpan{} : SpanOf(definition.baseClass);
    const StatementPlace place{definition.statement, SpanOf(definition.name), base};
    (recorded ? m_pPlaces->recorded : m_pPlaces->refused).push_back(place);
}

void ScriptTarget::Flush() {
    while (m_nPending > 0)
        RecordFirstPending();
}

void ScriptTarget::LeaveText(std::size_t offset) {
    Flush();
    m_nNextLineStart = m_locator.LineStartOf(offset);
}

void ScriptTarget::TextMoved(std::string_view text, std::size_t offset, int line) {
    m_script = text;
    m_nScriptOffset = offset;
    m_locator.SetText(text, offset, line, m_nNextLineStart);
}

void ScriptTarget::ReportErrorLine(msg::Id id, std::string message, int line, TokenSpan token) {
    Flush(); // the definition's warnings come first
    Add({msg::Of(id).kind,
         std::move(message),
         line,
         token.begin,
         token.end,
         msg::Of(id).code,
         {},
         {}});
}

void ScriptTarget::ReportWarning(msg::Id id, std::string message, int line,
                                 std::string_view subject) {
    const TokenSpan token = SpanOf(subject);
    Add({msg::Of(id).kind,
         std::move(message),
         line,
         token.begin,
         token.end,
         msg::Of(id).code,
         {},
         {}});
}

// The token lies in the bytes the parse holds: a statement's errors are passed on before the
// parse lets go of its bytes, and so are the warnings of its definition.
void ScriptTarget::Add(Diagnostic diagnostic) {
    if (diagnostic.HasToken()) {
        diagnostic.tokenFrom = m_locator.Locate(diagnostic.tokenBegin);
        diagnostic.tokenTo = m_locator.Locate(diagnostic.tokenEnd);
    }
    m_diagnostics.push_back(std::move(diagnostic));
}

std::unique_ptr<DefinitionTree> ScriptTarget::TakeTree() {
    Flush();
    m_pTree->SetWarningSink(nullptr);
    return std::move(m_pTree);
}

// Names reach the tree as views into the script; a quoted name's quotes stand right around
// its bytes. Texts from anywhere else have no place in the script.
TokenSpan ScriptTarget::SpanOf(std::string_view text) const {
    const std::less_equal<const char*> notAfter;
    const char* const first = m_script.data();
    const char* const last = first + m_script.size();
    if (text.data() == nullptr || !notAfter(first, text.data()) ||
        !notAfter(text.data() + text.size(), last))
        return {};
    std::size_t begin = static_cast<std::size_t>(text.data() - first);
    std::size_t end = begin + text.size();
    if (begin > 0 && m_script[begin - 1] == '"' && end < m_script.size() && m_script[end] == '"') {
        --begin;
        ++end;
    }
    return {m_nScriptOffset + begin, m_nScriptOffset + end};
}
