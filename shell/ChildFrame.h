#pragma once

#include <QMdiSubWindow>

class CConsoleView;
class CDiskChangeBar;
class CTreeDialogBar;
class CVarnelDoc;
class CVarnelView;
class QSplitter;

// The window of one script: the script view over the console, split three to one, and
// the class/entity tree bar along the left edge. The frame hands the view its bar and its
// console, and the way to start the level editor.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(CVarnelDoc* document, QWidget* parent = nullptr);

    CVarnelDoc* GetDocument() const { return m_pDocument; }
    CVarnelView* View() const { return m_pView; }
    CConsoleView* Console() const { return m_pConsole; }
    CTreeDialogBar* TreeBar() const { return m_pTreeBar; }
    QSplitter* Splitter() const { return m_pSplitter; }
    CDiskChangeBar* DiskBar() const { return m_pDiskBar; }

    // Makes this the active window of its MDI area.
    void Activate();

    // Window number among the windows of one document: 0 when it is the only one.
    void SetWindowNumber(int number);
    void UpdateTitle();
    // The title without the modified mark: the document's, with ":N" among several windows.
    QString Caption() const;

signals:
    // Closing asks the main frame, which knows whether this is the document's last window.
    void closeRequested(CChildFrame* frame, bool* allowed);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RestoreSplit();

    CVarnelDoc* m_pDocument;
    QSplitter* m_pSplitter;
    CVarnelView* m_pView;
    CConsoleView* m_pConsole;
    CTreeDialogBar* m_pTreeBar;
    CDiskChangeBar* m_pDiskBar;
    int m_nWindowNumber = 0;
    bool m_bPanesReady = false;
};
