/*
 * Carries the Edit menu's commands to the active script window, which is looked up at each call,
 * so a command without a window does nothing. A search dialog is made on first use as a child of
 * its view and found there again by its type. When a dialog finishes, its options go to
 * m_lastFind, which lets Find Next search in a window that has no dialog.
 */
#include "shell/EditCommands.h"

#include "dialogs/FindReplaceDlg.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelView.h"
#include "shell/ChildFrame.h"
#include "shell/DocumentWindows.h"

EditCommands::EditCommands(DocumentWindows* documents, QWidget* dialogParent)
    : QObject(dialogParent), m_documents(documents), m_dialogParent(dialogParent) {}

CChildFrame* EditCommands::ActiveFrame() const {
    return m_documents->ActiveFrame();
}

CVarnelView* EditCommands::ActiveView() const {
    CChildFrame* frame = ActiveFrame();
    return frame ? frame->View() : nullptr;
}

void EditCommands::Undo() {
    if (CVarnelView* view = ActiveView())
        view->undo();
}

void EditCommands::Cut() {
    if (CVarnelView* view = ActiveView())
        view->cut();
}

void EditCommands::Paste() {
    if (CVarnelView* view = ActiveView())
        view->paste();
}

void EditCommands::Copy() {
    if (QPlainTextEdit* pane = FocusedPane())
        pane->copy();
}

void EditCommands::SelectAll() {
    if (QPlainTextEdit* pane = FocusedPane())
        pane->selectAll();
}

// Copy and Select All also serve the console, when it has the focus.
QPlainTextEdit* EditCommands::FocusedPane() const {
    CChildFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return nullptr;
    if (frame->Console()->hasFocus())
        return frame->Console();
    return frame->View();
}

void EditCommands::Find() {
    if (CVarnelView* view = ActiveView())
        DialogFor(view)->ShowFind();
}

void EditCommands::Replace() {
    if (CVarnelView* view = ActiveView())
        DialogFor(view)->ShowReplace();
}

// A window that has not searched yet looks for what the last search looked for.
void EditCommands::FindNext() {
    CVarnelView* view = ActiveView();
    if (view == nullptr)
        return;
    // This search makes no dialog, so the window goes on using m_lastFind until Find or Replace is
    // chosen there. With nothing remembered, the dialog below takes over and asks for a text.
    if (view->findChild<CFindReplaceDlg*>() == nullptr && !m_lastFind.text.isEmpty()) {
        // The `::` is needed: inside the class, plain FindNext means this method.
        if (!::FindNext(view, m_lastFind))
            CFindReplaceDlg::ShowCannotFind(m_dialogParent, m_lastFind.text);
        return;
    }
    CFindReplaceDlg* dialog = DialogFor(view);
    if (dialog->GetOptions().text.isEmpty())
        dialog->ShowFind();
    else
        dialog->OnFindNext();
}

CFindReplaceDlg* EditCommands::DialogFor(CVarnelView* view) {
    if (auto* dialog = view->findChild<CFindReplaceDlg*>())
        return dialog;
    auto* dialog = new CFindReplaceDlg(view, view);
    connect(dialog, &QDialog::finished, this,
            [this, dialog] { m_lastFind = dialog->GetOptions(); });
    return dialog;
}
