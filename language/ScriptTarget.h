#pragma once

#include "language/DefinitionTree.h"
#include "language/Diagnostic.h"
#include "language/ParseTarget.h"

#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

// The target of one parse of `script` (for a script read piece by piece, the piece that the
// parse reads, as TextMoved tells): it records the definitions in a definition tree of
// its own and keeps every error and every warning of the tree as a diagnostic, with the
// byte range of the token the finding is about.
class ScriptTarget : public ParseTarget, public WarningSink {
public:
    // The tree takes its memory from `memory` (nullptr: the default heap).
    explicit ScriptTarget(std::string_view script,
                          std::shared_ptr<std::pmr::memory_resource> memory = nullptr);
    ~ScriptTarget() override;
    ScriptTarget(const ScriptTarget&) = delete;
    ScriptTarget& operator=(const ScriptTarget&) = delete;

    bool AddDefinition(std::string_view name, std::string_view smartName,
                       std::string_view baseClass, std::string_view game, int line) override;
    void PrepareName(std::string_view name) override;
    void PrepareDefinition(std::string_view name, std::string_view smartName,
                           std::string_view baseClass) override;
    void TextMoved(std::string_view text, std::size_t offset) override;
    void ReportErrorLine(std::string message, int line, TokenSpan token) override;
    void ReportWarning(std::string message, int line, std::string_view subject) override;

    DefinitionTree& Tree() { return *m_pTree; }
    const std::vector<Diagnostic>& Diagnostics() const { return m_diagnostics; }

    // Hand the results over once the parse has ended; the target is spent afterwards.
    std::unique_ptr<DefinitionTree> TakeTree();
    std::vector<Diagnostic> TakeDiagnostics() { return std::move(m_diagnostics); }

private:
    TokenSpan SpanOf(std::string_view text) const;

    std::string_view m_script;       // the bytes the parse reads now
    std::size_t m_nScriptOffset = 0; // where they begin in the script
    std::unique_ptr<DefinitionTree> m_pTree;
    std::vector<Diagnostic> m_diagnostics;
};
