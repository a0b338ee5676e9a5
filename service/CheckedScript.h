#pragma once

#include "language/ScriptCheck.h"
#include "language/ScriptOutline.h"
#include "service/StatementJoin.h"

#include <map>
#include <optional>
#include <string_view>

// A script's bytes with the result of checking them: the findings, the definition tree, and
// which statement recorded which definition. Every feature of the language service answers
// from one of these, so that they agree with each other and with the checker.
//
// The findings are those of the check that goes on after errors, so that every error of the
// script is there. The tree is that of the check that stops at the first error, as the
// editor's Verify and varnel-verify --tree build it; the two are one check until a statement
// fails. The bytes are viewed, not copied: they must outlive this object and stay unchanged.
//
// Statements are tied to nodes by the places the check noted (CheckOptions::
// recordStatementPlaces), and read one at a time around them: the first answer after a check
// reads only the statements it is about. Without places, the whole outline is read and joined
// to the tree (StatementJoin).
class CheckedScript {
public:
    // Runs the check that goes on after errors.
    explicit CheckedScript(std::string_view text);
    // Takes the result of a check of `text` made with CheckOptions::recoverFromErrors, and
    // best with recordStatementPlaces.
    CheckedScript(std::string_view text, CheckResult findings);

    // The options of the check that the findings come from.
    static CheckOptions RecoveringCheck();

    std::string_view Text() const { return m_text; }
    const CheckResult& Findings() const { return m_findings; }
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
    // The class that the base-class name of `statement` leads to, or null.
    const DefinitionNode* BaseOf(const StatementOutline& statement) const;

    // Where the statements of Tree()'s nodes lie, or null when the check did not note them.
    const StatementPlaces* Places() const;
    // Where every $DefEnt statement of the script lies, recorded or refused, or null when
    // that is not known: the check did not note places, or a statement failed (a failing
    // statement is noted nowhere).
    const StatementPlaces* EveryPlace() const;
    // The place of `node`'s statement, or null.
    const StatementPlace* PlaceOf(const DefinitionNode* node) const;

private:
    const StatementJoin& Join() const;
    std::size_t ReadingStartBefore(std::size_t offset) const;

    std::string_view m_text;
    CheckResult m_findings;

    // Filled on first use, and only for a script that failed.
    mutable std::optional<CheckResult> m_stopped;

    // Filled on first use; a check whose tree nobody asks for costs nothing more.
    mutable std::optional<ScriptOutline> m_outline;
    mutable std::optional<StatementJoin> m_join;
    // The statements read one at a time, by their first byte.
    mutable std::map<std::size_t, StatementOutline> m_statements;
};
