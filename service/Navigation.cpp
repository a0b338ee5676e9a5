/*
 * Resolves an offset to a class or entity name and answers from the definition tied to it. NameAt
 * makes that decision for both DefinitionAt and HoverAt, which differ in what they accept: the
 * first only base-class names, the second also a statement's own name.
 */
#include "service/Navigation.h"

#include "service/InheritedMembers.h"

NameAtCursor NameAt(const CheckedScript& script, std::size_t offset) {
    const StatementOutline* statement = script.StatementAt(offset);
    if (!statement || statement->kind != StatementKind::Entity)
        return {};
    if (statement->baseClass.Contains(offset))
        return {statement->baseClass, script.BaseOf(*statement), statement, true};
    if (statement->keyName.Contains(offset))
        return {statement->keyName, script.NodeOf(*statement), statement, false};
    return {};
}

DefinitionPlace PlaceOf(const CheckedScript& script, const DefinitionNode& node) {
    if (const StatementOutline* statement = script.StatementOf(&node))
        return {statement->keyName, statement->extent, node.m_nLine};
    return {{}, {}, node.m_nLine};
}

std::optional<DefinitionPlace> DefinitionAt(const CheckedScript& script, std::size_t offset) {
    const NameAtCursor name = NameAt(script, offset);
    // A statement's own name yields nothing here, since the cursor is already at its definition.
    if (!name.isBaseClass || !name.definition)
        return std::nullopt;
    return PlaceOf(script, *name.definition);
}

namespace {

std::string Describe(const DefinitionNode& node) {
    std::string text = node.IsEntity() ? "entity " : "class ";
    text += node.m_strName;
    if (node.IsEntity())
        text += " \"" + node.SmartName() + "\"";
    text += "\nbase classes: ";
    // A parent that has no parent itself is the tree's root, so such a definition has no base
    // classes.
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

std::optional<HoverText> HoverAt(const CheckedScript& script, std::size_t offset) {
    const NameAtCursor name = NameAt(script, offset);
    if (!name.definition)
        return std::nullopt;
    // Each member line begins with its own line break, so the two texts join directly and no
    // members leave no blank line.
    return HoverText{name.span, Describe(*name.definition) +
                                    DescribeMembers(InheritedMembers(script, *name.definition))};
}
