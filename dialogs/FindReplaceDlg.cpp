#include "dialogs/FindReplaceDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CFindReplaceDlg::CFindReplaceDlg(QPlainTextEdit* editor, QWidget* parent)
    : QDialog(parent), m_pEditor(editor) {
    setModal(false);
    CreateControls();
    ApplyMode();
    UpdateButtons();
}

void CFindReplaceDlg::ShowMode(Mode mode) {
    m_mode = mode;
    ApplyMode();
    TakeSelectionAsFindText();
    show();
    raise();
    activateWindow();
    m_pFindEdit->setFocus();
    m_pFindEdit->selectAll();
}

FindOptions CFindReplaceDlg::GetOptions() const {
    FindOptions options;
    options.text = m_pFindEdit->text();
    options.wholeWord = m_pWholeWordCheck->isChecked();
    options.matchCase = m_pMatchCaseCheck->isChecked();
    options.searchUp = m_pUpRadio->isChecked();
    return options;
}

QString CFindReplaceDlg::GetReplacement() const {
    return m_pReplaceEdit->text();
}

void CFindReplaceDlg::ShowCannotFind(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QGuiApplication::applicationDisplayName(),
                             tr("Cannot find \"%1\".").arg(text));
}

bool CFindReplaceDlg::OnFindNext() {
    const FindOptions options = GetOptions();
    if (!m_pEditor || options.text.isEmpty())
        return false;
    if (FindNext(m_pEditor, options))
        return true;
    ShowCannotFind(MessageParent(), options.text);
    return false;
}

// The first press only selects a match, so that the user sees what will be replaced.
bool CFindReplaceDlg::OnReplace() {
    const FindOptions options = GetOptions();
    if (!m_pEditor || options.text.isEmpty())
        return false;
    if (SelectionMatches(m_pEditor, options)) {
        // The search goes on behind the new text, which may itself contain a match.
        QTextCursor cursor = m_pEditor->textCursor();
        cursor.insertText(GetReplacement());
        m_pEditor->setTextCursor(cursor);
        OnTextReplaced();
    }
    return OnFindNext();
}

bool CFindReplaceDlg::OnReplaceAll() {
    const FindOptions options = GetOptions();
    if (!m_pEditor || options.text.isEmpty())
        return false;
    if (ReplaceAll(m_pEditor, options, GetReplacement()) > 0) {
        OnTextReplaced();
        return true;
    }
    ShowCannotFind(MessageParent(), options.text);
    return false;
}

// F3 searches with the dialog hidden; the message then belongs to the editor.
QWidget* CFindReplaceDlg::MessageParent() {
    return isVisible() || !m_pEditor ? static_cast<QWidget*>(this) : m_pEditor.data();
}

void CFindReplaceDlg::CreateControls() {
    auto* fields = new QGridLayout;
    m_pFindEdit = new QLineEdit(this);
    m_pFindEdit->setObjectName("findEdit");
    auto* findLabel = new QLabel(tr("Find what:"), this);
    findLabel->setBuddy(m_pFindEdit);
    m_pReplaceEdit = new QLineEdit(this);
    m_pReplaceEdit->setObjectName("replaceEdit");
    m_pReplaceLabel = new QLabel(tr("Replace with:"), this);
    m_pReplaceLabel->setBuddy(m_pReplaceEdit);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_pFindEdit, 0, 1);
    fields->addWidget(m_pReplaceLabel, 1, 0);
    fields->addWidget(m_pReplaceEdit, 1, 1);
    fields->addLayout(CreateOptionControls(), 2, 0, 1, 2);
    connect(m_pFindEdit, &QLineEdit::textChanged, this, &CFindReplaceDlg::UpdateButtons);

    m_pFindNextButton = MakeButton(tr("Find Next"), "findNextButton", this);
    m_pFindNextButton->setDefault(true);
    m_pReplaceButton = MakeButton(tr("Replace"), "replaceButton", this);
    m_pReplaceAllButton = MakeButton(tr("Replace All"), "replaceAllButton", this);
    m_pCancelButton = MakeButton(tr("Cancel"), "cancelButton", this);
    connect(m_pFindNextButton, &QPushButton::clicked, this, &CFindReplaceDlg::OnFindNext);
    connect(m_pReplaceButton, &QPushButton::clicked, this, &CFindReplaceDlg::OnReplace);
    connect(m_pReplaceAllButton, &QPushButton::clicked, this, &CFindReplaceDlg::OnReplaceAll);
    connect(m_pCancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {m_pFindNextButton, m_pReplaceButton, m_pReplaceAllButton, m_pCancelButton})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
}

QGridLayout* CFindReplaceDlg::CreateOptionControls() {
    m_pWholeWordCheck = new QCheckBox(tr("Match whole word only"), this);
    m_pWholeWordCheck->setObjectName("wholeWordCheck");
    m_pMatchCaseCheck = new QCheckBox(tr("Match case"), this);
    m_pMatchCaseCheck->setObjectName("matchCaseCheck");

    auto* direction = new QGroupBox(tr("Direction"), this);
    m_pUpRadio = new QRadioButton(tr("Up"), direction);
    m_pUpRadio->setObjectName("upRadio");
    m_pDownRadio = new QRadioButton(tr("Down"), direction);
    m_pDownRadio->setObjectName("downRadio");
    m_pDownRadio->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_pUpRadio);
    directionLayout->addWidget(m_pDownRadio);

    auto* options = new QGridLayout;
    options->addWidget(m_pWholeWordCheck, 0, 0);
    options->addWidget(m_pMatchCaseCheck, 1, 0);
    options->addWidget(direction, 0, 1, 2, 1);
    return options;
}

void CFindReplaceDlg::ApplyMode() {
    const bool replacing = m_mode == Mode::Replace;
    setWindowTitle(replacing ? tr("Replace") : tr("Find"));
    m_pReplaceLabel->setVisible(replacing);
    m_pReplaceEdit->setVisible(replacing);
    m_pReplaceButton->setVisible(replacing);
    m_pReplaceAllButton->setVisible(replacing);
    m_pCancelButton->setText(tr("Cancel"));
    adjustSize();
}

void CFindReplaceDlg::TakeSelectionAsFindText() {
    if (!m_pEditor)
        return;
    const QString selected = m_pEditor->textCursor().selectedText();
    // selectedText() marks line breaks with U+2029; such a selection is not a search text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_pFindEdit->setText(selected);
}

void CFindReplaceDlg::UpdateButtons() {
    const bool hasText = !m_pFindEdit->text().isEmpty();
    m_pFindNextButton->setEnabled(hasText);
    m_pReplaceButton->setEnabled(hasText);
    m_pReplaceAllButton->setEnabled(hasText);
}

// Once the text has changed, leaving the dialog no longer cancels anything.
void CFindReplaceDlg::OnTextReplaced() {
    m_pCancelButton->setText(tr("Close"));
}
