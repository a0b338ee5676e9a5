#pragma once

#include "dialogs/TextSearch.h"

#include <QObject>

class CChildFrame;
class CFindReplaceDlg;
class CVarnelView;
class DocumentWindows;
class QPlainTextEdit;
class QWidget;

// The Edit menu's commands on the active script window. Copy and Select All also serve the
// console when it has the focus; the commands that change text go to the script view only.
// Find, Replace and Find Next use one dialog per script view, which keeps its options.
class EditCommands : public QObject {
    Q_OBJECT
public:
    // Messages are owned by `dialogParent`.
    EditCommands(DocumentWindows* documents, QWidget* dialogParent);

    void Undo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    void Find();
    void Replace();
    void FindNext();

private:
    CChildFrame* ActiveFrame() const;
    CVarnelView* ActiveView() const;
    QPlainTextEdit* FocusedPane() const;
    CFindReplaceDlg* DialogFor(CVarnelView* view);

    DocumentWindows* m_documents;
    QWidget* m_dialogParent;
    FindOptions m_lastFind; // for Find Next in a window that has not searched yet
};
