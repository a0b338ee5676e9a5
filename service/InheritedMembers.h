#pragma once

#include "service/CheckedScript.h"
#include "service/StatementMembers.h"

#include <string>
#include <vector>

// A member that a definition has, with the class (or the definition itself) that declares
// it; one declared again by a nearer class is overridden there.
struct InheritedMember {
    StatementMember member;
    const DefinitionNode* from = nullptr;
    bool overridden = false;
};

// The members of `node` and of its base classes, nearest first, each class's in the order
// written.
std::vector<InheritedMember> InheritedMembers(const CheckedScript& script,
                                              const DefinitionNode& node);

// One line per member, "key health: weapon_shotgun", an overridden one marked; empty when
// there are none.
std::string DescribeMembers(const std::vector<InheritedMember>& members);
