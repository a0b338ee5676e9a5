/*
 * Collects the tokens of a statement's body, then goes through them looking for member keywords. A
 * table gives, for each keyword, how many tokens further on its name and value stand, so members
 * are picked by position and the tokens in between are not checked.
 */
#include "service/StatementMembers.h"

#include "language/Keywords.h"
#include "language/ScriptTokens.h"

namespace {

// How far behind its keyword a member's name and value stand:
// def_key : TYPE : "KEY" ...   def_att : NAME : VALUE   $DefFlags [ "KEY" ...
struct MemberShape {
    std::string_view keyword;
    MemberKind kind;
    std::size_t nameAt;
    std::size_t valueAt; // 0: none
};
constexpr MemberShape kShapes[] = {
    {kw::DefKey, MemberKind::Key, 4, 0},
    {kw::DefAtt, MemberKind::Attribute, 2, 4},
    {kw::DefFlags, MemberKind::Flags, 2, 0},
    {kw::DefOptions, MemberKind::Options, 2, 0},
};

const MemberShape* ShapeOf(const PlacedToken& token) {
    for (const MemberShape& shape : kShapes)
        if (token.Is(shape.keyword))
            return &shape;
    return nullptr;
}

} // namespace

std::vector<StatementMember> ReadStatementMembers(std::string_view statement) {
    std::vector<PlacedToken> tokens;
    ScriptTokens scanner(statement);
    bool inBody = false;
    while (const auto token = scanner.Next()) {
        // Stays true from the first open brace on, so keywords in the statement's header are never
        // taken for members.
        inBody = inBody || token->Is(kw::OpenBrace);
        if (inBody)
            tokens.push_back(*token);
    }
    std::vector<StatementMember> members;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const MemberShape* shape = ShapeOf(tokens[at]);
        // The farthest token needed must exist: a def_att at index 5 reads its value at index 9,
        // so with nine tokens or fewer it is skipped.
        if (!shape || at + std::max(shape->nameAt, shape->valueAt) >= tokens.size())
            continue;
        StatementMember member{shape->kind, tokens[at + shape->nameAt].text, {}};
        if (shape->valueAt)
            member.value = tokens[at + shape->valueAt].text;
        members.push_back(member);
    }
    return members;
}
