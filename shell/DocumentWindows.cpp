/*
 * Opens, saves, reloads and closes scripts, and ends a document when its last window is destroyed.
 * No separate list of windows is kept: Frames asks the MDI area, and FramesOf picks the windows of
 * one document, so numbering, closing and reloading start from the area's list. New, opened and
 * recovered documents are filled first and then go through AddWindow, which ties the window to
 * disk watching, close questions and titles. Closing depends on SaveModified, where a cancelled or
 * failed save stops it.
 */
#include "shell/DocumentWindows.h"

#include "editor/DocumentRecovery.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "shell/ChildFrame.h"
#include "shell/DiskChangeBar.h"
#include "shell/DiskChanges.h"
#include "shell/RecentFileList.h"

#include "files/RecoveryCopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>

namespace {
const char* const kFileFilter =
    QT_TRANSLATE_NOOP("DocumentWindows", "Varnel Files (*.vnl);;All Files (*)");
}

DocumentWindows::DocumentWindows(QMdiArea* area, CRecentFileList* recentFiles,
                                 QWidget* dialogParent)
    : QObject(dialogParent), m_mdiArea(area), m_recentFiles(recentFiles),
      m_dialogParent(dialogParent), m_disk(new DiskChanges(this)) {
    connect(m_disk, &DiskChanges::reloadWanted, this, [this](CVarnelDoc* document) {
        // Reload explains a failure in its own box, so the status bar hears of success only.
        if (Reload(document))
            emit statusMessage(tr("%1 was changed on disk and has been read again.")
                                   .arg(QDir::toNativeSeparators(document->GetPathName())));
    });
}

// The windows may outlive this object by a moment while the main window is torn down;
// their last signals must not reach it.
DocumentWindows::~DocumentWindows() {
    for (CChildFrame* frame : Frames()) {
        frame->disconnect(this);
        frame->GetDocument()->disconnect(this);
    }
}

CVarnelDoc* DocumentWindows::MakeDocument() {
    auto* document = new CVarnelDoc(m_dialogParent);
    // The store is looked at when a document is made, so UseRecoveryStore must come first: a
    // document made earlier gets no DocumentRecovery.
    if (m_recovery)
        new DocumentRecovery(document, m_recovery);
    return document;
}

CChildFrame* DocumentWindows::Recover(const RecoveryCopy& copy, const std::string& copyName) {
    // MakeDocument would not do here: it attaches a DocumentRecovery without `copyName`, and
    // before the recovered text is in. Here that step comes last.
    auto* document = new CVarnelDoc(m_dialogParent);
    const QString path = QFile::decodeName(copy.path.c_str());
    document->OnRecoverDocument(
        path, path.isEmpty() ? tr("Varne%1").arg(++m_newDocuments) : QString(),
        QByteArrayView(copy.bytes.data(), static_cast<qsizetype>(copy.bytes.size())), copy.disk);
    CChildFrame* frame = AddWindow(document);
    // Only now: the window's set-up starts a document unmodified, and neither that nor the
    // text's arrival is an edit of the copy it came from.
    document->SetModifiedFlag(true);
    if (m_recovery)
        new DocumentRecovery(document, m_recovery, copyName);
    return frame;
}

CChildFrame* DocumentWindows::NewDocument() {
    CVarnelDoc* document = MakeDocument();
    document->OnNewDocument(tr("Varne%1").arg(++m_newDocuments));
    return AddWindow(document);
}

// A file reached by a second name (a symbolic link, "..") is the document already open.
CChildFrame* DocumentWindows::Open(const QString& path) {
    const QString identity = CVarnelDoc::FileIdentity(path);
    for (CChildFrame* frame : Frames()) {
        if (frame->GetDocument()->GetPathName() == identity) {
            m_mdiArea->setActiveSubWindow(frame);
            return frame;
        }
    }
    CVarnelDoc* document = MakeDocument();
    QString error;
    if (!document->OnOpenDocument(path, &error)) {
        delete document;
        // Only a missing file leaves the recent list; one that exists but could not be opened
        // stays on it.
        if (!QFileInfo::exists(path))
            m_recentFiles->Remove(path);
        QMessageBox box(QMessageBox::Warning, tr("Varnel"), tr("Failed to open document."),
                        QMessageBox::Ok, m_dialogParent);
        box.setInformativeText(error);
        box.exec();
        return nullptr;
    }
    m_recentFiles->Add(path);
    CChildFrame* frame = AddWindow(document);
    if (document->IsShownCut()) {
        QMessageBox::information(
            m_dialogParent, tr("Varnel"),
            tr("%1 has lines longer than %L2 characters. It is open read-only, with those lines "
               "cut short on screen; Verify checks the whole script, and saving writes its "
               "bytes unchanged.")
                .arg(QDir::toNativeSeparators(path))
                .arg(CVarnelDoc::kLongestShownLine));
    }
    return frame;
}

void DocumentWindows::ApplyShownCut(CChildFrame* frame) {
    if (frame->GetDocument()->IsShownCut()) {
        // The flags must follow setReadOnly, which sets the interaction flags itself and leaves
        // out selection by keyboard.
        frame->View()->setReadOnly(true);
        // Read-only, yet the caret still moves with the keys, to read and to select.
        frame->View()->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                               Qt::TextSelectableByKeyboard);
    }
}

// The document must hold its text already, since ApplyShownCut asks at once whether lines were
// cut. The area must have the window before NumberFrames, which finds windows through it, and
// `frameAdded` must precede OnInitialUpdate so that listeners are connected by then.
CChildFrame* DocumentWindows::AddWindow(CVarnelDoc* document) {
    auto* frame = new CChildFrame(document);
    ApplyShownCut(frame);
    m_disk->Watch(document);
    connect(frame->DiskBar(), &CDiskChangeBar::reloadRequested, this, &DocumentWindows::Reload);
    connect(frame->DiskBar(), &CDiskChangeBar::keepRequested, m_disk, &DiskChanges::Keep);
    m_mdiArea->addSubWindow(frame);
    connect(frame, &CChildFrame::closeRequested, this, &DocumentWindows::OnFrameCloseRequested);
    connect(document, &CVarnelDoc::titleChanged, this, &DocumentWindows::titlesChanged);
    // `destroyed` comes from the QObject destructor, when the CChildFrame part is gone, so the
    // pointer passed on serves for comparison only.
    connect(frame, &QObject::destroyed, this,
            [this, document, frame] { OnFrameDestroyed(document, frame); });
    emit frameAdded(frame);
    // Nine tenths of the area each way: 1000 by 700 gives 900 by 630.
    frame->resize(m_mdiArea->width() * 9 / 10, m_mdiArea->height() * 9 / 10);
    frame->show();
    NumberFrames(document);
    frame->View()->OnInitialUpdate();
    frame->View()->setFocus();
    return frame;
}

// The area may still list the window while it is destroyed.
void DocumentWindows::OnFrameDestroyed(CVarnelDoc* document, QObject* frame) {
    QList<CChildFrame*> remaining = FramesOf(document);
    remaining.removeIf([frame](CChildFrame* other) { return other == frame; });
    // The last window takes the document with it, but only once control is back in the event loop,
    // as the window is still being destroyed here.
    if (remaining.isEmpty())
        document->deleteLater();
    // Numbers close up when a window goes: of three, the two left become 1 and 2; a single one
    // left gets 0.
    for (int i = 0; i < remaining.size(); ++i)
        remaining[i]->SetWindowNumber(remaining.size() > 1 ? i + 1 : 0);
    emit titlesChanged();
}

// Closing the last window of a document asks to save it.
void DocumentWindows::OnFrameCloseRequested(CChildFrame* frame, bool* allowed) {
    // With another window still on the document, closing this one loses no text, so SaveModified
    // is not called. The answer returns through `allowed`, which must be set before the signal
    // returns.
    const QList<CChildFrame*> siblings = FramesOf(frame->GetDocument());
    *allowed = siblings.size() > 1 || SaveModified(frame->GetDocument());
}

bool DocumentWindows::SaveModified(CVarnelDoc* document) {
    if (!document->IsModified())
        return true;
    const auto answer = QMessageBox::question(
        m_dialogParent, tr("Varnel"), tr("Save changes to %1?").arg(document->GetTitle()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Yes counts only when the save succeeds: a cancelled file dialog or a failed write keeps the
    // document open, as Cancel does.
    if (answer == QMessageBox::Yes)
        return Save(document, false);
    return answer == QMessageBox::No;
}

bool DocumentWindows::Save(CVarnelDoc* document, bool askForName) {
    QString path = document->GetPathName();
    if (askForName || path.isEmpty()) {
        const QString suggestion =
            path.isEmpty() ? document->GetTitle() + QStringLiteral(".vnl") : path;
        QString filter;
        path = QFileDialog::getSaveFileName(m_dialogParent, tr("Save As"), suggestion,
                                            tr(kFileFilter), &filter);
        if (path.isEmpty())
            return false;
        // With the .vnl filter chosen, `gate` becomes `gate.vnl` while `gate.txt` keeps its
        // suffix; under All Files the name stays as typed.
        if (QFileInfo(path).suffix().isEmpty() && filter.contains(QLatin1String("*.vnl")))
            path += QStringLiteral(".vnl");
    }
    if (!MayOverwrite(document, path))
        return false;
    QString reason;
    if (!document->OnSaveDocument(path, &reason)) {
        QMessageBox box(QMessageBox::Warning, tr("Varnel"), tr("Failed to save document."),
                        QMessageBox::Ok, m_dialogParent);
        box.setInformativeText(reason);
        box.exec();
        return false;
    }
    m_recentFiles->Add(path);
    return true;
}

bool DocumentWindows::MayOverwrite(CVarnelDoc* document, const QString& path) {
    // The question concerns only the file that the document's stamp describes, so a document
    // without one, or a Save As to another file, passes. Of the comparison's results only Changed
    // asks: a file deleted meanwhile is written anew without a question.
    const FileStamp& loaded = document->DiskStamp();
    if (!loaded.exists || CVarnelDoc::FileIdentity(path) != document->GetPathName())
        return true;
    FileStamp now;
    if (CompareWithDisk(document->Files(), QFile::encodeName(path).toStdString(), loaded, now) !=
        DiskChange::Changed)
        return true;
    const auto timeOf = [](const FileStamp& stamp) {
        // Nanoseconds to milliseconds: 1,500,000,000 becomes 1,500.
        return QLocale().toString(QDateTime::fromMSecsSinceEpoch(stamp.modifiedNs / 1'000'000),
                                  QLocale::LongFormat);
    };
    QMessageBox box(QMessageBox::Warning, tr("Varnel"),
                    tr("%1 was changed on disk at %2, after Varnel loaded or saved it at %3.")
                        .arg(QDir::toNativeSeparators(path), timeOf(now), timeOf(loaded)),
                    QMessageBox::Save | QMessageBox::Cancel, m_dialogParent);
    box.setInformativeText(tr("Save your version over it?"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

bool DocumentWindows::Reload(CVarnelDoc* document) {
    struct Place {
        CVarnelView* view;
        int line;
        int column;
        int scroll;
    };
    // Carets are noted as line and column, because a plain position would shift with any change of
    // length above it. This must happen before the reload replaces the text they refer to.
    QList<Place> places;
    for (CChildFrame* frame : FramesOf(document)) {
        const QTextCursor caret = frame->View()->textCursor();
        places.append({frame->View(), caret.blockNumber(), caret.positionInBlock(),
                       frame->View()->verticalScrollBar()->value()});
    }
    QString error;
    if (!document->OnReloadDocument(&error)) {
        QMessageBox box(QMessageBox::Warning, tr("Varnel"), tr("Failed to open document."),
                        QMessageBox::Ok, m_dialogParent);
        box.setInformativeText(error);
        box.exec();
        return false;
    }
    for (const Place& place : places) {
        QTextDocument* text = document->TextDocument();
        // A shorter text pulls the caret back: block number 120 in a text of 80 blocks becomes 79.
        // A block's length counts its end mark, so in a line of 5 characters the last column is 6
        // - 1 = 5.
        const QTextBlock block =
            text->findBlockByNumber(std::min(place.line, text->blockCount() - 1));
        QTextCursor caret(block);
        caret.setPosition(block.position() + std::min(place.column, block.length() - 1));
        place.view->setTextCursor(caret);
        // Set after the caret, because setTextCursor scrolls to make the caret visible and would
        // move the view again.
        place.view->verticalScrollBar()->setValue(place.scroll);
    }
    for (CChildFrame* frame : FramesOf(document))
        ApplyShownCut(frame);
    if (!places.isEmpty())
        places.first().view->OnDocumentReloaded();
    return true;
}

void DocumentWindows::CloseDocument(CVarnelDoc* document) {
    if (!SaveModified(document))
        return;
    // After a No the document is still modified; clearing the flag keeps its last window from
    // asking again as it closes.
    document->SetModifiedFlag(false);
    for (CChildFrame* frame : FramesOf(document))
        frame->close();
}

// Every document is asked about once before anything is cleared: an answer that keeps the
// program open must leave the earlier "No"s unapplied, so the next Exit asks again.
bool DocumentWindows::CloseAll() {
    QList<CVarnelDoc*> asked;
    for (CChildFrame* frame : Frames()) {
        CVarnelDoc* document = frame->GetDocument();
        if (asked.contains(document))
            continue;
        if (!SaveModified(document))
            return false;
        asked.append(document);
    }
    for (CVarnelDoc* document : asked)
        document->SetModifiedFlag(false);
    // Each closing window comes back through OnFrameCloseRequested; with the flags cleared above,
    // SaveModified lets it go without a box.
    m_mdiArea->closeAllSubWindows();
    return true;
}

void DocumentWindows::ArrangeIcons() {
    int x = 0;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        // Windows 160 wide and 30 high in a viewport 600 high go to (0, 570), (160, 570) and so
        // on.
        window->move(x, m_mdiArea->viewport()->height() - size.height());
        x += size.width();
    }
}

QList<CChildFrame*> DocumentWindows::Frames() const {
    QList<CChildFrame*> frames;
    // The area lists windows in order of creation by default, so window numbers follow the order
    // of opening, whichever window is active.
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        if (auto* frame = qobject_cast<CChildFrame*>(window))
            frames.append(frame);
    return frames;
}

QList<CChildFrame*> DocumentWindows::FramesOf(const CVarnelDoc* document) const {
    QList<CChildFrame*> frames = Frames();
    frames.removeIf([document](CChildFrame* frame) { return frame->GetDocument() != document; });
    return frames;
}

// Several windows on one document are told apart as "Title:1", "Title:2", ...
void DocumentWindows::NumberFrames(const CVarnelDoc* document) {
    const QList<CChildFrame*> frames = FramesOf(document);
    for (int i = 0; i < frames.size(); ++i)
        frames[i]->SetWindowNumber(frames.size() > 1 ? i + 1 : 0);
}

CChildFrame* DocumentWindows::ActiveFrame() const {
    return qobject_cast<CChildFrame*>(m_mdiArea->activeSubWindow());
}
