#include "language/ScriptTarget.h"

#include "language/Diagnostic.h"

ScriptTarget::ScriptTarget() : m_tree(this) {
    m_tree.SetGameNameListener([this](const std::string& game) {
        m_strGameName = game;
        OnGameNameRecorded();
    });
}

bool ScriptTarget::AddDefinition(std::string_view name, std::string_view smartName,
                                 std::string_view baseClass, std::string_view game, int line) {
    return m_tree.AddDefinition(name, smartName, baseClass, game, line);
}

void ScriptTarget::ReportErrorLine(std::string message, int line) {
    if (m_pConsole)
        m_pConsole->AppendLine(FormatDiagnostic(DiagnosticKind::Error, message, line));
}

void ScriptTarget::ReportWarning(std::string message, int line) {
    if (m_pConsole)
        m_pConsole->AppendLine(FormatDiagnostic(DiagnosticKind::Warning, message, line));
}

void ScriptTarget::ResetForParse() {
    m_tree.ResetForParse();
}
