#pragma once

#include "language/DefinitionTree.h"
#include "language/ScriptOutline.h"

#include <string_view>
#include <unordered_map>

// Which outline statement recorded which tree node, found by joining the two on what both
// know: the definition's name and the line of its statement's "]" after the game list. It
// needs the whole outline and a walk of the whole tree; CheckedScript links them from the
// check's own statement places instead, and tests compare the two.
class StatementJoin {
public:
    // `outline` is that of `text`; both it and `tree` must outlive the join.
    StatementJoin(std::string_view text, const ScriptOutline& outline, const DefinitionTree& tree);

    const StatementOutline* StatementOf(const DefinitionNode* node) const;
    const DefinitionNode* NodeOf(const StatementOutline& statement) const;

private:
    std::unordered_map<const DefinitionNode*, const StatementOutline*> m_statementOf;
    std::unordered_map<const StatementOutline*, const DefinitionNode*> m_nodeOf;
};
