/*
 * Runs a small dialog around one line field and turns what was typed into an integer. The text
 * moves from the field into m_strLine when the dialog ends, and the number is parsed from that
 * copy, so callers ask for it after the dialog has closed.
 */
#include "dialogs/GoToLineDlg.h"

#include "texts/WizardTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CGoToLineDlg::CGoToLineDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Go To"));
    CreateControls();
    OnInitDialog();
}

int CGoToLineDlg::GetLineNumber() const {
    // Parses the copy that done() took, so text typed while the dialog is still open has no effect
    // here.
    return LeadingInteger(m_strLine.toLatin1().toStdString());
}

// accept() and reject() both end here, so a cancelled dialog updates the text too and the caller
// must look at the result code.
void CGoToLineDlg::done(int result) {
    // The copy comes first because QDialog::done emits the closing signals, and a slot may already
    // ask for the number.
    m_strLine = m_pLineEdit->text();
    QDialog::done(result);
}

void CGoToLineDlg::CreateControls() {
    auto* label = new QLabel(tr("Line : "), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pLineEdit = new QLineEdit(this);
    m_pLineEdit->setObjectName("lineEdit");
    // Five characters make 99999 the largest number that can be typed; a sign uses up one of them.
    m_pLineEdit->setMaxLength(kMaxLineChars);
    label->setBuddy(m_pLineEdit);

    m_pGoToButton = new QPushButton(tr("Go To"), this);
    m_pGoToButton->setObjectName("goToButton");
    m_pGoToButton->setDefault(true);
    m_pCancelButton = new QPushButton(tr("Cancel"), this);
    m_pCancelButton->setObjectName("cancelButton");
    m_pCancelButton->setAutoDefault(false);
    connect(m_pGoToButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_pLineEdit, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pGoToButton);
    buttons->addWidget(m_pCancelButton);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The buttons come first so that the dialog opens with "Go To" focused.
    setTabOrder(m_pGoToButton, m_pCancelButton);
    setTabOrder(m_pCancelButton, m_pLineEdit);
}

// Needs the widgets from CreateControls, so the constructor calls it last.
void CGoToLineDlg::OnInitDialog() {
    m_strLine = QStringLiteral("1");
    m_pLineEdit->setText(m_strLine);
    m_pLineEdit->selectAll();
    m_pGoToButton->setFocus();
}
