#pragma once

#include "language/DefinitionTree.h"
#include "language/Diagnostic.h"
#include "language/ParseTarget.h"
#include "language/StatementPlaces.h"
#include "language/TextLocator.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

// The target of one check: it records the definitions in a definition tree of its own and
// keeps every error and every warning of the tree as a diagnostic, with the byte range of the
// token the finding is about and its lines and columns.
//
// A definition is recorded only when two more have come (or an error, or Flush): the index
// slots that recording it probes load meanwhile, while the parser reads on, instead of being
// waited for one after the other. So the views of the definitions held back must stay valid
// until then.
class ScriptTarget : public ParseTarget, public WarningSink {
public:
    // `text` is the script (or the part of it that the parse reads first, see TextMoved). The
    // tree takes its memory from `memory` (nullptr: the default heap).
    explicit ScriptTarget(std::string_view text,
                          std::shared_ptr<std::pmr::memory_resource> memory = nullptr);
    ~ScriptTarget() override;
    ScriptTarget(const ScriptTarget&) = delete;
    ScriptTarget& operator=(const ScriptTarget&) = delete;

    void AddDefinition(const Definition& definition) override;
    void ReportErrorLine(msg::Id id, std::string message, int line, TokenSpan token) override;
    void ReportWarning(msg::Id id, std::string message, int line,
                       std::string_view subject) override;

    // Records the definitions held back. Due at the end of the parse, and before the text that
    // their views point into goes.
    void Flush();
    // Records the definitions held back and notes where the line of `offset` begins: due before
    // the parse lets go of the bytes before `offset`, to read on from there.
    void LeaveText(std::size_t offset);
    // Tells that the parse now reads the script's bytes from `offset` on at `text`, and that
    // `offset`, the one given to LeaveText, is on line `line`.
    void TextMoved(std::string_view text, std::size_t offset, int line);

    // Notes from now on where the statement of each definition lies (see StatementPlaces), with
    // room for about `definitions` of them, so that a large table is not copied as it grows.
    void RecordStatementPlaces(std::size_t definitions) {
        m_pPlaces = std::make_unique<StatementPlaces>();
        m_pPlaces->recorded.reserve(definitions);
    }

    DefinitionTree& Tree() { return *m_pTree; }
    const std::vector<Diagnostic>& Diagnostics() const { return m_diagnostics; }

    // Hand the results over once the parse has ended; the target is spent afterwards.
    std::unique_ptr<DefinitionTree> TakeTree();
    std::vector<Diagnostic> TakeDiagnostics() {
        Flush();
        return std::move(m_diagnostics);
    }
    // Null unless RecordStatementPlaces was called.
    std::unique_ptr<StatementPlaces> TakeStatementPlaces() {
        Flush();
        return std::move(m_pPlaces);
    }

private:
    TokenSpan SpanOf(std::string_view text) const;
    void RecordFirstPending();
    void RecordPlace(const Definition& definition, bool recorded);
    void Add(Diagnostic diagnostic);

    std::string_view m_script;       // the bytes the parse reads now
    std::size_t m_nScriptOffset = 0; // where they begin in the script
    TextLocator m_locator;
    std::size_t m_nNextLineStart = 0; // of the offset given to LeaveText
    std::unique_ptr<DefinitionTree> m_pTree;
    std::vector<Diagnostic> m_diagnostics;
    std::unique_ptr<StatementPlaces> m_pPlaces;
    struct Pending {
        Definition definition;
        DefinitionTree::Hashes hashes;
    };
    static constexpr std::size_t kHeldBack = 2;
    Pending m_pending[kHeldBack]; // a ring, in the order they came
    std::size_t m_nFirstPending = 0;
    std::size_t m_nPending = 0;
};
