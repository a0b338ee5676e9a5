#include "service/References.h"

#include "service/Navigation.h"

DefinitionReferences ReferencesOf(const CheckedScript& script, const DefinitionNode& definition) {
    DefinitionReferences references{&definition, {}, {}};
    if (const StatementOutline* own = script.StatementOf(&definition))
        references.declaration = own->keyName;
    for (const StatementOutline& statement : script.Outline().statements) {
        // Only a statement that names this definition's name can lead to it.
        if (statement.baseClass.Found() && statement.baseClassText == definition.m_strName &&
            script.BaseOf(statement) == &definition)
            references.uses.push_back(statement.baseClass);
    }
    return references;
}

std::optional<DefinitionReferences> ReferencesAt(const CheckedScript& script, std::size_t offset) {
    const NameAtCursor name = NameAt(script, offset);
    if (!name.definition)
        return std::nullopt;
    return ReferencesOf(script, *name.definition);
}
