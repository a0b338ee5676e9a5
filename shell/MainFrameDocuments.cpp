// The main frame's documents and windows: new, open, save, close, several windows on one
// document, and the files dropped on the main window.
#include "shell/MainFrame.h"

#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "shell/ChildFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/RecentFileList.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QMimeData>

namespace {
// SaveDocument tests the chosen filter for the prefix "Varnel" to decide whether to add the
// extension, so the first entry and that test must change together.
const QString kFileFilter = QStringLiteral("Varnel Files (*.vnl);;All Files (*)");
}

// The counter goes up before it is used and is not lowered when a window closes: at 2, the next
// title is "Varne3".
CChildFrame* CMainFrame::OnFileNew() {
    auto* document = new CVarnelDoc(this);
    document->OnNewDocument(tr("Varne%1").arg(++m_nNewDocuments));
    return AddFrame(document);
}

// Returns null when the file cannot be loaded, after telling the user why. The path is made
// absolute before the comparison, so a relative path can still match an open document.
CChildFrame* CMainFrame::OpenDocumentFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (CChildFrame* frame : Frames()) {
        if (frame->GetDocument()->GetPathName() == absolute) {
            m_pMdiArea->setActiveSubWindow(frame);
            return frame;
        }
    }
    auto* document = new CVarnelDoc(this);
    QString error;
    // The document is loaded before any window exists, so a failure leaves only the document to
    // delete.
    if (!document->OnOpenDocument(path, &error)) {
        delete document;
        // A file that exists but fails to load stays in the recent list; only a vanished one is
        // dropped.
        if (!QFileInfo::exists(path))
            m_pRecentFiles->Remove(path);
        QMessageBox::warning(this, tr("Varnel"), error);
        return nullptr;
    }
    m_pRecentFiles->Add(path);
    return AddFrame(document);
}

// Serves new and opened documents as well as a further window on a document that already has some.
CChildFrame* CMainFrame::AddFrame(CVarnelDoc* document) {
    auto* frame = new CChildFrame(document);
    m_pMdiArea->addSubWindow(frame);
    connect(frame, &CChildFrame::closeRequested, this, &CMainFrame::OnFrameCloseRequested);
    connect(frame->View(), &CVarnelView::statusLineText, m_pStatusBar,
            &CMainStatusBar::SetLinePaneText);
    connect(document, &CVarnelDoc::titleChanged, this, &CMainFrame::UpdateTitle);
    // By the time destroyed is emitted the CChildFrame part is gone, so the handler takes a plain
    // QObject pointer and uses it only for comparison.
    connect(frame, &QObject::destroyed, this,
            [this, document, frame] { OnFrameDestroyed(document, frame); });
    // Nine tenths of the area: 1000 by 600 gives a window of 900 by 540.
    frame->resize(m_pMdiArea->width() * 9 / 10, m_pMdiArea->height() * 9 / 10);
    frame->show();
    // Numbering reads the area's window list, so it has to follow addSubWindow.
    NumberFrames(document);
    frame->View()->OnInitialUpdate();
    frame->View()->setFocus();
    return frame;
}

// The area may still list the window while it is destroyed.
void CMainFrame::OnFrameDestroyed(CVarnelDoc* document, QObject* frame) {
    QList<CChildFrame*> remaining = FramesOf(document);
    remaining.removeIf([frame](CChildFrame* other) { return other == frame; });
    // The document lives as long as its last window. Its deletion waits for the event loop, when
    // the window's destruction is over.
    if (remaining.isEmpty())
        document->deleteLater();
    // The rest are renumbered without gaps: when the first of three windows goes, the others
    // become 1 and 2. A single one left gets 0.
    for (int i = 0; i < remaining.size(); ++i)
        remaining[i]->SetWindowNumber(remaining.size() > 1 ? i + 1 : 0);
    UpdateTitle();
}

// Closing the last window of a document asks to save it.
void CMainFrame::OnFrameCloseRequested(CChildFrame* frame, bool* allowed) {
    const QList<CChildFrame*> siblings = FramesOf(frame->GetDocument());
    *allowed = siblings.size() > 1 || SaveModified(frame->GetDocument());
}

// Returns true when closing may go ahead: nothing was modified, the save succeeded, or the user
// chose No. Cancel, a cancelled file dialog and a failed save all return false. No leaves the
// modified flag set, so callers that go on to close windows clear it themselves.
bool CMainFrame::SaveModified(CVarnelDoc* document) {
    if (!document->IsModified())
        return true;
    const auto answer = QMessageBox::question(
        this, tr("Varnel"), tr("Save changes to %1?").arg(document->GetTitle()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return SaveDocument(document, false);
    return answer == QMessageBox::No;
}

// A document without a path gets the file dialog even for a plain Save. False means that nothing
// was saved, by choice or by failure.
bool CMainFrame::SaveDocument(CVarnelDoc* document, bool askForName) {
    QString path = document->GetPathName();
    if (askForName || path.isEmpty()) {
        const QString suggestion =
            path.isEmpty() ? document->GetTitle() + QStringLiteral(".vnl") : path;
        QString filter;
        path = QFileDialog::getSaveFileName(this, tr("Save As"), suggestion, kFileFilter, &filter);
        if (path.isEmpty())
            return false;
        // With the Varnel filter "castle" becomes "castle.vnl", while "castle.txt" keeps its
        // suffix. Under All Files the name stays as typed.
        if (QFileInfo(path).suffix().isEmpty() && filter.startsWith(QLatin1String("Varnel")))
            path += QStringLiteral(".vnl");
    }
    QString reason;
    if (!document->OnSaveDocument(path, &reason)) {
        QMessageBox box(QMessageBox::Warning, tr("Varnel"), tr("Failed to save document."),
                        QMessageBox::Ok, this);
        box.setInformativeText(reason);
        box.exec();
        return false;
    }
    m_pRecentFiles->Add(path);
    return true;
}

void CMainFrame::OnFileOpen() {
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, tr("Open"), QString(), kFileFilter);
    // A cancelled dialog gives an empty list. A file that fails to open shows its own warning and
    // the rest are still tried.
    for (const QString& path : paths)
        OpenDocumentFile(path);
}

// Close closes the document: all its windows, asking once to save it.
void CMainFrame::OnFileClose() {
    CChildFrame* active = ActiveFrame();
    if (active == nullptr || !SaveModified(active->GetDocument()))
        return;
    // After the answer No the flag would still be set, and closing the last window would ask again
    // through OnFrameCloseRequested.
    active->GetDocument()->SetModifiedFlag(false);
    for (CChildFrame* frame : FramesOf(active->GetDocument()))
        frame->close();
}

void CMainFrame::OnWindowNew() {
    if (CChildFrame* active = ActiveFrame())
        AddFrame(active->GetDocument());
}

// Lines the minimised windows up along the bottom of the area.
void CMainFrame::OnWindowArrange() {
    int x = 0;
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        // Each window starts where the previous one ended: widths of 160 put them at 0, 160 and
        // 320. In a viewport 600 high, a window 30 high gets y = 570.
        const QSize size = window->size();
        window->move(x, m_pMdiArea->viewport()->height() - size.height());
        x += size.width();
    }
}

void CMainFrame::OnNextPane() {
    CChildFrame* frame = ActiveFrame();
    if (frame == nullptr)
        return;
    // When neither pane has the focus, it goes to the script view.
    if (frame->View()->hasFocus())
        frame->Console()->setFocus();
    else
        frame->View()->setFocus();
}

QList<CChildFrame*> CMainFrame::Frames() const {
    QList<CChildFrame*> frames;
    // The list comes in creation order, and the window numbers follow from that. The cast leaves
    // out subwindows that are not script windows.
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList())
        if (auto* frame = qobject_cast<CChildFrame*>(window))
            frames.append(frame);
    return frames;
}

QList<CChildFrame*> CMainFrame::FramesOf(const CVarnelDoc* document) const {
    QList<CChildFrame*> frames = Frames();
    frames.removeIf([document](CChildFrame* frame) { return frame->GetDocument() != document; });
    return frames;
}

// Several windows on one document are told apart as "Title:1", "Title:2", ...
void CMainFrame::NumberFrames(const CVarnelDoc* document) {
    const QList<CChildFrame*> frames = FramesOf(document);
    for (int i = 0; i < frames.size(); ++i)
        frames[i]->SetWindowNumber(frames.size() > 1 ? i + 1 : 0);
}

CChildFrame* CMainFrame::ActiveFrame() const {
    return qobject_cast<CChildFrame*>(m_pMdiArea->activeSubWindow());
}

CVarnelView* CMainFrame::ActiveView() const {
    CChildFrame* frame = ActiveFrame();
    return frame ? frame->View() : nullptr;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    for (CChildFrame* frame : Frames()) {
        if (!SaveModified(frame->GetDocument())) {
            event->ignore();
            return;
        }
        frame->GetDocument()->SetModifiedFlag(false); // asked once per document
    }
    // With the flags cleared above, the close requests raised here put no further questions.
    m_pMdiArea->closeAllSubWindows();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // One local file among the dragged URLs is enough to accept the drag; dropEvent then skips
    // those that are not local.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            OpenDocumentFile(url.toLocalFile());
    event->acceptProposedAction();
}
