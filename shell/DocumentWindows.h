#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <string>

class CChildFrame;
class CRecentFileList;
class DiskChanges;
class CVarnelDoc;
class QMdiArea;
class QWidget;
class RecoveryStore;
struct RecoveryCopy;

// The open scripts and their windows in the main window's MDI area: File New and Open,
// Save and Save As, Close, a second window on one document, and the prompts to save.
// A document lives as long as its last window; closing that window asks to save it.
class DocumentWindows : public QObject {
    Q_OBJECT
public:
    // Boxes and file dialogs are owned by `dialogParent`.
    DocumentWindows(QMdiArea* area, CRecentFileList* recentFiles, QWidget* dialogParent);
    ~DocumentWindows() override;

    // From now on, every modified document keeps a recovery copy in `store`.
    void UseRecoveryStore(RecoveryStore* store) { m_recovery = store; }
    // A document with the unsaved text of `copy`, kept on as the recovery copy `copyName`,
    // in a new window. A copy of a script never saved gets the next "VarneN" title.
    CChildFrame* Recover(const RecoveryCopy& copy, const std::string& copyName);

    // File New: a new script, "Varne1", "Varne2", ..., in a new window.
    CChildFrame* NewDocument();
    // Opens `path` in a new window, or activates its window when it is open already.
    CChildFrame* Open(const QString& path);
    // One more window on `document` (New Window).
    CChildFrame* AddWindow(CVarnelDoc* document);
    bool Save(CVarnelDoc* document, bool askForName);
    // Asks whether to save a modified document; false when the user cancels or the save
    // fails, so the document must stay open.
    bool SaveModified(CVarnelDoc* document);
    // Close: all windows of `document`, asking once to save it.
    void CloseDocument(CVarnelDoc* document);
    // Exit: asks to save each modified document; false when one must stay open.
    bool CloseAll();
    // Reads the document's file again, keeping each window's caret line and scroll position
    // as far as the new text allows, and checks it as on opening. False, with a box that
    // says why, when the file cannot be read; the document stays as it was.
    bool Reload(CVarnelDoc* document);
    DiskChanges* Disk() const { return m_disk; }
    // Lines the minimised windows up along the bottom of the area.
    void ArrangeIcons();

    QList<CChildFrame*> Frames() const;
    QList<CChildFrame*> FramesOf(const CVarnelDoc* document) const;
    CChildFrame* ActiveFrame() const;

signals:
    // A new window, before its view's first update.
    void frameAdded(CChildFrame* frame);
    // A window's title may have changed.
    void titlesChanged();
    // Something for the status bar: a script was read again after a change on disk.
    void statusMessage(const QString& message);

private:
    void OnFrameCloseRequested(CChildFrame* frame, bool* allowed);
    void OnFrameDestroyed(CVarnelDoc* document, QObject* frame);
    void NumberFrames(const CVarnelDoc* document);
    // Saving over a file that another program changed since it was loaded or saved asks.
    bool MayOverwrite(CVarnelDoc* document, const QString& path);
    void ApplyShownCut(CChildFrame* frame);
    // A document that keeps a recovery copy while it is modified.
    CVarnelDoc* MakeDocument();

    QMdiArea* m_mdiArea;
    CRecentFileList* m_recentFiles;
    QWidget* m_dialogParent;
    RecoveryStore* m_recovery = nullptr;
    DiskChanges* m_disk;
    int m_newDocuments = 0;
};
