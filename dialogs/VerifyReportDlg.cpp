/*
 * Shows a message and three counts in a modal dialog of fixed size. The setters only store their
 * values; exec copies them into the widgets just before the dialog opens. Their order is free, but
 * they must come before exec, and opening the dialog with show() or open() would leave out that
 * copy.
 */
#include "dialogs/VerifyReportDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A read-only line edit still lets the user select and copy the number.
QLineEdit* MakeCountField(QWidget* parent, const char* objectName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(objectName));
    field->setReadOnly(true);
    // Ten digits is the length of the largest 32-bit unsigned value, 4294967295.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    return field;
}

// The label names its field, for screen readers too.
QLabel* MakeCountLabel(const QString& text, QLineEdit* field) {
    // The label takes its parent from the field, so the field has to be created first, with its
    // parent set.
    auto* label = new QLabel(text, field->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    return label;
}

} // namespace

CVerifyReportDlg::CVerifyReportDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Script Verification"));
    m_pMessage = new QLabel(this);
    m_pMessage->setObjectName(QStringLiteral("message"));
    m_pMessage->setAlignment(Qt::AlignCenter);
    m_pMessage->setWordWrap(true);
    m_pClassCount = MakeCountField(this, "classCount");
    m_pEntityCount = MakeCountField(this, "entityCount");
    m_pSymbolCount = MakeCountField(this, "symbolCount");

    auto* counts = new QGridLayout;
    counts->addWidget(MakeCountLabel(tr("Base Class Entities :"), m_pClassCount), 0, 0);
    counts->addWidget(m_pClassCount, 0, 1);
    counts->addWidget(MakeCountLabel(tr("Entities :"), m_pEntityCount), 1, 0);
    counts->addWidget(m_pEntityCount, 1, 1);
    counts->addWidget(MakeCountLabel(tr("Symbols parsed :"), m_pSymbolCount), 2, 0);
    counts->addWidget(m_pSymbolCount, 2, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("OK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pMessage);
    layout->addLayout(counts);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    // The layout keeps the dialog at its size hint, so it adapts to the message that
    // UpdateControls puts in, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The order starts at OK, where exec puts the focus, and then follows the counts from top to
    // bottom.
    setTabOrder(ok, m_pClassCount);
    setTabOrder(m_pClassCount, m_pEntityCount);
    setTabOrder(m_pEntityCount, m_pSymbolCount);
}

void CVerifyReportDlg::SetMessage(const QString& text) {
    m_strMessage = text;
}

void CVerifyReportDlg::SetSymbolCount(unsigned count) {
    m_nSymbolCount = count;
}

void CVerifyReportDlg::SetClassCount(unsigned count) {
    m_nClassCount = count;
}

void CVerifyReportDlg::SetEntityCount(unsigned count) {
    m_nEntityCount = count;
}

// Filling and focusing happen on each run, so a dialog used again shows the latest values and
// starts on OK wherever the focus was left.
int CVerifyReportDlg::exec() {
    UpdateControls();
    // The button box is not kept as a member but found by its type, which works while the dialog
    // has just one.
    findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->setFocus();
    return QDialog::exec();
}

void CVerifyReportDlg::UpdateControls() {
    m_pMessage->setText(m_strMessage);
    m_pClassCount->setText(QString::number(m_nClassCount));
    m_pEntityCount->setText(QString::number(m_nEntityCount));
    m_pSymbolCount->setText(QString::number(m_nSymbolCount));
}
