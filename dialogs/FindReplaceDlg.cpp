/*
 * Runs searches and replacements on one text editor from a dialog that serves both as Find and as
 * Replace. The controls themselves hold the search settings: each action reads them afresh through
 * GetOptions and passes them to the search functions, so they still apply while the dialog is
 * hidden. ShowMode prepares the dialog for each showing, and ApplyMode switches the controls
 * between the two modes. The editor is held by a QPointer, which turns null when the editor is
 * destroyed, so the code tests it before use.
 */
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
    // In a QDialog a push button is auto-default and would take over Enter once focused. With that
    // off, Enter goes on pressing the one default button, Find Next.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CFindReplaceDlg::CFindReplaceDlg(QPlainTextEdit* editor, QWidget* parent)
    : QDialog(parent), m_editor(editor) {
    setModal(false);
    // Must come first, since the two calls after it use the widgets made here. UpdateButtons is
    // called once by hand because no textChanged signal has come yet.
    CreateControls();
    ApplyMode();
    UpdateButtons();
}

void CFindReplaceDlg::ShowMode(Mode mode) {
    m_mode = mode;
    ApplyMode();
    // Done before selectAll below, so that the text taken over is selected too and typing replaces
    // it.
    TakeSelectionAsFindText();
    show();
    raise();
    activateWindow();
    m_findEdit->setFocus();
    m_findEdit->selectAll();
}

FindOptions CFindReplaceDlg::GetOptions() const {
    FindOptions options;
    options.text = m_findEdit->text();
    options.wholeWord = m_wholeWordCheck->isChecked();
    options.matchCase = m_matchCaseCheck->isChecked();
    options.searchUp = m_upRadio->isChecked();
    return options;
}

QString CFindReplaceDlg::GetReplacement() const {
    return m_replaceEdit->text();
}

void CFindReplaceDlg::ShowCannotFind(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QGuiApplication::applicationDisplayName(),
                             tr("Cannot find \"%1\".").arg(text));
}

bool CFindReplaceDlg::OnFindNext() {
    const FindOptions options = GetOptions();
    // An empty text or a destroyed editor ends the call without a message; the message is for a
    // search that ran and missed.
    if (!m_editor || options.text.isEmpty())
        return false;
    if (FindNext(m_editor, options))
        return true;
    ShowCannotFind(MessageParent(), options.text);
    return false;
}

// The first press only selects a match, so that the user sees what will be replaced.
bool CFindReplaceDlg::OnReplace() {
    const FindOptions options = GetOptions();
    if (!m_editor || options.text.isEmpty())
        return false;
    // The selection is compared anew on each press, because the user can move it or change the
    // options while the dialog is open.
    if (SelectionMatches(m_editor, options)) {
        // The search goes on behind the new text, which may itself contain a match.
        QTextCursor cursor = m_editor->textCursor();
        // insertText replaces the selected match and leaves the cursor after the new text;
        // textCursor() returned a copy, so the editor moves only with setTextCursor.
        cursor.insertText(GetReplacement());
        m_editor->setTextCursor(cursor);
        OnTextReplaced();
    }
    // Runs after a replacement as well as without one, so the next match is already selected for
    // the following press.
    return OnFindNext();
}

bool CFindReplaceDlg::OnReplaceAll() {
    const FindOptions options = GetOptions();
    if (!m_editor || options.text.isEmpty())
        return false;
    // The count decides the outcome: with 0 nothing has changed, so the button keeps its label and
    // the message is shown.
    if (ReplaceAll(m_editor, options, GetReplacement()) > 0) {
        OnTextReplaced();
        return true;
    }
    ShowCannotFind(MessageParent(), options.text);
    return false;
}

// F3 searches with the dialog hidden; the message then belongs to the editor.
QWidget* CFindReplaceDlg::MessageParent() {
    // The dialog is also the fallback once the editor is gone. The cast gives both branches a
    // common pointer type.
    return isVisible() || !m_editor ? static_cast<QWidget*>(this) : m_editor.data();
}

void CFindReplaceDlg::CreateControls() {
    auto* fields = new QGridLayout;
    m_findEdit = new QLineEdit(this);
    m_findEdit->setObjectName("findEdit");
    auto* findLabel = new QLabel(tr("Find what:"), this);
    findLabel->setBuddy(m_findEdit);
    m_replaceEdit = new QLineEdit(this);
    m_replaceEdit->setObjectName("replaceEdit");
    m_replaceLabel = new QLabel(tr("Replace with:"), this);
    m_replaceLabel->setBuddy(m_replaceEdit);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_findEdit, 0, 1);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(m_replaceEdit, 1, 1);
    fields->addLayout(CreateOptionControls(), 2, 0, 1, 2);
    // Keeps the buttons in step with the text, also when TakeSelectionAsFindText sets it.
    connect(m_findEdit, &QLineEdit::textChanged, this, &CFindReplaceDlg::UpdateButtons);

    m_findNextButton = MakeButton(tr("Find Next"), "findNextButton", this);
    m_findNextButton->setDefault(true);
    m_replaceButton = MakeButton(tr("Replace"), "replaceButton", this);
    m_replaceAllButton = MakeButton(tr("Replace All"), "replaceAllButton", this);
    m_cancelButton = MakeButton(tr("Cancel"), "cancelButton", this);
    connect(m_findNextButton, &QPushButton::clicked, this, &CFindReplaceDlg::OnFindNext);
    connect(m_replaceButton, &QPushButton::clicked, this, &CFindReplaceDlg::OnReplace);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &CFindReplaceDlg::OnReplaceAll);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {m_findNextButton, m_replaceButton, m_replaceAllButton, m_cancelButton})
        buttons->addWidget(button);
    // Takes up the spare height below the buttons, so they stay together at the top.
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
}

// The returned layout has no parent yet; the caller's addLayout takes ownership of it.
QGridLayout* CFindReplaceDlg::CreateOptionControls() {
    m_wholeWordCheck = new QCheckBox(tr("Match whole word only"), this);
    m_wholeWordCheck->setObjectName("wholeWordCheck");
    m_matchCaseCheck = new QCheckBox(tr("Match case"), this);
    m_matchCaseCheck->setObjectName("matchCaseCheck");

    auto* direction = new QGroupBox(tr("Direction"), this);
    m_upRadio = new QRadioButton(tr("Up"), direction);
    m_upRadio->setObjectName("upRadio");
    m_downRadio = new QRadioButton(tr("Down"), direction);
    m_downRadio->setObjectName("downRadio");
    // Radio buttons with the same parent exclude each other, so one of the two stays checked and
    // GetOptions needs to read only m_upRadio.
    m_downRadio->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_upRadio);
    directionLayout->addWidget(m_downRadio);

    auto* options = new QGridLayout;
    options->addWidget(m_wholeWordCheck, 0, 0);
    options->addWidget(m_matchCaseCheck, 1, 0);
    options->addWidget(direction, 0, 1, 2, 1);
    return options;
}

// Hiding the replacement controls does not clear them, so the replacement text is still there when
// Replace is shown again. The button goes back to "Cancel" here, undoing the "Close" of an earlier
// replacement.
void CFindReplaceDlg::ApplyMode() {
    const bool replacing = m_mode == Mode::Replace;
    setWindowTitle(replacing ? tr("Replace") : tr("Find"));
    m_replaceLabel->setVisible(replacing);
    m_replaceEdit->setVisible(replacing);
    m_replaceButton->setVisible(replacing);
    m_replaceAllButton->setVisible(replacing);
    m_cancelButton->setText(tr("Cancel"));
    // Comes last, because hidden widgets take no room in the layout and the size must fit those
    // now visible.
    adjustSize();
}

// Without a usable selection the previous search text stays in place.
void CFindReplaceDlg::TakeSelectionAsFindText() {
    if (!m_editor)
        return;
    const QString selected = m_editor->textCursor().selectedText();
    // selectedText() marks line breaks with U+2029; such a selection is not a search text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_findEdit->setText(selected);
}

void CFindReplaceDlg::UpdateButtons() {
    const bool hasText = !m_findEdit->text().isEmpty();
    m_findNextButton->setEnabled(hasText);
    m_replaceButton->setEnabled(hasText);
    m_replaceAllButton->setEnabled(hasText);
}

// Once the text has changed, leaving the dialog no longer cancels anything.
void CFindReplaceDlg::OnTextReplaced() {
    m_cancelButton->setText(tr("Close"));
}
