#pragma once

#include <QAccessibleWidget>
#include <QTextCursor>

class QPlainTextEdit;

// What screen readers and magnifiers learn of a script view: its text, caret, selection and
// where each character is drawn, in screen coordinates. Qt's own interface for a plain text
// edit places the text at the viewport's top, counts scrolled lines as pixels and cannot
// tell which character lies under a point; a magnifier that followed the caret through it
// showed the wrong place. Here every place is the view's own caret rectangle, so it holds
// beside the line number gutter, scrolled down and scrolled sideways.
class ScriptViewAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit ScriptViewAccessible(QPlainTextEdit* view);

    // Makes every script view answer through this interface. Done as the application
    // starts; calling it again is harmless.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QPlainTextEdit* View() const;
    QTextCursor Range(int startOffset, int endOffset) const;
    // The character's box in the viewport: from its caret place to the next one.
    QRect CharacterBox(int offset) const;
};
