// The main frame's commands that act on the active script window: editing, finding,
// printing, and the help commands.
#include "shell/MainFrame.h"

#include "editor/ConsoleView.h"
#include "editor/VarnelView.h"
#include "editor/dialogs/FindReplaceDlg.h"
#include "shell/ChildFrame.h"
#include "shell/ScriptPrinter.h"
#include "shell/platform/AboutDlg.h"
#include "shell/platform/HelpFile.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>
#include <QWhatsThis>

namespace {

const QString kPreviewPagesKey = QStringLiteral("Settings/PreviewPages");

} // namespace

// Copy and Select All also serve the console; the other commands change text and go to
// the script view only.
void CMainFrame::OnEditCommand(CommandId id) {
    // Commands can arrive with no script window active, and then nothing happens.
    CChildFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return;
    CVarnelView* view = frame->View();
    // Focus picks the target of Copy and Select All. Unless the console itself has the focus, they
    // act on the script view.
    const bool consoleFocused = frame->Console()->hasFocus();
    switch (id) {
    case ID_EDIT_UNDO: view->undo(); break;
    case ID_EDIT_CUT: view->cut(); break;
    case ID_EDIT_PASTE: view->paste(); break;
    case ID_EDIT_COPY: consoleFocused ? frame->Console()->copy() : view->copy(); break;
    case ID_EDIT_SELECT_ALL:
        consoleFocused ? frame->Console()->selectAll() : view->selectAll();
        break;
    case ID_EDIT_FIND:
    case ID_EDIT_REPLACE:
    case ID_EDIT_REPEAT: OnFind(view, id); break;
    default: break;
    }
}

// Created on first use and then shared by printing, preview and page setup, so a choice made in
// one carries over to the others. The margins are applied only at creation, so later calls do not
// reset what the user chose.
QPrinter* CMainFrame::Printer() {
    if (m_pPrinter == nullptr) {
        m_pPrinter = new QPrinter(QPrinter::HighResolution);
        CScriptPrinter::ApplyMargins(m_pPrinter);
    }
    return m_pPrinter;
}

void CMainFrame::OnFilePrint(bool withDialog) {
    CVarnelView* view = ActiveView();
    if (view == nullptr)
        return;
    QPrinter* printer = Printer();
    // ActiveFrame() cannot be null here, because ActiveView() has just returned a view from it.
    // The name is set before the dialog opens, so both ways of printing use it.
    printer->setDocName(ActiveFrame()->Caption());
    if (withDialog) {
        QPrintDialog dialog(printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    CScriptPrinter(*view->document(), view->ScriptFont()).Print(printer);
}

// Print Preview keeps the number of pages shown, one or two, between runs.
void CMainFrame::OnFilePrintPreview() {
    CVarnelView* view = ActiveView();
    if (view == nullptr)
        return;
    // The paint handler below captures this object by reference, so it has to live until exec()
    // returns.
    const CScriptPrinter script(*view->document(), view->ScriptFont());
    QPrintPreviewDialog preview(Printer(), this);
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    QSettings settings;
    // A missing key reads as 0 and leaves the dialog's own view mode. After the first preview the
    // stored value is 1 or 2, and only 2 switches to facing pages.
    if (pages && settings.value(kPreviewPagesKey, 0).toInt() == 2)
        pages->setViewMode(QPrintPreviewWidget::FacingPagesView);
    // Connected before exec(), because the dialog asks for its pages through this signal and would
    // otherwise show nothing of the script.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&script](QPrinter* printer) { script.Print(printer); });
    preview.exec();
    if (pages)
        settings.setValue(kPreviewPagesKey,
                          pages->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1);
}

void CMainFrame::OnFilePrintSetup() {
    QPageSetupDialog dialog(Printer(), this);
    dialog.exec();
}

void CMainFrame::OnContextHelp() {
    QWhatsThis::enterWhatsThisMode();
}

// Find, Replace and Find Next use one dialog per script view, which keeps its options.
void CMainFrame::OnFind(CVarnelView* view, CommandId id) {
    // The dialog is looked up among the view's children, so each view finds its own and no pointer
    // has to be kept here.
    auto* dialog = view->findChild<CFindReplaceDlg*>();
    if (dialog == nullptr) {
        // Find Next in a view without a dialog repeats the last search from another one. After a
        // search for "door" in one window, whose dialog has finished, Find Next in a second window
        // looks for "door" without opening a dialog. With no earlier text, control goes on to
        // create one.
        if (id == ID_EDIT_REPEAT && !m_lastFind.text.isEmpty()) {
            if (!FindNext(view, m_lastFind))
                CFindReplaceDlg::ShowCannotFind(this, m_lastFind.text);
            return;
        }
        dialog = new CFindReplaceDlg(view, view);
        // The options are copied when a dialog finishes, not at each search, so m_lastFind holds
        // those of the dialog that finished last.
        connect(dialog, &QDialog::finished, this,
                [this, dialog] { m_lastFind = dialog->GetOptions(); });
    }
    if (id == ID_EDIT_FIND)
        dialog->ShowFind();
    else if (id == ID_EDIT_REPLACE)
        dialog->ShowReplace();
    else if (dialog->GetOptions().text.isEmpty())
        dialog->ShowFind();
    else
        dialog->OnFindNext();
}

void CMainFrame::OnHelp() {
    OpenHelpFile(this);
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about(this);
    about.exec();
}
