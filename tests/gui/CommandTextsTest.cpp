#include "tests/gui/MainFrameFixture.h"

#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"

#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// What the main window shows of its commands, written in the layout of
// tests/gui/data/command-texts.txt: one entry per line, fields separated by tabs, nested
// entries indented by two blanks, empty fields at the end left out.
class CommandTexts {
public:
    void Line(int depth, QStringList fields) {
        while (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        m_lines.append(QString(2 * depth, u' ') + fields.join(u'\t'));
    }

    void Menu(QMenu* menu, int depth) {
        Line(depth, {QStringLiteral("menu"), menu->title()});
        for (QAction* action : menu->actions()) {
            if (!action->isVisible())
                continue;
            if (action->isSeparator())
                Line(depth + 1, {QStringLiteral("-")});
            else if (action->menu())
                Menu(action->menu(), depth + 1);
            else
                Line(depth + 1,
                     {Kind("item", action->isEnabled()), action->text(),
                      action->shortcut().toString(QKeySequence::NativeText), action->statusTip()});
        }
    }

    void MenuBar(QMenuBar* bar) {
        for (QAction* action : bar->actions()) {
            if (action->isVisible())
                Menu(action->menu(), 0);
        }
    }

    void ToolBar(QToolBar* bar) {
        Line(0, {QStringLiteral("toolbar"), bar->windowTitle()});
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) {
                Line(1, {QStringLiteral("-")});
                continue;
            }
            QWidget* button = bar->widgetForAction(action);
            Line(1,
                 {Kind("button", button->isEnabled()), action->statusTip(), ShownToolTip(button)});
        }
    }

    void MainWindow(CMainFrame* frame, const QString& state) {
        Line(0, {QStringLiteral("state"), state});
        MenuBar(frame->menuBar());
        ToolBar(frame->MainToolBar());
        ToolBar(frame->ToolsBar());
        Line(0, {QStringLiteral("status"), frame->StatusBar()->currentMessage()});
    }

    QStringList Lines() const { return m_lines; }

private:
    static QString Kind(const char* kind, bool enabled) {
        return QLatin1String(kind) + (enabled ? QString() : QStringLiteral("-disabled"));
    }

    // The tooltip that pointing at `button` shows; empty when it shows none.
    static QString ShownToolTip(QWidget* button) {
        HideToolTip();
        const QPoint inside = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
        QApplication::sendEvent(button, &help);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        HideToolTip();
        return shown;
    }

    // At once: QToolTip::hideText() lets the tooltip fade for a while.
    static void HideToolTip() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("qtooltip_label"))
                window->hide();
        }
    }

    QStringList m_lines;
};

QStringList GoldenLines() {
    QFile file(QStringLiteral(VARNEL_GUI_TEST_DATA "/command-texts.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + file.fileName()};
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            lines.append(QString::fromUtf8(line));
    }
    return lines;
}

// The names a screen reader finds among the menu bar's entries that are not invisible.
QStringList AccessibleMenuNames(QMenuBar* bar) {
    QStringList names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; accessible && i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        if (!child->state().invisible)
            names.append(child->text(QAccessible::Name));
    }
    return names;
}

using CommandTextsTest = MainFrameFixture;

} // namespace

// The menus in both of their states, the toolbars, the status bar's prompt and the script
// view's right-click menu, compared with the golden file as a whole.
TEST_F(CommandTextsTest, TheMainWindowShowsTheTextsOfTheGoldenFile) {
    CommandTexts shown;
    shown.MainWindow(frame.get(), QStringLiteral("no script window"));
    frame->OnFileNew();
    shown.MainWindow(frame.get(), QStringLiteral("script window active"));
    shown.Line(0, {QStringLiteral("state"), QStringLiteral("script view's right-click menu")});
    shown.Menu(frame->ContextMenu(), 0);

    // As one text each, so that a failure shows the difference line by line.
    EXPECT_EQ(shown.Lines().join(u'\n').toStdString(), GoldenLines().join(u'\n').toStdString());
}

// Closing the last script window takes the script menus and items away again.
TEST_F(CommandTextsTest, ScreenReadersFindTheMenusTheBarShows) {
    const QStringList idle{"File", "View", "Help"};
    EXPECT_EQ(AccessibleMenuNames(frame->menuBar()), idle);
    CChildFrame* child = frame->OnFileNew();
    EXPECT_EQ(AccessibleMenuNames(frame->menuBar()),
              (QStringList{"File", "Edit", "Script", "View", "Window", "Help"}));
    child->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Frames().isEmpty(); }));
    EXPECT_EQ(AccessibleMenuNames(frame->menuBar()), idle);
}

// The keys come from the command table and reach their commands: a standard key, and the
// explicit pane keys.
TEST_F(CommandTextsTest, KeysRunTheirCommands) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keySequence(frame.get(), QKeySequence(QKeySequence::New));
    ASSERT_EQ(frame->Frames().size(), 1);
    CChildFrame* child = frame->ActiveFrame();
    child->View()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return child->View()->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(child->Console()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(child->View()->hasFocus());
}

// The keyboard table: each key runs its command on every desktop, whatever keys the
// desktop's standard keys of the command's kind add or leave out.
TEST_F(CommandTextsTest, EveryKeyOfTheKeyboardTableRunsItsCommand) {
    const struct {
        const char* key;
        CommandId command;
    } table[] = {
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+A", ID_EDIT_SELECT_ALL},
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+Ins", ID_EDIT_COPY},
        {"Ctrl+X", ID_EDIT_CUT},
        {"Shift+Del", ID_EDIT_CUT},
        {"Ctrl+V", ID_EDIT_PASTE},
        {"Shift+Ins", ID_EDIT_PASTE},
        {"Ctrl+Z", ID_EDIT_UNDO},
        {"Alt+Backspace", ID_EDIT_UNDO},
        {"Ctrl+F", ID_EDIT_FIND},
        {"F3", ID_EDIT_REPEAT},
        {"Ctrl+H", ID_EDIT_REPLACE},
        {"F1", ID_HELP},
        {"Shift+F1", ID_CONTEXT_HELP},
    };
    for (const auto& entry : table) {
        const QList<QKeySequence> keys = frame->Action(entry.command)->shortcuts();
        EXPECT_TRUE(keys.contains(QKeySequence(QString::fromLatin1(entry.key))))
            << entry.key << " of " << entry.command;
    }
}
