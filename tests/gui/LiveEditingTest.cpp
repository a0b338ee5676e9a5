// The script view's line numbers, colours, markers and check while typing, through the
// real widgets.
#include "tests/gui/QtPrinters.h"
#include "tests/gui/ScriptWindowParts.h"

#include "browser/DefinitionTreeModel.h"
#include "browser/TreeDialogBar.h"
#include "editor/CheckFeedback.h"
#include "editor/CheckMarkers.h"
#include "editor/ConsoleView.h"
#include "editor/DocumentCheck.h"
#include "editor/LineNumberGutter.h"
#include "editor/LiveChecker.h"
#include "editor/ScriptHighlighter.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"

#include <QFile>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QThreadPool>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// A script window whose checks while typing wait only briefly.
struct LiveWindow : ScriptWindowParts {
    // The delay can be set in the body because the base class is built first: Checker() goes
    // through the view, its feedback and its document check, which must exist by then.
    LiveWindow() : ScriptWindowParts({800, 500}) { Checker()->SetDelay(20); }
    bool Open(const QString& path) {
        // False means that the file did not open or the window did not appear. The helpers below
        // measure rows and read colours, which needs a window that is really shown.
        if (!OpenAndShow(path) || !QTest::qWaitForWindowExposed(&window))
            return false;
        Paint();
        return true;
    }
    // repaint() paints before it returns, where update() would leave it to a later event. Tests
    // call this after an edit so that ColourAt() reads the colours of the new text.
    void Paint() { view->viewport()->repaint(); }
    CCheckFeedback* Feedback() const { return view->Feedback(); }
    LiveChecker* Checker() const { return view->Feedback()->Check()->Live(); }
    const CheckMarkers* Markers() const { return view->Feedback()->Markers(); }
    // The start of the `occurrence`th (0-based) place where `text` stands.
    QTextCursor Find(const QString& text, int occurrence = 0) const {
        // A null cursor makes find() start at the top of the document; after a hit it goes on from
        // the end of that hit. The search ignores case, as no find flag is given.
        QTextCursor found;
        for (int i = 0; i <= occurrence; ++i)
            found = view->document()->find(text, found);
        // Drops the selection that find() made and leaves the caret before the first character. If
        // the text is not found the cursor stays null, which callers can test with isNull().
        found.setPosition(found.selectionStart());
        return found;
    }
    // The number the gutter draws beside the line where `text` stands.
    int GutterLineOf(const QString& text) const {
        // The middle of the row is used, so that rounding at its edges cannot give a neighbouring
        // line. The height is measured in the viewport and handed to the gutter unchanged, so the
        // two must have their rows at the same height.
        return Feedback()->Gutter()->LineAt(view->cursorRect(Find(text)).center().y());
    }
    // The token class the character at `cursor` is coloured as.
    TokenClass ColourAt(const QTextCursor& cursor) const {
        // Formats are stored by block, with columns counted from the block's start, so the
        // document position is turned into a column first.
        const QTextBlock block = cursor.block();
        const int column = cursor.position() - block.position();
        const auto* highlighter = CScriptHighlighter::ForDocument(view->document());
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            // A range covers start up to, but not including, start + length: one with start 2 and
            // length 3 colours columns 2, 3 and 4.
            if (column < range.start || column >= range.start + range.length)
                continue;
            // The layout holds bare formats, so the class is found by comparing with the
            // highlighter's format for each. Two classes with equal formats would be told apart by
            // this order alone.
            for (TokenClass tokenClass :
                 {TokenClass::StatementKeyword, TokenClass::BodyKeyword, TokenClass::Punctuation,
                  TokenClass::QuotedString, TokenClass::Comment})
                if (highlighter->FormatOf(tokenClass) == range.format)
                    return tokenClass;
            ADD_FAILURE() << "a format of no token class";
        }
        // Words carry no format, so a character outside the ranges is a word.
        return TokenClass::Word;
    }
    // Waits for the check of the present text.
    CheckOutcomePtr WaitForCheck() {
        // The spy hears only signals sent from here on. Call this after the edit and before events
        // are processed again, or the result may already have gone by. Null means that no result
        // came within ten seconds.
        QSignalSpy checked(Checker(), &LiveChecker::checked);
        if (!checked.wait(10000))
            return nullptr;
        return checked.takeFirst().at(0).value<CheckOutcomePtr>();
    }
};

using LiveEditingTest = ScriptFileTest;

const QByteArray kScript = "$DefNames [ \"QUAKE_MAP\" ]\n"                                 // 1
                           "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ]\n" // 2
                           "{\n"                                                           // 3
                           "}\n"                                                           // 4
                           "$DefEnt [ \"light\" : \"Light\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n"
                           "$DefEnt [ \"torch\" : \"Torch\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n";

QString ErrorLine(const QString& message, int line) {
    return QStringLiteral("ERROR ::   %1   :: On line %2").arg(message).arg(line);
}

} // namespace

TEST_F(LiveEditingTest, GutterNumbersAreTheLinesTheCheckerCounts) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int junkLine;
    };
    const Case cases[] = {
        {"CR LF line ends", "// one\r\n// two\r\njunk\r\n", 3},
        {"lone CR inside a comment", "// one\rstill the comment\njunk\n", 2},
        {"lone CR before a CR LF", "// one\r\r\n// two\r\njunk\r\n", 3},
        {"lone CR on a line of its own", "// one\n\r\njunk\n", 3},
    };
    for (const Case& c : cases) {
        // A new window for each case, so that the markers and console text of one cannot satisfy
        // the next.
        LiveWindow w;
        ASSERT_TRUE(w.Open(Write(QStringLiteral("lines.vnl"), c.bytes))) << c.name;
        w.view->OnVerify();
        // The whole console text is compared, so a second message would fail too. The caret, the
        // gutter and the marker must then name the same line as the message.
        EXPECT_EQ(w.console->Text(),
                  ErrorLine(QStringLiteral("\"junk\" - Unrecognized identifier"), c.junkLine) +
                      QLatin1Char('\n'))
            << c.name;
        EXPECT_EQ(w.view->CaretLine(), c.junkLine) << c.name;
        EXPECT_EQ(w.GutterLineOf(QStringLiteral("junk")), c.junkLine) << c.name;
        EXPECT_EQ(w.Markers()->KindAt(c.junkLine), CheckMarkers::Kind::Error) << c.name;
    }
    LiveWindow w;
    EXPECT_EQ(w.Feedback()->Gutter()->font(), w.view->font()); // the script font and size
}

TEST_F(LiveEditingTest, ColoursFollowTheScannersRules) {
    struct Case {
        const char* name;
        QByteArray script;
        const char* probe;
        int occurrence;
        TokenClass expected;
    };
    // Slashes start a comment only where a word could start: in x//y they belong to the word. A
    // string runs across line ends, and slashes inside it are plain text. Byte 0xE9 and a lone
    // carriage return both end a word, so the colon and the slashes behind them are read afresh.
    const Case cases[] = {
        {"slashes inside a word", "x//y // z\n", "y", 0, TokenClass::Word},
        {"slashes after a blank", "x//y // z\n", "z", 0, TokenClass::Comment},
        {"string across lines", "\"a\n// b\" c\n", "b", 0, TokenClass::QuotedString},
        {"word after a string across lines", "\"a\n// b\" c\n", "c", 0, TokenClass::Word},
        {"keyword in quotes", "\"$DefEnt\" $DefEnt\n", "$DefEnt", 0, TokenClass::QuotedString},
        {"keyword outside quotes", "\"$DefEnt\" $DefEnt\n", "$DefEnt", 1,
         TokenClass::StatementKeyword},
        {"body keyword", "\tdef_key : x\n", "def_key", 0, TokenClass::BodyKeyword},
        {"punctuation", "\tdef_key : x\n", ":", 0, TokenClass::Punctuation},
        {"high byte separates", "def_key\xE9: x\n", ":", 0, TokenClass::Punctuation},
        {"lone CR separates", "a\r// c\n", "c", 0, TokenClass::Comment},
    };
    for (const Case& c : cases) {
        LiveWindow w;
        ASSERT_TRUE(w.Open(Write(QStringLiteral("colours.vnl"), c.script))) << c.name;
        const QTextCursor probe = w.Find(QLatin1String(c.probe), c.occurrence);
        // A null cursor has no block to read colours from, so a probe that was not found must stop
        // the test here.
        ASSERT_FALSE(probe.isNull()) << c.name;
        EXPECT_EQ(w.ColourAt(probe), c.expected) << c.name;
        // Colouring is no edit.
        EXPECT_FALSE(w.document.IsModified()) << c.name;
        // Colours must be set on the layout and not as an edit of the document, or the user's
        // first undo would take back colours instead of text.
        EXPECT_EQ(w.view->document()->availableUndoSteps(), 0) << c.name;
    }
}

TEST_F(LiveEditingTest, AQuoteTypedAboveRecoloursTheLinesBelow) {
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("quote.vnl"), "x\n// note\ny\n")));
    ASSERT_EQ(w.ColourAt(w.Find(QStringLiteral("note"))), TokenClass::Comment);
    w.view->moveCursor(QTextCursor::Start);
    // No quote follows in the text, so the string opened here runs to the end: the comment and the
    // word below both become string text, though their own lines did not change.
    QTest::keyClick(w.view, '"');
    w.Paint();
    EXPECT_EQ(w.ColourAt(w.Find(QStringLiteral("note"))), TokenClass::QuotedString);
    EXPECT_EQ(w.ColourAt(w.Find(QStringLiteral("y"))), TokenClass::QuotedString);
    QTest::keyClick(w.view, Qt::Key_Backspace);
    w.Paint();
    EXPECT_EQ(w.ColourAt(w.Find(QStringLiteral("note"))), TokenClass::Comment);
    EXPECT_EQ(w.ColourAt(w.Find(QStringLiteral("y"))), TokenClass::Word);
}

// An edit of several lines at once (a paste, Format Script) recolours the lines below it when
// its lines end otherwise than they did, whether or not it changed the number of lines.
TEST_F(LiveEditingTest, ALinesEditAboveRecoloursTheLinesBelowWhenItsEndChanged) {
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("lines.vnl"), "x\ny\n// note\nz\n")));
    // Selects from the start of the document to the end of line `lines`, without its line end, and
    // replaces that in one edit. For 2 lines the cursor goes down once and then to the end of that
    // line.
    const auto replaceFirstLines = [&w](int lines, const QString& text) {
        QTextCursor edit(w.view->document());
        edit.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, lines - 1);
        edit.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        edit.insertText(text);
        w.Paint();
    };
    // The steps run on one window, and each starts from the text the last one left. `lines` counts
    // the lines to replace, not the new ones: the third step turns two lines into three, so the
    // fourth has to replace three.
    const struct {
        const char* name;
        int lines;
        QString text;
        TokenClass note;
        TokenClass z;
    } steps[] = {
        {"the same number of lines, ending as before", 2, "a\nb", TokenClass::Comment,
         TokenClass::Word},
        {"a string opened", 2, "\"a\nb", TokenClass::QuotedString, TokenClass::QuotedString},
        {"one line more, the string closed", 2, "a\nb\nc", TokenClass::Comment, TokenClass::Word},
        {"one line less, ending as before", 3, "a\nb", TokenClass::Comment, TokenClass::Word},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        replaceFirstLines(step.lines, step.text);
        EXPECT_EQ(w.ColourAt(w.Find(QStringLiteral("note"))), step.note);
        EXPECT_EQ(w.ColourAt(w.Find(QStringLiteral("z"))), step.z);
    }
}

TEST_F(LiveEditingTest, OpeningMarksWarningsAndTheSilentError) {
    LiveWindow warnings;
    // VARNEL_EXAMPLES is a string literal that the compiler joins with the file name. The
    // expectations rest on the contents of these example files.
    ASSERT_TRUE(warnings.Open(QStringLiteral(VARNEL_EXAMPLES "/with-warnings.vnl")));
    std::vector<int> consoleLines;
    for (const QString& line :
         warnings.console->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        consoleLines.push_back(CConsoleView::LineNumberOf(line));
    // Equal lists mean more than equal sets: the console has to name its lines in ascending order,
    // with one message for each marked line.
    EXPECT_EQ(warnings.Markers()->LinesBetween(1, 1000), consoleLines);
    for (int line : consoleLines)
        EXPECT_EQ(warnings.Markers()->KindAt(line), CheckMarkers::Kind::Warning) << line;

    LiveWindow error;
    ASSERT_TRUE(error.Open(QStringLiteral(VARNEL_EXAMPLES "/with-error.vnl")));
    EXPECT_EQ(error.console->Text(), QString()); // the error waits for Verify
    EXPECT_EQ(error.Markers()->LinesBetween(1, 1000), std::vector<int>{14});
    EXPECT_EQ(error.Markers()->KindAt(14), CheckMarkers::Kind::Error);
    const QList<QTextEdit::ExtraSelection> underline = error.view->extraSelections();
    // The underline covers the offending token alone, not its whole line.
    ASSERT_EQ(underline.size(), 1);
    EXPECT_EQ(underline[0].cursor.selectedText(), QStringLiteral("yes"));
    EXPECT_EQ(underline[0].format.underlineStyle(), QTextCharFormat::WaveUnderline);
}

TEST_F(LiveEditingTest, TypingAnErrorMarksItWithoutTouchingTheEdit) {
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("typed.vnl"), kScript)));
    const QString console = w.console->Text();
    QTextCursor caret = w.Find(QStringLiteral("}"));
    caret.movePosition(QTextCursor::EndOfBlock);
    w.view->setTextCursor(caret);
    QTest::keyClick(w.view, Qt::Key_Return);
    QTest::keyClicks(w.view, QStringLiteral("junk"));
    // Taken after the typing and before the check, so that a later difference can come only from
    // the check's result.
    const int caretPosition = w.view->textCursor().position();
    const int undoSteps = w.view->document()->availableUndoSteps();
    ASSERT_TRUE(w.document.IsModified());
    // Connected before the wait, as the result of the check is what sends this signal.
    QSignalSpy findings(w.Feedback(), &CCheckFeedback::caretLineFindingsChanged);

    ASSERT_NE(w.WaitForCheck(), nullptr);
    const QString expected = ErrorLine(QStringLiteral("\"junk\" - Unrecognized identifier"), 5);
    EXPECT_EQ(w.Markers()->KindAt(5), CheckMarkers::Kind::Error);
    const QList<QTextEdit::ExtraSelection> underline = w.view->extraSelections();
    ASSERT_EQ(underline.size(), 1);
    EXPECT_EQ(underline[0].cursor.selectedText(), QStringLiteral("junk"));
    // One check gives one signal, although the caret went through several positions while typing.
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0][0].toString(), expected);
    EXPECT_EQ(w.Feedback()->CaretLineFindings(), expected);
    // Nothing of the edit changed.
    EXPECT_EQ(w.view->textCursor().position(), caretPosition);
    EXPECT_FALSE(w.view->textCursor().hasSelection());
    EXPECT_EQ(w.view->document()->availableUndoSteps(), undoSteps);
    EXPECT_TRUE(w.document.IsModified());
    EXPECT_EQ(w.console->Text(), console);

    // Hovering the gutter's line shows the same text, with the finding's code.
    CLineNumberGutter* gutter = w.Feedback()->Gutter();
    // The height is taken from the row of "junk" in the view, and 4 pixels from the left edge is
    // inside the gutter.
    const QPoint row(4, w.view->cursorRect(w.Find(QStringLiteral("junk"))).center().y());
    QHelpEvent hover(QEvent::ToolTip, row, gutter->mapToGlobal(row));
    QApplication::sendEvent(gutter, &hover);
    // value(0) gives an empty string when the line has no code, so the next check fails cleanly
    // where an index would be out of range.
    const QString code = w.Markers()->CodesAt(5).value(0);
    EXPECT_TRUE(code.startsWith(u'V'));
    EXPECT_EQ(QToolTip::text(), expected + QStringLiteral("  [%1]").arg(code));
    // The tip belongs to the whole application and could otherwise still be showing when a later
    // test looks at it.
    QToolTip::hideText();

    // Mended, the marker goes; off the line, the status text goes.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.view, Qt::Key_Backspace);
    ASSERT_NE(w.WaitForCheck(), nullptr);
    EXPECT_TRUE(w.Markers()->IsEmpty());
    EXPECT_TRUE(w.view->extraSelections().isEmpty());
    EXPECT_EQ(w.Feedback()->CaretLineFindings(), QString());
}

// Typing goes on after an error: every failing statement is marked and underlined, the
// caret's line says its own finding, and the statements after a failure are in the tree.
// Opening and Verify still stop at the first error.
TEST_F(LiveEditingTest, EveryFailingStatementIsMarkedWhileTyping) {
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("three.vnl"), kScript)));
    QTextCursor end(w.view->document());
    end.movePosition(QTextCursor::End);
    end.insertText(
        QStringLiteral("$DefEnt [ \"one\" : \"One\" ] : [ \"base\" ] [ QUAKE_MAP ] {}\n"
                       "$DefEnt [ \"lamp\" : \"Lamp\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n"
                       "$DefEnt [ \"two\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n"
                       "$DefEnt [ \"spot\" : \"Spot\" ] : [ \"light\" ] : [ QUAKE_MAP ] {}\n"
                       "stray\n"));
    const CheckOutcomePtr checked = w.WaitForCheck();
    ASSERT_NE(checked, nullptr);
    for (const int line : {7, 9, 11})
        EXPECT_EQ(w.Markers()->KindAt(line), CheckMarkers::Kind::Error) << line;
    for (const int line : {8, 10})
        EXPECT_EQ(w.Markers()->KindAt(line), CheckMarkers::Kind::None) << line;
    QStringList underlined;
    for (const QTextEdit::ExtraSelection& underline : w.view->extraSelections())
        underlined << underline.cursor.selectedText();
    // The underlines come in script order, and each one is on the token where reading failed: the
    // bracket that stands in place of the colon, the bracket that closes the name too early, and
    // the stray word.
    EXPECT_EQ(underlined,
              (QStringList{QStringLiteral("["), QStringLiteral("]"), QStringLiteral("stray")}));
    w.view->setTextCursor(w.Find(QStringLiteral("two")));
    EXPECT_TRUE(w.Feedback()->CaretLineFindings().endsWith(QStringLiteral(":: On line 9")))
        << w.Feedback()->CaretLineFindings().toStdString();
    // `tree` refers into the outcome, so `checked` has to stay alive while it is used.
    const DefinitionTree& tree = *checked->result.tree;
    EXPECT_NE(tree.FindDefinition("lamp"), nullptr);
    EXPECT_NE(tree.FindDefinition("spot"), nullptr);
    EXPECT_EQ(tree.FindDefinition("one"), nullptr) << "a failed statement adds nothing";
}

// Of many errors only those near the lines shown are underlined; scrolling brings the rest.
TEST_F(LiveEditingTest, UnderlinesFollowTheScrolling) {
    QByteArray script = "stray1\n";
    for (int i = 0; i < 2000; ++i)
        script += "// line\n";
    script += "$DefNames [ \"G\" ]\nstray2\n";
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("far.vnl"), script)));
    // Opening stops at the first error. An edit is needed to start the check that goes on and
    // finds both tokens.
    w.view->InsertText("// typed\n");
    ASSERT_NE(w.WaitForCheck(), nullptr);
    ASSERT_EQ(w.Markers()->ErrorTokens().size(), 2u);
    const auto underlined = [&w] {
        QStringList words;
        for (const QTextEdit::ExtraSelection& underline : w.view->extraSelections())
            words << underline.cursor.selectedText();
        return words;
    };
    EXPECT_EQ(underlined(), QStringList{QStringLiteral("stray1")});
    w.view->moveCursor(QTextCursor::End);
    w.view->ensureCursorVisible();
    // Nothing is waited for after the scrolling, so the underlines must be renewed as part of it.
    EXPECT_EQ(underlined(), QStringList{QStringLiteral("stray2")});
}

// The places of the error tokens, found in one pass, against counting from the start for
// each: random scripts, random tokens, line feeds anywhere.
TEST(CheckMarkersTest, TokenPlacesAgreeWithCountingFromTheStart) {
    // The fixed seed gives the same scripts and tokens on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string script(1 + random() % 300, 'x');
        for (char& c : script)
            c = random() % 5 == 0 ? '\n' : 'a';
        std::vector<Diagnostic> diagnostics;
        // The limit is drawn again before each pass. It is at least 1, so there is one token or
        // more, and at most 8.
        for (int i = 0; i < 1 + static_cast<int>(random() % 8); ++i) {
            const std::size_t begin = random() % script.size();
            // The end lies between begin + 1 and the script's size, so a token is never empty and
            // never runs past the text. Tokens may overlap, repeat or contain line feeds.
            const std::size_t end = begin + 1 + random() % (script.size() - begin);
            Diagnostic error;
            error.message = "e";
            error.tokenBegin = begin;
            error.tokenEnd = end;
            diagnostics.push_back(error);
        }
        const auto placeOf = [&](std::size_t offset) {
            const std::string_view before = std::string_view(script).substr(0, offset);
            const std::size_t lineFeed = before.rfind('\n');
            return std::pair(1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
                             offset - (lineFeed == std::string_view::npos ? 0 : lineFeed + 1));
        };
        std::vector<std::pair<std::pair<int, std::size_t>, std::pair<int, std::size_t>>> expected;
        for (const Diagnostic& d : diagnostics)
            expected.emplace_back(placeOf(d.tokenBegin), placeOf(d.tokenEnd));
        // The tokens were drawn in no order, while the markers list them by place, so the expected
        // pairs are sorted by begin and then by end.
        std::sort(expected.begin(), expected.end());
        const CheckMarkers markers(diagnostics, script);
        // Tokens that are equal or overlap are not merged: the markers keep as many as there were
        // diagnostics.
        ASSERT_EQ(markers.ErrorTokens().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const CheckMarkers::TokenRange& token = markers.ErrorTokens()[i];
            EXPECT_EQ(std::pair(token.begin.line, token.begin.byteColumn), expected[i].first);
            EXPECT_EQ(std::pair(token.end.line, token.end.byteColumn), expected[i].second);
        }
    }
}

// Characters beyond 8 bits are saved, and checked, as UTF-8: one to four bytes each, and an
// unpaired surrogate, which Qt saves as one byte. The underline must still find its token.
TEST_F(LiveEditingTest, TheUnderlineFindsItsTokenBehindCharactersBeyondEightBits) {
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("wide.vnl"), kScript)));
    QTextCursor caret = w.Find(QStringLiteral("}"));
    caret.movePosition(QTextCursor::EndOfBlock);
    // The characters in the string take 2, 3, 1 and 4 bytes, ten together, but five UTF-16 units.
    // "junk" thus starts at byte 27 of its line and at column 22 in the editor. An underline
    // placed by the byte column would begin five characters too far right.
    caret.insertText(QStringLiteral("\n$DefNames [ \"\u00e9\u20ac") + QChar(0xD800) +
                     QStringLiteral("\U0001F600\" ] junk"));
    ASSERT_NE(w.WaitForCheck(), nullptr);
    EXPECT_EQ(w.Markers()->KindAt(5), CheckMarkers::Kind::Error);
    const QList<QTextEdit::ExtraSelection> underline = w.view->extraSelections();
    ASSERT_EQ(underline.size(), 1);
    EXPECT_EQ(underline[0].cursor.selectedText(), QStringLiteral("junk"));
}

// Many copies of the entities of kScript, under one game name: about `bytes` long.
QByteArray LargeScript(qsizetype bytes) {
    // From the "light" statement to the end, so a copy holds "light" and "torch" but not the game
    // list or "base". The repeated names do not make the script fail: the copying test below
    // expects it to be accepted.
    const QByteArray entities = kScript.mid(kScript.indexOf("$DefEnt [ \"light\""));
    QByteArray script = kScript;
    // Whole copies are added until the size is reached, so the result may exceed `bytes` by less
    // than one copy.
    while (script.size() < bytes)
        script += entities;
    return script;
}

TEST_F(LiveEditingTest, AResultForAnOutdatedTextIsDropped) {
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("stale.vnl"), kScript)));
    // Both spies are connected before the first key, as either result may come in any later event
    // loop.
    QSignalSpy dropped(w.Checker(), &LiveChecker::staleResultDropped);
    QSignalSpy checked(w.Checker(), &LiveChecker::checked);
    w.view->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.view, QStringLiteral("junk"));
    // Starts the check at once instead of after the delay, so it takes the text that still has
    // "junk" in it. The backspaces then change the text before the result is delivered.
    w.Checker()->CheckNow(); // checks the text with "junk" ...
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.view, Qt::Key_Backspace); // ... which is gone before its result
    // The outdated result comes first and is dropped. The edit has asked for another check, whose
    // result is the single one handed on; it finds no error, so no marker may be left.
    ASSERT_TRUE(dropped.wait(10000));
    ASSERT_TRUE(checked.wait(10000));
    EXPECT_EQ(dropped.size(), 1);
    EXPECT_EQ(checked.size(), 1);
    EXPECT_TRUE(w.Markers()->IsEmpty());
}

// A large text is copied a slice at a time: an edit between two slices ends the copy.
TEST_F(LiveEditingTest, AnEditWhileTheTextIsCopiedStartsAgain) {
    LiveWindow w;
    // 4 << 20 is 4,194,304 bytes, too much for the single slice that CheckNow() copies before it
    // returns, as the two checks after that call show.
    ASSERT_TRUE(w.Open(Write(QStringLiteral("copy.vnl"), LargeScript(4 << 20))));
    QSignalSpy copied(w.Checker(), &LiveChecker::textCopied);
    QSignalSpy checked(w.Checker(), &LiveChecker::checked);
    w.view->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.view, QStringLiteral("junk"));
    w.Checker()->CheckNow();
    // Copying already counts as checking, though no worker has the text yet.
    ASSERT_TRUE(w.Checker()->IsChecking());
    ASSERT_EQ(copied.size(), 0); // the rest is copied by later events
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.view, Qt::Key_Backspace);
    ASSERT_TRUE(checked.wait(30000));
    // The copy that was broken off sends no signal. The one counted here is that of the text
    // without "junk".
    EXPECT_EQ(copied.size(), 1);
    const auto outcome = checked[0][0].value<CheckOutcomePtr>();
    EXPECT_TRUE(outcome->result.accepted); // the text without "junk"
}

TEST_F(LiveEditingTest, TheTreeKeepsItsOpenItemsAndSelection) {
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("tree.vnl"), kScript)));
    QTreeView* tree = w.bar->TreeControl();
    DefinitionTreeModel* model = w.bar->Model();
    // The first item under the root is "base"; "light" and "torch" are its rows 0 and 1.
    const QModelIndex base = model->index(0, 0, model->RootIndex());
    tree->expand(model->RootIndex());
    tree->expand(base);
    tree->setCurrentIndex(model->index(1, 0, base)); // torch
    const QString console = w.console->Text();

    w.view->moveCursor(QTextCursor::End);
    w.view->textCursor().insertText(
        QStringLiteral("$DefEnt [ \"lamp\" : \"Lamp\" ] : [ \"base\" ] : [ QUAKE_MAP ] {}\n"));
    ASSERT_NE(w.WaitForCheck(), nullptr);
    // The index is asked for again because one taken before the tree was renewed may not be used
    // afterwards.
    const QModelIndex newBase = model->index(0, 0, model->RootIndex());
    EXPECT_EQ(model->rowCount(newBase), 3); // light, torch, lamp
    EXPECT_TRUE(tree->isExpanded(model->RootIndex()));
    EXPECT_TRUE(tree->isExpanded(newBase));
    const QModelIndexList selected = tree->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    // The selection is compared by name: it has to be carried over to the item that now stands for
    // "torch".
    EXPECT_EQ(model->data(selected[0]).toString(), QStringLiteral("torch"));
    EXPECT_EQ(w.console->Text(), console);
}

TEST_F(LiveEditingTest, DoubleClickOnAConsoleLineGoesToItsLine) {
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("console.vnl"), kScript + "$DefEnt [ x\n")));
    w.view->OnVerify();
    // This line becomes block 1 of the console, below the error in block 0.
    w.console->AppendLine("no line named here\n");
    const QString console = w.console->Text();
    ASSERT_TRUE(console.startsWith(ErrorLine(QStringLiteral("'KEY-NAME' requires \"\""), 7)));
    // Puts the caret on a line that neither click leads to, so staying there and leaving it can
    // both be seen.
    w.view->SelectLine(2);

    // Blocks count from 0. The point lies 4 pixels right of the line's start, on its text, in the
    // viewport coordinates that the click needs.
    auto doubleClickLine = [&](int block) {
        QTextCursor line(w.console->document()->findBlockByNumber(block));
        QTest::mouseDClick(w.console->viewport(), Qt::LeftButton, {},
                           w.console->cursorRect(line).center() + QPoint(4, 0));
    };
    doubleClickLine(1); // the line without a number
    EXPECT_EQ(w.view->CaretLine(), 2);
    doubleClickLine(0);
    EXPECT_EQ(w.view->CaretLine(), 7);
    EXPECT_EQ(w.lineText, QStringLiteral("Line : 7"));
    // The focus can be expected only where the platform has made the window active.
    EXPECT_TRUE(w.view->hasFocus() || !w.window.isActiveWindow());
    EXPECT_EQ(w.console->Text(), console);
    EXPECT_FALSE(w.document.IsModified());
}

TEST_F(LiveEditingTest, ShiftEnterEndsALineAsTheCheckerCountsIt) {
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("shift.vnl"), "// one\n")));
    w.view->moveCursor(QTextCursor::End);
    // Qt's text widgets normally put a line separator character here, which stays inside the same
    // block. The script needs a real line feed instead, or the gutter would show 2 where the
    // checker counts 3.
    QTest::keyClick(w.view, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(w.view, QStringLiteral("junk"));
    EXPECT_EQ(w.document.ScriptBytes(), "// one\n\njunk");
    EXPECT_EQ(w.GutterLineOf(QStringLiteral("junk")), 3);
}

// Every byte value, NULs in a comment and in a string, lone CRs and a line of 9,000
// characters, all inside a game list that never closes: the check reads them all.
TEST_F(LiveEditingTest, AnyBytesAreColouredAndChecked) {
    // The length is given because the literal contains NUL bytes, at which a plain conversion
    // would stop. It must be changed together with the text.
    QByteArray bytes("$DefNames [ \"G\" // c\0y \"a\0b\" \x01\r\n", 32);
    bytes += QByteArray(6000, 'w') + " :\r" + QByteArray(3000, '\xE9') + " x\n";
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    bytes += "\"\r\r\n";
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("bytes.vnl"), bytes)));
    w.view->moveCursor(QTextCursor::End);
    QTest::keyClick(w.view, Qt::Key_X);
    const CheckOutcomePtr outcome = w.WaitForCheck();
    ASSERT_NE(outcome, nullptr);
    ASSERT_FALSE(outcome->result.accepted);
    // The live check finds what Verify finds.
    w.view->OnVerify();
    const QString console = w.console->Text();
    EXPECT_TRUE(console.startsWith(QStringLiteral("ERROR ::   ")));
    const int line = CConsoleView::LineNumberOf(console.trimmed());
    EXPECT_EQ(line, 5);
    // Uses the markers carried by the live result, because Verify has run since and may have
    // replaced the ones in the view.
    EXPECT_EQ(outcome->markers->KindAt(line), CheckMarkers::Kind::Error);
    // The long line is coloured where it is shown.
    w.view->SelectLine(2);
    w.Paint();
    EXPECT_FALSE(w.view->document()->findBlockByNumber(1).layout()->formats().isEmpty());
}

// A line of 100,000 characters is shown cut short: the text on screen is not the script,
// so no check runs on it, and the markers stay those of the whole script's check.
TEST_F(LiveEditingTest, AScriptShownCutIsNotCheckedWhileTyping) {
    // The second line is one word of 100,000 characters, which is what makes the view show the
    // script cut.
    const QByteArray bytes = "$DefNames [ \"G\" ]\n" + QByteArray(100000, 'w') + "\n$DefEnt [ x\n";
    LiveWindow w;
    ASSERT_TRUE(w.Open(Write(QStringLiteral("cut.vnl"), bytes)));
    ASSERT_TRUE(w.document.IsShownCut());
    EXPECT_EQ(w.Markers()->KindAt(2), CheckMarkers::Kind::Error); // the whole line is a word
    // Even a direct request must start nothing here: a check of the text on screen would judge a
    // script that differs from the document.
    w.Checker()->CheckNow();
    EXPECT_FALSE(w.Checker()->IsChecking());
    w.view->SelectLine(2);
    w.Paint();
    // Colouring goes on although checking does not; the cut line still reads as a plain word.
    EXPECT_EQ(w.ColourAt(w.Find(QStringLiteral("www"))), TokenClass::Word);
}

TEST_F(LiveEditingTest, ClosingTheWindowAbandonsTheRunningCheck) {
    // Held by pointer so that the window can be destroyed in the middle of the test.
    auto w = std::make_unique<LiveWindow>();
    ASSERT_TRUE(w->Open(Write(QStringLiteral("big.vnl"), LargeScript(4 << 20))));
    QTest::keyClick(w->view, Qt::Key_X);
    QSignalSpy copied(w->Checker(), &LiveChecker::textCopied);
    w->Checker()->CheckNow();
    // Closing the window before this would only end the copying. From here on a worker thread is
    // busy with its own text.
    ASSERT_TRUE(copied.wait(30000)); // the worker has the text now
    w.reset();
    // The worker must come to its end without the window. Events are processed only afterwards, so
    // that a result it has posted is already in the queue.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    QCoreApplication::processEvents(); // a result posted to the gone window would land here
}
