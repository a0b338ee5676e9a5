/*
 * Lets the user choose a font name from a list and pick or type a size, and holds back OK until
 * the size is in range. The constructor fills both lists but leaves them with nothing chosen;
 * SetChoice then shows the current values. The combo boxes themselves are the only state, and the
 * getters read them directly. The range lives in the validator that FillSizes installs, and
 * accept() consults it, while cancelling skips the check.
 */
#include "dialogs/OptionsDlg.h"

#include "dialogs/FixedPitchFonts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The usual steps of a size list; any other size in range can be typed.
constexpr int kListedSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

} // namespace

COptionsDlg::COptionsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Options"));
    CreateControls();
}

void COptionsDlg::SetChoice(const QString& fontName, int pointSize) {
    // findText gives -1 for a name that is not in the list, which clears the choice, and
    // GetFontName then returns an empty string.
    m_comboFont->setCurrentIndex(m_comboFont->findText(fontName));
    // The box is editable, so a size outside the list, such as 13, is shown as well.
    m_comboSize->setCurrentText(QString::number(pointSize));
}

QString COptionsDlg::GetFontName() const {
    return m_comboFont->currentIndex() < 0 ? QString() : m_comboFont->currentText();
}

int COptionsDlg::GetFontSize() const {
    // toInt gives 0 for text that is no number, so the result counts only after accept() has let
    // the size through.
    return m_comboSize->currentText().toInt();
}

void COptionsDlg::accept() {
    // The validator lets unfinished input stand while typing: 5 has to be possible on the way to
    // 50. This check stops such a 5, or an empty field, when OK is pressed.
    if (!m_comboSize->lineEdit()->hasAcceptableInput()) {
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             tr("Please enter an integer between %1 and %2.")
                                 .arg(fixed_pitch_fonts::kSmallestSize)
                                 .arg(fixed_pitch_fonts::kLargestSize));
        m_comboSize->setFocus();
        m_comboSize->lineEdit()->selectAll();
        // Leaving without the base call keeps the dialog open, with the refused text selected so
        // that typing replaces it.
        return;
    }
    QDialog::accept();
}

void COptionsDlg::CreateControls() {
    auto* label = new QLabel(tr("Font"), this);
    m_comboFont = new QComboBox(this);
    m_comboFont->setObjectName("fontCombo");
    m_comboFont->addItems(fixed_pitch_fonts::OfferedNames());
    // Adding items to an empty combo box selects the first one; this undoes it, so that a font
    // nobody chose reads as none.
    m_comboFont->setCurrentIndex(-1);
    m_comboFont->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(m_comboFont);

    m_comboSize = new QComboBox(this);
    m_comboSize->setObjectName("sizeCombo");
    // Must come before FillSizes and the lineEdit() calls: a combo box that is not editable has no
    // line edit and ignores a validator.
    m_comboSize->setEditable(true);
    m_comboSize->setMinimumContentsLength(4);
    // A typed size is a value, not a new entry of the list.
    m_comboSize->setInsertPolicy(QComboBox::NoInsert);
    FillSizes();
    // It has no caption of its own on screen; a screen reader still needs one.
    m_comboSize->setAccessibleName(tr("Size"));
    m_comboSize->lineEdit()->setAccessibleName(tr("Size"));

    auto* okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setAutoDefault(false);
    // accept is virtual, so this connection reaches the override with the size check.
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

void COptionsDlg::FillSizes() {
    for (int size : kListedSizes)
        m_comboSize->addItem(QString::number(size));
    m_comboSize->setCurrentIndex(-1);
    // The combo box is the validator's parent and deletes it.
    m_comboSize->setValidator(new QIntValidator(fixed_pitch_fonts::kSmallestSize,
                                                fixed_pitch_fonts::kLargestSize, m_comboSize));
}
