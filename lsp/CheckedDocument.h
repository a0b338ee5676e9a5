#pragma once

#include "language/ScriptCheck.h"
#include "lsp/ScriptOutline.h"
#include "lsp/TextSnapshot.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// One version of a document with the result of checking it: the findings, the definition
// tree, and which statement recorded which definition. Everything the features answer
// comes from here, so that they agree with each other and with the checker.
//
// The findings are those of the check that goes on after errors, so that one publish shows
// every error of the script. The tree is that of the check that stops at the first error, as
// the editor's Verify and varnel-verify --tree build it; the two are one check until a
// statement fails.
class CheckedDocument {
public:
    // Runs the check on the snapshot's bytes.
    CheckedDocument(std::shared_ptr<const TextSnapshot> text, int version);

    int Version() const { return m_version; }
    const TextSnapshot& Text() const { return *m_text; }
    // Every error and warning of the script, in the order found.
    const std::vector<Diagnostic>& Diagnostics() const { return m_findings.diagnostics; }
    // The tree up to the first failing statement; a failing script is checked for it again.
    const DefinitionTree& Tree() const;

    // The statement structure of the checked text, read on first use.
    const ScriptOutline& Outline() const;
    // The $DefEnt statement that recorded `node`, or null.
    const StatementOutline* StatementOf(const DefinitionNode* node) const;
    // The node that `statement` recorded, or null when the check refused it or stopped
    // before it.
    const DefinitionNode* NodeOf(const StatementOutline& statement) const;
    // The statement whose text holds the byte at `offset`, or null.
    const StatementOutline* StatementAt(std::size_t offset) const;

private:
    void LinkStatementsAndNodes() const;

    std::shared_ptr<const TextSnapshot> m_text;
    int m_version;
    CheckResult m_findings;

    // Filled on first use, and only for a script that failed.
    mutable std::optional<CheckResult> m_stopped;

    // Filled on first use; a check whose tree nobody asks for costs nothing more.
    mutable std::optional<ScriptOutline> m_outline;
    mutable bool m_linked = false;
    mutable std::unordered_map<const DefinitionNode*, const StatementOutline*> m_statementOf;
    mutable std::unordered_map<const StatementOutline*, const DefinitionNode*> m_nodeOf;
};
