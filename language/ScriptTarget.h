#pragma once

#include "language/ConsoleSink.h"
#include "language/DefinitionTree.h"
#include "language/ParseTarget.h"

#include <string>

// The usual target of a parse: it records definitions in its definition tree, keeps the
// Game Name field that a $DefNames statement fills, and writes errors and the tree's
// warnings as diagnostic lines to its console. Without a console, lines are dropped.
class ScriptTarget : public ParseTarget, public WarningSink {
public:
    ScriptTarget();
    ~ScriptTarget() override = default;

    void SetConsole(ConsoleSink* console) { m_pConsole = console; }

    bool AddDefinition(std::string_view name, std::string_view smartName,
                       std::string_view baseClass, std::string_view game, int line) override;
    void ReportErrorLine(std::string message, int line) override;
    void ReportWarning(std::string message, int line) override;

    // Empties the definition tree and both counts. The game name stays.
    virtual void ResetForParse();

    DefinitionTree& Tree() { return m_tree; }
    const DefinitionTree& Tree() const { return m_tree; }
    int GetClassCount() const { return m_tree.GetClassCount(); }
    int GetEntityCount() const { return m_tree.GetEntityCount(); }

    // The Game Name field: set by $DefNames statements, and by whoever edits it.
    virtual std::string GetGameName() { return m_strGameName; }

protected:
    // A $DefNames statement has just set m_strGameName; windows refresh their fields here.
    virtual void OnGameNameRecorded() {}

    std::string m_strGameName;

private:
    DefinitionTree m_tree;
    ConsoleSink* m_pConsole = nullptr;
};
