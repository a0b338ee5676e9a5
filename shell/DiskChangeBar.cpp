/*
 * Shows what the document reports about its file on disk and offers the user the choices that fit.
 * The document's notice alone decides whether the bar is visible and what it says. The buttons
 * change nothing here: they emit a signal carrying the document, and the bar goes once the notice
 * becomes None.
 */
#include "shell/DiskChangeBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CDiskChangeBar::CDiskChangeBar(CVarnelDoc* document, QWidget* parent)
    : QFrame(parent), m_document(document) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase); // stands out in light and dark themes alike
    setForegroundRole(QPalette::ToolTipText);
    setAccessibleName(tr("File changed on disk"));
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setForegroundRole(QPalette::ToolTipText);
    m_reload = new QPushButton(tr("Reload (your edits are lost)"), this);
    m_keep = new QPushButton(tr("Keep your version"), this);
    m_reload->setToolTip(tr("Read the script again from its file, dropping the unsaved edits"));
    m_keep->setToolTip(tr("Go on with the text shown here; saving asks before it overwrites "
                          "the file"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_reload);
    layout->addWidget(m_keep);
    connect(m_reload, &QPushButton::clicked, this, [this] { emit reloadRequested(m_document); });
    connect(m_keep, &QPushButton::clicked, this, [this] { emit keepRequested(m_document); });
    connect(document, &CVarnelDoc::diskNoticeChanged, this, &CDiskChangeBar::Show);
    // The connection brings later changes only, so a notice that already stands is shown here.
    Show(document->GetDiskNotice());
}

void CDiskChangeBar::Show(CVarnelDoc::DiskNotice notice) {
    switch (notice) {
    case CVarnelDoc::DiskNotice::None: hide(); return;
    case CVarnelDoc::DiskNotice::Changed:
        m_text->setText(tr("This script was changed on disk."));
        // Needed because an earlier Gone notice may have hidden the button.
        m_reload->show();
        break;
    case CVarnelDoc::DiskNotice::Gone:
        m_text->setText(tr("This script was deleted or moved away on disk. Save writes it back."));
        // With the file gone there is nothing to read again, so only keeping the text is offered.
        m_reload->hide();
        break;
    }
    // Set from the label on every change, so assistive tools read out the current message.
    m_text->setAccessibleName(m_text->text());
    show();
}
