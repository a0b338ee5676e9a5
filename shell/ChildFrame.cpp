/*
 * Builds the window of one document and keeps its title, its closing and its pane sizes in step
 * with events from elsewhere. Title and modified state follow the document's signals, a close is
 * put to whoever listens to closeRequested, and an event filter on the splitter sets the pane
 * heights anew at each resize.
 */
#include "shell/ChildFrame.h"

#include "browser/TreeDialogBar.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "platform/BrannockLauncher.h"
#include "shell/DiskChangeBar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QSplitter>
#include <QVBoxLayout>

CChildFrame::CChildFrame(CVarnelDoc* document, QWidget* parent)
    : QMdiSubWindow(parent), m_pDocument(document) {
    // An accepted close deletes the frame and its child widgets with it, so pointers to them must
    // not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* client = new QWidget(this);
    m_pTreeBar = new CTreeDialogBar(client);
    m_pTreeBar->InitTree();
    m_pSplitter = new QSplitter(Qt::Vertical, client);
    m_pSplitter->setChildrenCollapsible(false);
    m_pConsole = new CConsoleView(m_pSplitter);
    // The view takes the tree bar and the console as arguments, so both have to be built before
    // it.
    m_pView = new CVarnelView(document, m_pTreeBar, m_pConsole, m_pSplitter);
    m_pView->SetLevelEditorLauncher([] { return LaunchBrannock() == BrannockLaunch::Started; });
    // The order of these two calls puts the view above the console, although the console was
    // created first.
    m_pSplitter->addWidget(m_pView);
    m_pSplitter->addWidget(m_pConsole);
    connect(m_pView, &CVarnelView::contextMenuAboutToShow, this, &CChildFrame::Activate);
    m_pView->setAccessibleName(tr("Script"));
    m_pConsole->setAccessibleName(tr("Console"));

    // The bar about the file on disk stands above the text and the console.
    m_pDiskBar = new CDiskChangeBar(document, client);
    auto* textColumn = new QVBoxLayout;
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(2);
    textColumn->addWidget(m_pDiskBar);
    textColumn->addWidget(m_pSplitter, 1);

    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_pTreeBar);
    layout->addLayout(textColumn, 1);
    setWidget(client);
    setWindowIcon(QIcon(QStringLiteral(":/icons/hicolor/16x16/mimetypes/text-x-varnel.png")));
    m_pSplitter->installEventFilter(this);
    // Set only once both panes are in the splitter; until then RestoreSplit does nothing.
    m_bPanesReady = true;

    connect(document, &CVarnelDoc::titleChanged, this, &CChildFrame::UpdateTitle);
    connect(document, &CVarnelDoc::modifiedChanged, this, &QWidget::setWindowModified);
    // The signals report later changes only, so the title is filled in once here.
    UpdateTitle();
}

// The script commands go to the active window.
void CChildFrame::Activate() {
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

void CChildFrame::SetWindowNumber(int number) {
    m_nWindowNumber = number;
    UpdateTitle();
}

QString CChildFrame::Caption() const {
    const QString title = m_pDocument->GetTitle();
    return m_nWindowNumber > 0 ? title + QStringLiteral(":%1").arg(m_nWindowNumber) : title;
}

void CChildFrame::UpdateTitle() {
    // Qt shows its modified mark in place of "[*]" while the window is flagged as modified, and
    // nothing there otherwise.
    setWindowTitle(Caption() + QStringLiteral("[*]"));
    setWindowModified(m_pDocument->IsModified());
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    bool allowed = true;
    // The listener answers through the pointer, so it must run before emit returns, which a queued
    // connection would not do. With no listener the close goes ahead.
    emit closeRequested(this, &allowed);
    if (allowed)
        QMdiSubWindow::closeEvent(event);
    else
        event->ignore();
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event) {
    // Only a resize of the splitter counts. Dragging the handle leaves the splitter's own size
    // alone, so a split set by the user lasts until the next resize.
    if (watched == m_pSplitter && event->type() == QEvent::Resize)
        RestoreSplit();
    return QMdiSubWindow::eventFilter(watched, event);
}

// Every size change restores the split: the text three quarters, the console the rest.
void CChildFrame::RestoreSplit() {
    if (!m_bPanesReady)
        return;
    const int height = m_pSplitter->height();
    const int quarter = height / 4;
    // The console takes what the division leaves over: a height of 403 gives 300 and 103. Neither
    // pane is asked to be lower than 10.
    m_pSplitter->setSizes({std::max(3 * quarter, 10), std::max(height - 3 * quarter, 10)});
}
