/*
 * Writes one file's outcome as text: header, diagnostics, counts for an accepted script and, if
 * asked for, the tree.
 */
#include "cli/ConsoleReport.h"

#include "language/ReportTexts.h"
#include "language/TreeText.h"

void ConsoleReport::File(const std::string& path, const CheckedFile& file) {
    if (m_withHeaders && file.Opened())
        m_out << "==> " << path << " <==\n";
    if (file.status == CheckedFile::Status::Empty)
        m_out << report::EmptyScript << '\n';
    // A file that could not be opened or read gets no complaint here.
    if (file.status != CheckedFile::Status::Checked)
        return;
    const CheckResult& result = file.result;
    for (const Diagnostic& diagnostic : result.diagnostics)
        m_out << FormatDiagnostic(diagnostic);
    if (result.accepted) {
        m_out << report::SuccessMessage(result.gameName) << '\n'
              << report::ClassCountLabel << ' ' << result.ClassCount() << '\n'
              << report::EntityCountLabel << ' ' << result.EntityCount() << '\n'
              << report::SymbolCountLabel << ' ' << result.symbolCount << '\n';
    }
    // The tree is written for a rejected script too, so a checked result must hold one.
    if (m_withTree)
        WriteTreeText(*result.tree, [this](std::string_view piece) { m_out << piece; });
}
