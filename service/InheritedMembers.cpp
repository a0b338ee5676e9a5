/*
 * Walks from a definition up its parents, rereads each one's statement text for members, and
 * formats the result as lines for a hover text. Nearest-first order is what decides overriding, so
 * the walk must not be reversed.
 */
#include "service/InheritedMembers.h"

#include <set>
#include <utility>

namespace {

std::string_view KindWord(MemberKind kind) {
    switch (kind) {
    case MemberKind::Key: return "key";
    case MemberKind::Attribute: return "attribute";
    case MemberKind::Flags: return "flags";
    case MemberKind::Options: return "options";
    }
    return "";
}

} // namespace

std::vector<InheritedMember> InheritedMembers(const CheckedScript& script,
                                              const DefinitionNode& node) {
    std::vector<InheritedMember> members;
    // Kind and name together form the key, so a key and an attribute of the same name do not
    // override each other.
    std::set<std::pair<MemberKind, std::string_view>> given;
    // The node without a parent is the tree's root, not a class, so the walk stops before it.
    for (const DefinitionNode* owner = &node; owner && owner->Parent(); owner = owner->Parent()) {
        const StatementOutline* statement = script.StatementOf(owner);
        if (!statement)
            continue;
        const ByteSpan extent = statement->extent;
        const std::string_view text = script.Text().substr(extent.begin, extent.end - extent.begin);
        for (const StatementMember& member : ReadStatementMembers(text)) {
            // The first declaration met wins: if the node and its base both declare key health,
            // the base's is marked overridden but still listed.
            const bool overridden = !given.emplace(member.kind, member.name).second;
            members.push_back({member, owner, overridden});
        }
    }
    return members;
}

std::string DescribeMembers(const std::vector<InheritedMember>& members) {
    std::string text;
    for (const InheritedMember& inherited : members) {
        text += '\n';
        text += KindWord(inherited.member.kind);
        text += ' ';
        text += inherited.member.name;
        if (!inherited.member.value.empty()) {
            text += " = ";
            text += inherited.member.value;
        }
        text += ": ";
        text += inherited.from->m_strName;
        if (inherited.overridden)
            text += " (overridden)";
    }
    return text;
}
