/*
 * Lists the kept copies for reading only and turns the button pressed into the dialog's result
 * code. The constructor does all the work, and nothing is opened or deleted here: the caller acts
 * on the Answer that exec returns.
 */
#include "dialogs/RecoveryDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CRecoveryDlg::CRecoveryDlg(const QList<Entry>& entries, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Recover Unsaved Scripts"));
    auto* text = new QLabel(
        tr("Varnel ended before these scripts were saved. Their unsaved text was kept."), this);
    text->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setAccessibleName(tr("Unsaved scripts"));
    m_list->setRootIsDecorated(false);
    // Rows cannot be selected because the answer holds for all the scripts together.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHeaderLabels({tr("Script"), tr("Kept at"), tr("State")});
    for (const Entry& entry : entries) {
        auto* row = new QTreeWidgetItem(m_list);
        row->setText(0, entry.script);
        row->setText(1, QLocale().toString(entry.kept, QLocale::ShortFormat));
        row->setText(2, entry.note.isEmpty() ? tr("Whole") : entry.note);
        // The column may be too narrow for a long path; the tooltip gives it in full.
        row->setToolTip(0, entry.script);
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A tree's last column takes the spare width by default; turning that off leaves it to the
    // script column.
    m_list->header()->setStretchLastSection(false);
    // Measured after the rows are in, since the width comes from their contents.
    m_list->resizeColumnToContents(1);
    m_list->resizeColumnToContents(2);

    auto* buttons = new QDialogButtonBox(this);
    m_recover = buttons->addButton(tr("Recover"), QDialogButtonBox::AcceptRole);
    m_discard = buttons->addButton(tr("Discard"), QDialogButtonBox::DestructiveRole);
    m_later = buttons->addButton(tr("Later"), QDialogButtonBox::RejectRole);
    m_recover->setDefault(true);
    m_recover->setToolTip(tr("Open each script with its unsaved text"));
    m_discard->setToolTip(tr("Delete the unsaved text of these scripts"));
    m_later->setToolTip(tr("Keep the unsaved text and ask again at the next start"));
    // Each button ends the dialog with its own Answer. Later is 0, the same as QDialog::Rejected,
    // so Escape or closing the window also counts as Later and keeps the text. Renumbering the
    // enum would change that.
    connect(m_recover, &QPushButton::clicked, this, [this] { done(Recover); });
    connect(m_discard, &QPushButton::clicked, this, [this] { done(Discard); });
    connect(m_later, &QPushButton::clicked, this, [this] { done(Later); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(640, 300);
}
