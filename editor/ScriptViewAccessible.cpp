#include "editor/ScriptViewAccessible.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace {

QAccessibleInterface* ForScriptView(const QString& className, QObject* object) {
    if (className != QLatin1String("CVarnelView"))
        return nullptr;
    auto* view = qobject_cast<QPlainTextEdit*>(object);
    return view ? new ScriptViewAccessible(view) : nullptr;
}

void InstallForScriptViews() {
    ScriptViewAccessible::Install();
}

} // namespace

// Widgets report changes to the accessibility layer while they are built, which makes the
// interface of the view there and then: the factory must be in place before the first
// view, so it comes with the application.
Q_COREAPP_STARTUP_FUNCTION(InstallForScriptViews)

ScriptViewAccessible::ScriptViewAccessible(QPlainTextEdit* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

void ScriptViewAccessible::Install() {
    QAccessible::installFactory(ForScriptView); // a factory installed twice is kept once
}

QPlainTextEdit* ScriptViewAccessible::View() const {
    return static_cast<QPlainTextEdit*>(widget());
}

void* ScriptViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ScriptViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    if (View()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    return state;
}

QString ScriptViewAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return View()->toPlainText();
    return QAccessibleWidget::text(type);
}

void ScriptViewAccessible::setText(QAccessible::Text type, const QString& text) {
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    if (!View()->isReadOnly())
        View()->setPlainText(text);
}

QTextCursor ScriptViewAccessible::Range(int startOffset, int endOffset) const {
    QTextCursor cursor(View()->document());
    cursor.setPosition(std::clamp(startOffset, 0, characterCount()));
    cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    return cursor;
}

void ScriptViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const QTextCursor caret = View()->textCursor();
    const bool selected = selectionIndex == 0 && caret.hasSelection();
    *startOffset = selected ? caret.selectionStart() : 0;
    *endOffset = selected ? caret.selectionEnd() : 0;
}

int ScriptViewAccessible::selectionCount() const {
    return View()->textCursor().hasSelection() ? 1 : 0;
}

// The view has one selection: adding one replaces it.
void ScriptViewAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void ScriptViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0)
        return;
    QTextCursor caret = View()->textCursor();
    caret.clearSelection();
    View()->setTextCursor(caret);
}

void ScriptViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        View()->setTextCursor(Range(startOffset, endOffset));
}

int ScriptViewAccessible::cursorPosition() const {
    return View()->textCursor().position();
}

void ScriptViewAccessible::setCursorPosition(int position) {
    View()->setTextCursor(Range(position, position));
}

// Line ends are told as line feeds, as the script has them.
QString ScriptViewAccessible::text(int startOffset, int endOffset) const {
    return Range(startOffset, endOffset)
        .selectedText()
        .replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
}

int ScriptViewAccessible::characterCount() const {
    return View()->document()->characterCount() - 1; // without the end that every text has
}

// A character reaches from its caret place to the next one, which also gives a tab its
// width. The end of a line is as wide as a blank, where the caret stands after the line.
QRect ScriptViewAccessible::CharacterBox(int offset) const {
    if (offset < 0 || offset >= characterCount())
        return {};
    QTextCursor cursor = Range(offset, offset);
    const QRect here = View()->cursorRect(cursor);
    int width = View()->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    if (!cursor.atBlockEnd() && cursor.movePosition(QTextCursor::NextCharacter))
        width = View()->cursorRect(cursor).left() - here.left();
    return {here.left(), here.top(), width, here.height()};
}

QRect ScriptViewAccessible::characterRect(int offset) const {
    const QRect box = CharacterBox(offset);
    if (box.isNull())
        return {};
    return {View()->viewport()->mapToGlobal(box.topLeft()), box.size()};
}

// Only a character that is drawn can be pointed at: none under the gutter or beyond the
// viewport, and none beside the end of a line.
int ScriptViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inViewport = View()->viewport()->mapFromGlobal(point);
    if (!View()->viewport()->rect().contains(inViewport))
        return -1;
    const int nearest = View()->cursorForPosition(inViewport).position();
    for (int offset : {nearest, nearest - 1})
        if (CharacterBox(offset).contains(inViewport))
            return offset;
    return -1;
}

// Scrolls so that the start of the range is shown; the caret stays where it is.
void ScriptViewAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    const QRect box = CharacterBox(startIndex);
    if (box.isNull())
        return;
    const QRect shown = View()->viewport()->rect();
    // Lines are not wrapped: the vertical scroll value is the first line shown.
    if (box.top() < shown.top() || box.bottom() > shown.bottom())
        View()->verticalScrollBar()->setValue(Range(startIndex, startIndex).blockNumber());
    QScrollBar* sideways = View()->horizontalScrollBar();
    if (box.left() < shown.left() || box.right() > shown.right())
        sideways->setValue(sideways->value() + box.left() - shown.width() / 2);
}

// The whole script is in the one script font; colours only tell the kinds of word apart.
QString ScriptViewAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    const QFontInfo font(View()->font());
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-style:normal;"
                          "font-weight:normal;")
        .arg(font.family())
        .arg(font.pointSize());
}

void ScriptViewAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void ScriptViewAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void ScriptViewAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (View()->isReadOnly())
        return; // a script shown cut short
    QTextCursor range = Range(startOffset, endOffset);
    range.insertText(text);
}
