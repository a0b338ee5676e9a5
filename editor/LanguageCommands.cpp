/*
 * Turns the caret or a point in the view into a byte offset, asks the language service about the
 * script, and shows the answer as a selection, list, menu, highlight or edit. ScriptVersion
 * converts between the view's text positions and the script's byte offsets, and offsets hold only
 * for the version they came from. Commands the user calls take the present version with Now(),
 * while highlights and tooltips take IfReady() and ask for a version with MakeSoon() when there is
 * none. Completion usually reads just a stretch of text near the caret, along with the tree of the
 * last check.
 */
#include "editor/LanguageCommands.h"

#include "editor/DocumentCheck.h"
#include "editor/ReferencesModel.h"
#include "editor/ScriptLanguage.h"
#include "editor/VarnelDoc.h"
#include "language/Keywords.h"
#include "scripttext/ScriptText.h"
#include "service/CodeActions.h"
#include "service/Completion.h"
#include "service/Navigation.h"
#include "service/References.h"
#include "service/Rename.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

namespace {
// A completion row carries where its replacement begins, where it ends and, under the role after
// kEndRole, the text to insert. Both places are positions in the view's text, not byte offsets.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kEndRole = Qt::UserRole + 1;

QString PlacesText(std::size_t places) {
    return places == 1 ? LanguageCommands::tr("1 place")
                       : LanguageCommands::tr("%1 places").arg(places);
}
} // namespace

LanguageCommands::LanguageCommands(QPlainTextEdit* view, CVarnelDoc* document,
                                   const QTextCharFormat& format)
    : QObject(view), m_view(view), m_document(document), m_language(ScriptLanguage::Of(document)),
      m_format(format) {}

std::size_t LanguageCommands::CaretOffset() {
    return m_language->Now().ByteOffset(m_view->textCursor().position());
}

// The anchor goes to the start of the span and the caret to its end, so a command called next
// works from the end of the selected name.
void LanguageCommands::Select(const ByteSpan& span) {
    QTextCursor cursor = m_view->textCursor();
    const ScriptVersion& version = m_language->Now();
    cursor.setPosition(version.Position(span.begin));
    cursor.setPosition(version.Position(span.end), QTextCursor::KeepAnchor);
    m_view->setTextCursor(cursor);
    m_view->centerCursor();
    m_view->setFocus();
}

// Back to front, so that each edit's offsets still hold; one step for Undo. The new bytes are
// shown as a file's bytes are, unless `text` says what every edit writes.
void LanguageCommands::Apply(const std::vector<TextEdit>& edits, const QString* text) {
    std::vector<TextEdit> ordered = edits;
    std::sort(ordered.begin(), ordered.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.span.begin > b.span.begin; });
    // The offsets belong to the text before the first insertion. Holding the version by shared
    // pointer keeps its conversion table usable while the insertions change the document.
    const std::shared_ptr<const ScriptVersion> version = m_language->NowShared();
    QTextCursor cursor(m_view->document());
    cursor.beginEditBlock();
    for (const TextEdit& edit : ordered) {
        cursor.setPosition(version->Position(edit.span.begin));
        cursor.setPosition(version->Position(edit.span.end), QTextCursor::KeepAnchor);
        // insertText replaces the selected span; a span whose begin and end are equal selects
        // nothing and so becomes a plain insertion.
        cursor.insertText(text ? *text : FromScriptBytes(edit.newText), m_format);
    }
    cursor.endEditBlock();
}

void LanguageCommands::GoToDefinition() {
    const CheckedScript& script = m_language->Now().Checked();
    const NameAtCursor name = NameAt(script, CaretOffset());
    if (!name.definition) {
        emit refused(tr("Go to Definition"),
                     tr("The caret is on no class or entity name that the script defines."));
        return;
    }
    const DefinitionPlace place = PlaceOf(script, *name.definition);
    // A definition whose name has no place in the text leaves the caret where it is.
    if (place.keyName.Found())
        Select(place.keyName);
}

void LanguageCommands::FindReferences() {
    const CheckedScript& script = m_language->Now().Checked();
    const std::optional<DefinitionReferences> found = ReferencesAt(script, CaretOffset());
    if (!found) {
        emit refused(tr("Find References"),
                     tr("The caret is on no class or entity name that the script defines."));
        return;
    }
    std::vector<ByteSpan> places;
    // The declaration, when it has a place, heads the list, and the uses follow in the order the
    // service gives them.
    if (found->declaration.Found())
        places.push_back(found->declaration);
    places.insert(places.end(), found->uses.begin(), found->uses.end());
    ShowReferences(
        places,
        tr("References to \"%1\"").arg(FromScriptBytes(found->definition->m_strName.view())));
}

// A list of its own beside the script: a double click or Enter goes to the place.
void LanguageCommands::ShowReferences(const std::vector<ByteSpan>& places, const QString& title) {
    // The window is built on the first call and filled anew on later ones, so it keeps the size
    // and place the user gave it. As a child of the view's window it is destroyed along with it.
    if (!m_references) {
        m_references = new QListView(m_view->window());
        m_references->setWindowFlag(Qt::Tool);
        m_references->setAccessibleName(tr("References"));
        m_references->setUniformItemSizes(true); // so that 10,000 rows need not be measured
        m_references->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_references->setModel(new ReferencesModel(m_references));
        m_references->resize(520, 260);
        // Beside the script, over its top right corner, where it hides the least.
        const QPoint corner = m_view->mapToGlobal(QPoint(m_view->width(), 0));
        m_references->move(corner.x() - m_references->width(), corner.y());
        connect(m_references, &QListView::activated, this, [this](const QModelIndex& index) {
            const auto place =
                static_cast<ReferencesModel*>(m_references->model())->PlaceAt(index.row());
            // The model holds positions in the view's text, so no version of the script is needed
            // when a row is activated.
            QTextCursor cursor = m_view->textCursor();
            cursor.setPosition(place.first);
            cursor.setPosition(place.second, QTextCursor::KeepAnchor);
            m_view->setTextCursor(cursor);
            m_view->centerCursor();
            m_view->activateWindow();
            m_view->setFocus();
        });
    }
    std::vector<ReferencesModel::Place> shown;
    shown.reserve(places.size());
    for (const ByteSpan& place : places)
        shown.emplace_back(m_language->Now().Position(place.begin),
                           m_language->Now().Position(place.end));
    auto* model = static_cast<ReferencesModel*>(m_references->model());
    model->SetPlaces(m_view->document(), std::move(shown));
    m_references->setWindowTitle(tr("%1 - %2").arg(title, PlacesText(places.size())));
    m_references->setCurrentIndex(model->index(0));
    m_references->show();
    m_references->raise();
}

void LanguageCommands::RenameClass() {
    const CheckedScript& script = m_language->Now().Checked();
    const std::size_t offset = CaretOffset();
    const auto target = PrepareRename(script, offset);
    // PrepareRename returns either a refusal or the target, so a name that cannot be renamed is
    // turned down before the user is asked for a new one.
    if (const auto* refusal = std::get_if<RenameRefusal>(&target)) {
        emit refused(tr("Rename"), QString::fromStdString(refusal->message));
        return;
    }
    const auto found = ReferencesAt(script, offset);
    // The count tells the user how far the rename reaches: a declaration with a place and three
    // uses give 4.
    const int places =
        found ? static_cast<int>(found->uses.size()) + (found->declaration.Found() ? 1 : 0) : 0;
    const QString old =
        QString::fromLatin1(std::get<RenameTarget>(target).text.data(),
                            static_cast<qsizetype>(std::get<RenameTarget>(target).text.size()));
    bool chosen = false;
    const QString name = QInputDialog::getText(
        m_view, tr("Rename"),
        tr("New name for \"%1\" (%2 will change):").arg(old, PlacesText(places)), QLineEdit::Normal,
        old, &chosen);
    // Cancelling and confirming the old name both end here, without an edit or an Undo step.
    if (!chosen || name == old)
        return;
    // The service may still refuse the new name, so its answer is checked a second time before any
    // edit is applied.
    const auto edits = Rename(script, offset, ToScriptString(name));
    if (const auto* refusal = std::get_if<RenameRefusal>(&edits)) {
        emit refused(tr("Rename"), QString::fromStdString(refusal->message));
        return;
    }
    // With `name` passed along, each edit writes the characters as typed instead of text converted
    // back from the edit's bytes.
    Apply(std::get<std::vector<TextEdit>>(edits), &name);
}

void LanguageCommands::QuickFix() {
    QuickFixAt(m_view->textCursor().position(),
               m_view->viewport()->mapToGlobal(m_view->cursorRect().bottomLeft()));
}

void LanguageCommands::QuickFixAt(int position, const QPoint& menuPlace) {
    const ScriptVersion& version = m_language->Now();
    const CheckedScript& script = version.Checked();
    // A block's length counts its separator, which the - 1 leaves out. A line at position 40 with
    // 12 characters has length 13, so the span ends at position 52, just after its last character.
    const QTextBlock line = m_view->document()->findBlock(position);
    const ByteSpan span{version.ByteOffset(line.position()),
                        version.ByteOffset(line.position() + line.length() - 1)};
    const std::vector<CodeAction> fixes = CodeActionsIn(script, span);
    if (fixes.empty()) {
        emit refused(tr("Quick Fix"), tr("There is no fix for the line at the caret."));
        return;
    }
    QMenu menu(m_view);
    menu.setAccessibleName(tr("Quick Fixes"));
    for (const CodeAction& fix : fixes) {
        QAction* action = menu.addAction(QString::fromStdString(fix.title));
        // The edits are copied into the handler, which passes no text of its own, so Apply inserts
        // each edit's newText.
        connect(action, &QAction::triggered, this, [this, edits = fix.edits] { Apply(edits); });
    }
    // With the first fix active, Enter applies it without a move through the menu.
    menu.setActiveAction(menu.actions().front());
    // exec() returns only once the menu has closed, so the menu can live on the stack.
    menu.exec(menuPlace);
}

// The places of the name at the caret, within a screen of the lines shown: a class that
// 10,000 statements name marks only what may come into view.
std::vector<std::pair<int, int>> LanguageCommands::HighlightsAtCaret() {
    const ScriptVersion* version = m_language->IfReady();
    if (!version) {
        m_language->MakeSoon(); // its `ready` asks again
        return {};
    }
    const auto found =
        ReferencesAt(version->Checked(), version->ByteOffset(m_view->textCursor().position()));
    if (!found)
        return {};
    // The top left and bottom right corners of the viewport give the first and last positions on
    // screen.
    const int firstShown = m_view->cursorForPosition(QPoint(0, 0)).position();
    const int lastShown =
        m_view->cursorForPosition(QPoint(m_view->viewport()->width(), m_view->viewport()->height()))
            .position();
    // The margin is as many characters as the screen shows. With positions 1000 to 3000 in view it
    // is 2000, and names that begin from -1000 to 5000 are kept, so a short scroll still finds its
    // marks.
    const int margin = lastShown - firstShown;
    std::vector<std::pair<int, int>> places;
    const auto add = [&](const ByteSpan& span) {
        const int begin = version->Position(span.begin);
        if (begin >= firstShown - margin && begin <= lastShown + margin)
            places.emplace_back(begin, version->Position(span.end));
    };
    if (found->declaration.Found())
        add(found->declaration);
    for (const ByteSpan& use : found->uses)
        add(use);
    return places;
}

// Only a version made already is asked: a tooltip must not wait for a check of the text. While
// the present one is being made, the name shows nothing.
QString LanguageCommands::ExplainAt(const QPoint& position) {
    const ScriptVersion* version = m_language->IfReady();
    if (!version) {
        m_language->MakeSoon();
        return {};
    }
    const int at = m_view->cursorForPosition(position).position();
    const std::optional<HoverText> hover = HoverAt(version->Checked(), version->ByteOffset(at));
    return hover ? QString::fromStdString(hover->text) : QString();
}

namespace {

// The part of the script that completion reads: from the second line before the caret's that
// begins with a statement keyword (the service reads from the nearer one, and makes sure of it
// with the farther), to the caret's line's end. Lines that far back are few; without them, or
// with a character beyond 8 bits, the whole text.
struct CompletionText {
    QString text;
    int start = 0;     // where it begins in the view's text
    int firstLine = 1; // its first line's number
    bool plain = true; // each character is one byte
};

// Bounds the walk back in a script where statement keywords are rare; past this many lines the
// text is taken from the start of the document.
constexpr int kLinesBackAtMost = 20000;

// Tests the very start of the line, with case: an indented keyword does not count, while a longer
// word that begins with a keyword does.
bool StartsAStatement(const QString& line) {
    return std::any_of(kw::StatementKeywords.begin(), kw::StatementKeywords.end(),
                       [&line](std::string_view keyword) {
                           return line.startsWith(QLatin1String(
                               keyword.data(), static_cast<qsizetype>(keyword.size())));
                       });
}

CompletionText TextToComplete(const QTextCursor& caret) {
    QTextBlock first = caret.block();
    int keywordLines = 0;
    for (int lines = 0; first.previous().isValid() && keywordLines < 2; ++lines) {
        if (lines == kLinesBackAtMost) {
            first = caret.document()->firstBlock();
            break;
        }
        first = first.previous();
        keywordLines += StartsAStatement(first.text());
    }
    QTextCursor range(caret.document());
    range.setPosition(first.position());
    range.setPosition(caret.block().position() + caret.block().length() - 1,
                      QTextCursor::KeepAnchor);
    // Block numbers count from 0 and script lines from 1, hence the + 1.
    CompletionText part{range.selectedText(), first.position(), first.blockNumber() + 1, true};
    // selectedText() puts U+2029 between blocks. It stands for a line break, so it must not count
    // as a character beyond 8 bits, or any part of several lines would lose the quick way.
    for (const QChar character : part.text)
        if (character.unicode() >= 0x100 && character != QChar::ParagraphSeparator) {
            part.plain = false;
            break;
        }
    return part;
}

// The items of a completion list in the order the service ranks them.
std::vector<CompletionItem> Ranked(CompletionList list) {
    // A stable sort keeps the service's order among items of equal rank.
    std::stable_sort(
        list.items.begin(), list.items.end(),
        [](const CompletionItem& a, const CompletionItem& b) { return a.rank < b.rank; });
    // A member of a parameter is not moved implicitly on return, so without std::move the items
    // would be copied.
    return std::move(list.items);
}

} // namespace

// The words that fit at the caret, in a popup under it: Enter or a click puts the chosen one
// in, Escape closes it, and any other key goes on to the script.
void LanguageCommands::Complete() {
    // The tree is that of the last finished check and may be older than the text; before the first
    // check it is null.
    const CheckOutcomePtr last = DocumentCheck::Of(m_document)->Last();
    const DefinitionTree* tree = last ? last->result.tree.get() : nullptr;
    const QTextCursor caret = m_view->textCursor();
    const CompletionText part = TextToComplete(caret);
    std::vector<CompletionItem> items;
    if (part.plain) {
        const std::string bytes = ToScriptString(part.text);
        // One byte per character makes offsets and positions differ by part.start alone. With a
        // start of 1200 and the caret at 1250 the service is asked about offset 50, and a
        // replacement of 45 to 50 becomes 1245 to 1250.
        items = Ranked(CompleteAt(bytes, static_cast<std::size_t>(caret.position() - part.start),
                                  tree, part.firstLine));
        for (CompletionItem& item : items) // to the view's positions
            item.replace = {item.replace.begin + static_cast<std::size_t>(part.start),
                            item.replace.end + static_cast<std::size_t>(part.start)};
    } else {
        // Characters beyond 8 bits: the whole text, and the way between positions and bytes.
        const ScriptVersion& version = m_language->Now();
        items = Ranked(
            CompleteAt(version.Checked().Text(), version.ByteOffset(caret.position()), tree));
        // From here on `replace` holds view positions in both branches, so the rows below need not
        // know which way was taken.
        for (CompletionItem& item : items)
            item.replace = {static_cast<std::size_t>(version.Position(item.replace.begin)),
                            static_cast<std::size_t>(version.Position(item.replace.end))};
    }
    if (items.empty())
        return;
    // The popup is made once and reused. Its event filter sees the keys before the list does,
    // which lets typing go on in the script.
    if (!m_completions) {
        m_completions = new QListWidget(m_view);
        m_completions->setWindowFlags(Qt::Popup);
        m_completions->setAccessibleName(tr("Completions"));
        m_completions->installEventFilter(this);
        connect(m_completions, &QListWidget::itemClicked, this,
                &LanguageCommands::ChooseCompletion);
    }
    // Clearing deletes the rows of the previous call, whose positions belong to an earlier state
    // of the text.
    m_completions->clear();
    for (const CompletionItem& item : items) {
        auto* row = new QListWidgetItem(QString::fromLatin1(item.label.c_str()), m_completions);
        row->setToolTip(QString::fromLatin1(item.detail.c_str()));
        row->setData(kPositionRole, static_cast<int>(item.replace.begin));
        row->setData(kEndRole, static_cast<int>(item.replace.end));
        row->setData(kEndRole + 1, FromScriptBytes(item.newText));
    }
    m_completions->setCurrentRow(0);
    // Ten rows at most are shown and the rest scroll. Ten rows of 18 pixels give a height of 184,
    // the 4 being added for the edges.
    const int rows = std::min(10, m_completions->count());
    m_completions->resize(320, rows * m_completions->sizeHintForRow(0) + 4);
    m_completions->move(m_view->viewport()->mapToGlobal(m_view->cursorRect().bottomLeft()));
    m_completions->show();
    m_completions->setFocus();
}

void LanguageCommands::ChooseCompletion() {
    // Reached by a click as well as by Enter or Tab, so the choice is read from the current row.
    // Without a popup or a current row nothing is inserted.
    const QListWidgetItem* item = m_completions ? m_completions->currentItem() : nullptr;
    if (!item)
        return;
    QTextCursor cursor(m_view->document());
    // The edit block joins the removal of the old word and the insertion of the new one into a
    // single Undo step.
    cursor.beginEditBlock();
    cursor.setPosition(item->data(kPositionRole).toInt());
    cursor.setPosition(item->data(kEndRole).toInt(), QTextCursor::KeepAnchor);
    cursor.insertText(item->data(kEndRole + 1).toString(), m_format);
    cursor.endEditBlock();
    m_completions->hide();
    // After the insertion this cursor stands behind the new text, so handing it to the view lets
    // typing continue from there.
    m_view->setTextCursor(cursor);
    m_view->setFocus();
}

bool LanguageCommands::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the popup are handled here; other events, and those of other objects,
    // take their usual way.
    if (watched != m_completions || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Returning true keeps the key from the list, which would otherwise handle it too.
    case Qt::Key_Tab: ChooseCompletion(); return true;
    case Qt::Key_Escape:
        m_completions->hide();
        m_view->setFocus();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return false; // the list moves its choice
    default:
        m_completions->hide();
        m_view->setFocus();
        // The popup is hidden and the focus returned first, then the same event is delivered to
        // the view, so the key that closed the list still takes effect in the script. Returning
        // true keeps the list from acting on it as well.
        QCoreApplication::sendEvent(m_view, event);
        return true;
    }
}
