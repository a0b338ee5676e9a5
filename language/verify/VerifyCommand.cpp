// The Verify command of the script view: checks the whole script, shows the tree and the
// diagnostics, then either reports success or moves the caret to the failing line.
#include "editor/VarnelView.h"

#include "browser/TreeDialogBar.h"
#include "editor/ScriptText.h"
#include "editor/VarnelDoc.h"
#include "language/ScriptParser.h"
#include "language/verify/VerifyReportDlg.h"

#include <QMessageBox>

void CVarnelView::OnVerify() {
    if (!m_bVerifiable) {
        QMessageBox::warning(this, tr("Error"), tr("Cannot verify : invalid file."));
        return;
    }
    const int caretLine = CaretLine();
    ScriptParser parser;
    CVerifyReportDlg report(this);
    bool accepted = false;
    {
        CWaitCursor wait;
        const std::string text = BeginParse(parser);
        if (text.empty()) {
            QMessageBox box(QMessageBox::NoIcon, tr("Script Verification"),
                            tr("The script is empty."), QMessageBox::Ok, this);
            box.exec();
            return;
        }
        accepted = parser.Parse(text);
        m_pTreeBar->RebuildTree();
    }
    if (!accepted) {
        SelectLine(parser.GetLine()); // the console's last line says what failed
        return;
    }
    report.SetMessage(tr("Verification of the ") + FromScriptBytes(m_pTreeBar->GetGameName()) +
                      tr(" script was successful!"));
    report.SetSymbolCount(parser.GetSymbolCount());
    report.SetClassCount(static_cast<unsigned>(m_pTreeBar->GetClassCount()));
    report.SetEntityCount(static_cast<unsigned>(m_pTreeBar->GetEntityCount()));
    report.exec();
    SelectLine(caretLine);
}
