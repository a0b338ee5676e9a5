#pragma once

#include <string_view>
#include <vector>

enum class MemberKind { Key, Attribute, Flags, Options };

// A key, attribute or flag block that a $DefEnt statement's body declares. Texts are views
// into the statement's text, quotes left out.
struct StatementMember {
    MemberKind kind = MemberKind::Key;
    std::string_view name;  // KEY-NAME of a def_key or a block, the attribute of a def_att
    std::string_view value; // a def_att's value; empty for the others
};

// The members of the statement whose text is `statement`, in the order written. Read as
// leniently as the outline is: an unfinished member is left out.
std::vector<StatementMember> ReadStatementMembers(std::string_view statement);
