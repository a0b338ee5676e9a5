/*
 * Runs the dialog both wizards share, moving text between the widgets and the string members that
 * subclasses fill. Choosing a row asks the subclass for its texts, pushes them into the widgets
 * and shows the fields that have a label. Finish goes the other way: it pulls the fields back, has
 * the subclass build the statement and accepts the dialog. Until a first row is chosen, the fields
 * are hidden and Finish is disabled.
 */
#include "wizards/WizardDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kListWidth = 220;
constexpr int kListHeight = 80;
constexpr int kFieldWidth = 170;
// Wide enough for the longest label, so the fields stay put whatever the item.
constexpr int kLabelChars = 16;
constexpr int kDescriptionLines = 4;

// Hidden fields keep their place, so the frame does not jump when the item changes.
void RetainSizeWhenHidden(QWidget* widget) {
    // sizePolicy() returns a copy, so the change takes effect only once it is set back.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

// The subclass is not constructed yet, so nothing called from here may reach the pure virtual
// functions. They are first needed when a row is selected.
CWizardDlg::CWizardDlg(const QString& title, const QStringList& items, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    CreateControls(items);
    OnInitDialog();
}

void CWizardDlg::CreateControls(const QStringList& items) {
    auto* prompt = new QLabel(tr("Please choose an item to create"), this);
    m_listItems = new QListWidget(this);
    m_listItems->setObjectName("itemList");
    m_listItems->setAccessibleName(prompt->text()); // lists take no name from a buddy
    m_listItems->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listItems->setFixedSize(kListWidth, kListHeight);
    m_listItems->addItems(items);
    connect(m_listItems, &QListWidget::itemSelectionChanged, this,
            &CWizardDlg::OnSelchangeItemList);

    m_descriptionLabel = new QLabel(this);
    m_descriptionLabel->setObjectName("description");
    m_descriptionLabel->setTextFormat(Qt::PlainText);
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_descriptionLabel->setFixedWidth(kListWidth + 20);
    // Reserving four lines keeps the layout steady between short and long descriptions.
    m_descriptionLabel->setMinimumHeight(fontMetrics().lineSpacing() * kDescriptionLines);

    m_finishButton = new QPushButton(tr("&Finish"), this);
    m_finishButton->setObjectName("finishButton");
    m_finishButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_cancelButton->setObjectName("cancelButton");
    // Buttons in a dialog are auto-default, so a focused Cancel would otherwise take the Enter key
    // over from Finish.
    m_cancelButton->setAutoDefault(false);
    connect(m_finishButton, &QPushButton::clicked, this, &CWizardDlg::OnFinish);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_finishButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(prompt);
    left->addWidget(m_listItems);
    left->addWidget(m_descriptionLabel);
    left->addStretch();
    left->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(CreateParameterGroup(), 1);
    // The dialog follows its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* CWizardDlg::CreateParameterGroup() {
    auto* group = new QGroupBox(tr("Parameters"), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kFieldCount; ++i) {
        const QString number = QString::number(i + 1);
        m_fieldLabels[i] = new QLabel(group);
        m_fieldLabels[i]->setObjectName("label" + number);
        m_fieldLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_fieldLabels[i]->setMinimumWidth(fontMetrics().averageCharWidth() * kLabelChars);
        m_fields[i] = new QLineEdit(group);
        m_fields[i]->setObjectName("param" + number);
        m_fields[i]->setFixedWidth(kFieldWidth);
        m_fieldLabels[i]->setBuddy(m_fields[i]);
        RetainSizeWhenHidden(m_fieldLabels[i]);
        RetainSizeWhenHidden(m_fields[i]);
        grid->addWidget(m_fieldLabels[i], i, 0);
        grid->addWidget(m_fields[i], i, 1);
    }
    // The empty row below the last field takes the spare height, which keeps the fields at the
    // top.
    grid->setRowStretch(kFieldCount, 1);
    return group;
}

void CWizardDlg::OnInitDialog() {
    UpdateData(false);
    m_finishButton->setEnabled(false);
    ShowFields();
    m_listItems->setFocus();
}

void CWizardDlg::OnSelchangeItemList() {
    const int index = SelectedIndex();
    // An empty selection means the chosen row was deselected; the old choice is put back and the
    // fields stay untouched.
    if (index < 0) {
        RestoreSelection();
        return;
    }
    m_chosenItem = index;
    SetItemTexts(index);
    UpdateData(false);
    ShowFields();
    // Focus comes after ShowFields because a hidden field cannot take it.
    if (MovesFocusToFirstField() && !m_strLabel[0].isEmpty())
        m_fields[0]->setFocus();
    m_finishButton->setEnabled(true);
}

void CWizardDlg::OnFinish() {
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // The members still hold the item's starting texts until this call fetches what the user
    // typed.
    UpdateData(true);
    std::array<std::string, kFieldCount> values;
    for (int i = 0; i < kFieldCount; ++i)
        values[i] = m_strParam[i].toLatin1().toStdString();
    // Stored before accept(), so GetResult is ready as soon as the dialog closes. Characters
    // outside Latin-1 have already been lost in the conversion above.
    m_strResult = BuildResult(index, values);
    accept();
}

// Only the fields can change under the user's hands; the other texts are the dialog's own.
void CWizardDlg::UpdateData(bool saveAndValidate) {
    // True copies from the widgets to the members, false from the members to the widgets.
    if (saveAndValidate) {
        for (int i = 0; i < kFieldCount; ++i)
            m_strParam[i] = m_fields[i]->text();
        return;
    }
    m_descriptionLabel->setText(m_strDescription);
    for (int i = 0; i < kFieldCount; ++i) {
        m_fieldLabels[i]->setText(m_strLabel[i]);
        m_fields[i]->setText(m_strParam[i]);
    }
}

void CWizardDlg::ShowFields() {
    for (int i = 0; i < kFieldCount; ++i) {
        const bool used = !m_strLabel[i].isEmpty();
        m_fieldLabels[i]->setVisible(used);
        m_fields[i]->setVisible(used);
    }
}

// Asks for the selection instead of the current row, since a list can keep a current row after it
// is deselected. The result is -1 when nothing is selected.
int CWizardDlg::SelectedIndex() const {
    const QModelIndexList rows = m_listItems->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The fields always belong to a chosen item, so a Ctrl+click may not clear the choice.
void CWizardDlg::RestoreSelection() {
    if (m_chosenItem < 0)
        return;
    // Without the blocker, reselecting the row would run OnSelchangeItemList again and overwrite
    // the typed fields with the item's starting texts.
    const QSignalBlocker blocker(m_listItems);
    m_listItems->setCurrentRow(m_chosenItem, QItemSelectionModel::ClearAndSelect);
}
