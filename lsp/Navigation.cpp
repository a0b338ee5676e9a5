#include "lsp/Navigation.h"

#include "lsp/ProtocolJson.h"

namespace {

// The name token under the cursor and the definition the check tied it to.
struct NameAtCursor {
    ByteSpan span;
    const DefinitionNode* definition = nullptr;
};

// A base-class name resolves to the parent of the node its statement recorded: that is
// the class the checker hung it under. When the statement was not recorded, the tree's
// lookup says where the name leads now.
const DefinitionNode* ResolvedBase(const CheckedDocument& checked,
                                   const StatementOutline& statement) {
    const DefinitionNode* node = checked.NodeOf(statement);
    const DefinitionNode* base =
        node ? node->Parent() : checked.Tree().FindDefinition(statement.baseClassText);
    return base == &checked.Tree().Root() ? nullptr : base;
}

NameAtCursor NameAt(const CheckedDocument& checked, Utf16Position position, bool baseOnly) {
    const std::size_t offset = checked.Text().Index().OffsetOf(position);
    const StatementOutline* statement = checked.StatementAt(offset);
    if (!statement || statement->kind != StatementKind::Entity)
        return {};
    if (statement->baseClass.Contains(offset))
        return {statement->baseClass, ResolvedBase(checked, *statement)};
    if (!baseOnly && statement->keyName.Contains(offset))
        return {statement->keyName, checked.NodeOf(*statement)};
    return {};
}

std::string Describe(const DefinitionNode& node) {
    std::string text = node.IsEntity() ? "entity " : "class ";
    text += node.m_strName;
    if (node.IsEntity())
        text += " \"" + node.SmartName() + "\"";
    text += "\nbase classes: ";
    if (!node.Parent() || !node.Parent()->Parent())
        return text + "none";
    for (const DefinitionNode* base = node.Parent(); base->Parent(); base = base->Parent()) {
        if (base != node.Parent())
            text += " \u2192 ";
        text += base->m_strName;
    }
    return text;
}

} // namespace

nlohmann::json DefinitionAt(const CheckedDocument& checked, const std::string& uri,
                            Utf16Position position) {
    const NameAtCursor name = NameAt(checked, position, true);
    if (!name.definition)
        return nullptr;
    const LineIndex& index = checked.Text().Index();
    const StatementOutline* target = checked.StatementOf(name.definition);
    return protocol::Location{uri, target
                                       ? index.RangeOf(target->keyName.begin, target->keyName.end)
                                       : index.LineRange(name.definition->m_nLine - 1)};
}

nlohmann::json HoverAt(const CheckedDocument& checked, Utf16Position position) {
    const NameAtCursor name = NameAt(checked, position, false);
    if (!name.definition)
        return nullptr;
    return protocol::Hover{{"plaintext", Describe(*name.definition)},
                           checked.Text().Index().RangeOf(name.span.begin, name.span.end)};
}
