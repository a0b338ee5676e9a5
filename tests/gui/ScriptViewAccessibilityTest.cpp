/*
 * Checks what the script view reports through Qt's accessibility interface against what the view
 * itself draws and holds. A test writes a script into the fixture's folder, opens it in a window
 * of fixed size and asks the text interface for characters, boxes, caret and selection. The
 * expected values come from the view's own caret rectangles and cursor, so fonts and margins need
 * no fixed pixel numbers. Tests that compare screen places first wait until the window is exposed.
 */
#include "tests/gui/QtPrinters.h"
#include "tests/gui/ScriptWindowParts.h"

#include "editor/CheckFeedback.h"
#include "editor/LineNumberGutter.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// 100 short lines; line 50 runs far beyond the view's right edge, line 70 holds a tab.
QByteArray LongScript() {
    QByteArray script;
    for (int line = 1; line <= 100; ++line) {
        script += "// line " + QByteArray::number(line);
        if (line == 50)
            script += ' ' + QByteArray(400, 'x') + "END";
        if (line == 70)
            script += "\tafter a tab";
        script += '\n';
    }
    return script;
}

struct AccessibleView : ScriptWindowParts {
    AccessibleView() : ScriptWindowParts({700, 400}) {}

    // Gives null when the view has no accessible interface or that interface offers no text, so
    // callers check the result before using it.
    QAccessibleTextInterface* Text() const {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        return accessible ? accessible->textInterface() : nullptr;
    }
    // Turns a line counted from 1 and a column counted from 0 into a document offset. Blocks count
    // from 0, hence the `line - 1`.
    int Offset(int line, int column) const {
        return view->document()->findBlockByNumber(line - 1).position() + column;
    }
    // Where the view draws the character at `offset`, in screen coordinates: from its caret
    // place to the next one's, as high as the caret.
    QRect DrawnBox(int offset) const {
        // The width is the distance between two caret places, so `offset` must be a character
        // within a line. At a line's end the next caret place lies on the following line and the
        // difference is no width.
        QTextCursor cursor(view->document());
        cursor.setPosition(offset);
        const QRect here = view->cursorRect(cursor);
        cursor.setPosition(offset + 1);
        const QRect next = view->cursorRect(cursor);
        return {view->viewport()->mapToGlobal(here.topLeft()),
                QSize(next.left() - here.left(), here.height())};
    }
    // The viewport's rectangle in screen coordinates, the same system as the character boxes, so
    // the two can be compared directly.
    QRect ShownText() const {
        return {view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size()};
    }
};

using ScriptViewAccessibility = ScriptFileTest;

} // namespace

// The box of a character is where it is drawn, right of the gutter, wherever the view is
// scrolled; the point in the middle of the box leads back to the character.
TEST_F(ScriptViewAccessibility, CharacterBoxesAreWhereTheTextIsDrawn) {
    AccessibleView w;
    ASSERT_TRUE(w.OpenAndShow(Write(QStringLiteral("long.vnl"), LongScript())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    QAccessibleTextInterface* text = w.Text();
    ASSERT_NE(text, nullptr);
    struct Case {
        const char* name;
        int firstLineShown;
        int sideways; // pixels scrolled to the right; -1 as far as it goes
        int line;
        int column;
        QChar character;
    };
    const Case cases[] = {
        {"first character", 0, 0, 1, 0, '/'},
        {"a character after scrolling down", 40, 0, 45, 3, 'l'},
        {"a character on a long line scrolled sideways", 45, 900, 50, 120, 'x'},
        {"the end of a line scrolled sideways", 45, -1, 50, 411, 'E'},
        {"a tab", 65, 0, 70, 10, '\t'},
    };
    const QRect gutter(w.view->Feedback()->Gutter()->mapToGlobal(QPoint(0, 0)),
                       w.view->Feedback()->Gutter()->size());
    for (const Case& c : cases) {
        w.view->verticalScrollBar()->setValue(c.firstLineShown);
        QScrollBar* sideways = w.view->horizontalScrollBar();
        sideways->setValue(c.sideways < 0 ? sideways->maximum() : c.sideways);
        const int offset = w.Offset(c.line, c.column);
        // Makes sure the case's line and column really lead to the intended character. Otherwise
        // the box checks below could pass for a different one.
        ASSERT_EQ(text->text(offset, offset + 1), QString(c.character)) << c.name;
        const QRect box = text->characterRect(offset);
        EXPECT_EQ(box, w.DrawnBox(offset)) << c.name;
        EXPECT_GT(box.width(), 0) << c.name;
        EXPECT_TRUE(w.ShownText().contains(box)) << c.name;
        EXPECT_GT(box.left(), gutter.right()) << c.name;
        // The corners are tried as well as the middle because QRect's right and bottom edges are
        // inclusive: the last pixel still belongs to this character, and the next one starts a
        // pixel later.
        EXPECT_EQ(text->offsetAtPoint(box.center()), offset) << c.name;
        EXPECT_EQ(text->offsetAtPoint(box.topLeft()), offset) << c.name;
        EXPECT_EQ(text->offsetAtPoint(box.bottomRight()), offset) << c.name;
    }
}

TEST_F(ScriptViewAccessibility, NoCharacterIsFoundWhereNoneIsDrawn) {
    AccessibleView w;
    ASSERT_TRUE(w.OpenAndShow(Write(QStringLiteral("short.vnl"), LongScript())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    QAccessibleTextInterface* text = w.Text();
    ASSERT_NE(text, nullptr);
    // Taken while the view is unscrolled. It is used again only after the horizontal scroll bar is
    // back at 0, when it is valid once more.
    const QRect first = text->characterRect(0);
    CLineNumberGutter* gutter = w.view->Feedback()->Gutter();
    // The gutter covers characters scrolled away to the left.
    w.view->horizontalScrollBar()->setValue(50);
    EXPECT_EQ(text->offsetAtPoint(gutter->mapToGlobal(gutter->rect().center())), -1);
    w.view->horizontalScrollBar()->setValue(0);
    const QRect lineEnd = text->characterRect(w.Offset(1, 9)); // the end of "// line 1"
    // Five widths right of the line's end there is no text, and the answer must be -1, not the
    // nearest character.
    EXPECT_EQ(text->offsetAtPoint(lineEnd.center() + QPoint(5 * lineEnd.width(), 0)), -1);
    EXPECT_EQ(text->offsetAtPoint(first.center() - QPoint(0, 3 * first.height())), -1);
    // Valid offsets run from 0 to the character count less one; the offsets just outside both ends
    // give a null box.
    EXPECT_TRUE(text->characterRect(-1).isNull());
    EXPECT_TRUE(text->characterRect(text->characterCount()).isNull());
}

// The interface tells the text, the caret and the selection as the view has them, and edits
// through it are edits of the script.
TEST_F(ScriptViewAccessibility, TellsTextCaretAndSelection) {
    AccessibleView w;
    ASSERT_TRUE(w.OpenAndShow(Write(QStringLiteral("caret.vnl"), "// one\n// two\n")));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.view);
    QAccessibleTextInterface* text = accessible->textInterface();
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().editable);
    EXPECT_TRUE(accessible->state().multiLine);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("// one\n// two\n"));
    // Two lines of six characters and a line break each make 14. The range 3 to 10 below excludes
    // its end and gives the line break as '\n'.
    EXPECT_EQ(text->characterCount(), 14);
    EXPECT_EQ(text->text(3, 10), QStringLiteral("one\n// "));
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(9, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("// two\n"));

    w.view->SelectLine(2);
    EXPECT_EQ(text->cursorPosition(), 7);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setSelection(0, 3, 6);
    EXPECT_EQ(w.view->textCursor().selectedText(), QStringLiteral("one"));
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(3, 6));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);

    accessible->editableTextInterface()->replaceText(3, 6, QStringLiteral("ONE"));
    EXPECT_EQ(w.view->toPlainText(), QStringLiteral("// ONE\n// two\n"));
    EXPECT_TRUE(w.document.IsModified());
}

TEST_F(ScriptViewAccessibility, ScrollsToASubstringWithoutMovingTheCaret) {
    AccessibleView w;
    ASSERT_TRUE(w.OpenAndShow(Write(QStringLiteral("scroll.vnl"), LongScript())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    QAccessibleTextInterface* text = w.Text();
    ASSERT_NE(text, nullptr);
    const int caret = text->cursorPosition();
    // The targets force a scroll far down, then far right on the long line, then back up and to
    // the left edge.
    for (const auto& [line, column] : {std::pair(90, 3), std::pair(50, 300), std::pair(2, 0)}) {
        const int offset = w.Offset(line, column);
        text->scrollToSubstring(offset, offset + 3);
        EXPECT_TRUE(w.ShownText().contains(text->characterRect(offset))) << line;
        EXPECT_EQ(text->cursorPosition(), caret) << line;
    }
}
