// The script commands of the view: statement templates, the two wizards, go to line,
// options and the level editor. Each menu command and its Tools bar twin arrive here.
#include "editor/VarnelView.h"

#include "browser/TreeDialogBar.h"
#include "editor/dialogs/GoToLineDlg.h"
#include "editor/dialogs/OptionsDlg.h"
#include "editor/texts/StatementTemplates.h"
#include "shell/platform/BrannockLauncher.h"
#include "wizards/EntityWizardDlg.h"
#include "wizards/ModifierWizardDlg.h"

#include <QMessageBox>

void CVarnelView::RunCommand(CommandId id) {
    switch (id) {
    case ID_ENTITY_WIZARD: OnEntityWizard(); break;
    case ID_MODIFIER_WIZARD: OnModifierWizard(); break;
    case ID_VERIFY: OnVerify(); break;
    case ID_VIEW_OPTIONS: OnViewOptions(); break;
    case ID_RUN_BRANNOCK: OnRunBrannock(); break;
    case ID_GO_TO_ENTRY: OnGoToEntry(); break;
    case ID_LOAD_INFO: OnLoadInfo(); break;
    case ID_GO_TO_LINE: OnGoToLine(); break;
    default: OnInsertTemplate(id); break; // other commands insert nothing
    }
}

// The templates take GAME and BASE from the tree bar's fields at the moment of the command.
void CVarnelView::OnInsertTemplate(CommandId id) {
    switch (id) {
    case ID_INSERT_ENTITY:
        InsertText(BlankEntity(m_pTreeBar->GetGameName(), m_pTreeBar->GetBaseClassName()));
        break;
    case ID_INSERT_CLASS:
        InsertText(BlankClass(m_pTreeBar->GetGameName(), m_pTreeBar->GetBaseClassName()));
        break;
    case ID_INSERT_GLOBAL: InsertText(BlankGlobal(m_pTreeBar->GetGameName())); break;
    case ID_INSERT_NAME: InsertText(BlankName(m_pTreeBar->GetGameName())); break;
    case ID_INSERT_ATTRIBUTE: InsertText(BlankAttribute()); break;
    case ID_INSERT_KEY: InsertText(BlankKey()); break;
    case ID_INSERT_FLAGS: InsertText(BlankFlags()); break;
    case ID_INSERT_OPTIONS: InsertText(BlankOptions()); break;
    case ID_INSERT_FLAG_OPTION: InsertText(BlankFlagOption()); break;
    default: break;
    }
}

void CVarnelView::OnEntityWizard() {
    CEntityWizardDlg wizard(this);
    wizard.SetDefaultBaseClass(m_pTreeBar->GetBaseClassName());
    wizard.SetDefaultGame(m_pTreeBar->GetGameName());
    if (wizard.exec() == QDialog::Accepted)
        InsertText(wizard.GetResult());
}

void CVarnelView::OnModifierWizard() {
    CModifierWizardDlg wizard(this);
    if (wizard.exec() == QDialog::Accepted)
        InsertText(wizard.GetResult());
}

void CVarnelView::OnGoToLine() {
    CGoToLineDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        SelectLine(dialog.GetLineNumber());
}

// The options are offered but, as always, change nothing.
void CVarnelView::OnViewOptions() {
    COptionsDlg dialog(this);
    dialog.exec();
}

// Every way the start can fail gets the same box, a program that will not start included.
void CVarnelView::OnRunBrannock() {
    if (LaunchBrannock() != BrannockLaunch::Started) {
        QMessageBox box(QMessageBox::NoIcon, tr("Error"), tr("Could not run Brannock"),
                        QMessageBox::Ok, this);
        box.exec();
    }
}
