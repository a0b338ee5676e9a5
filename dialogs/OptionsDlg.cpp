#include "dialogs/OptionsDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

COptionsDlg::COptionsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Options"));
    CreateControls();
}

void COptionsDlg::CreateControls() {
    auto* label = new QLabel(tr("Font"), this);
    m_comboFont = new QComboBox(this);
    m_comboFont->setObjectName("fontCombo");
    m_comboFont->addItems({"Courier", "Fixedsys", "Terminal"});
    m_comboFont->setCurrentIndex(-1);
    m_comboFont->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(m_comboFont);

    m_comboSize = new QComboBox(this);
    m_comboSize->setObjectName("sizeCombo");
    m_comboSize->setEditable(true);
    m_comboSize->setMinimumContentsLength(4);
    // A typed size is a value, not a new entry of the list.
    m_comboSize->setInsertPolicy(QComboBox::NoInsert);
    // It has no caption of its own on screen; a screen reader still needs one.
    m_comboSize->setAccessibleName(tr("Size"));
    m_comboSize->lineEdit()->setAccessibleName(tr("Size"));

    auto* okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_comboFont, 0, 1);
    layout->addWidget(m_comboSize, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    layout->addLayout(buttons, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
}
