/*
 * Checks when CSplashWnd appears and what makes it go away. ShowSplash puts up one splash,
 * Current() points to it and turns null once it is hidden by a key, a mouse button or its timer,
 * and the input that closed it must not reach the window behind. Whether splashes are enabled and
 * how long they last is static state shared by the tests, so the fixture sets both before each
 * one. Checks without a splash show that the same input does arrive otherwise.
 */
#include "platform/SplashWnd.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(SplashCommandLineTest, EmbeddingAndAutomationFlagsSuppressTheSplash) {
    struct Case {
        QStringList arguments;
        bool allowed;
    };
    // A flag is a single slash or dash followed by exactly the word, in any case and at any
    // position. A second dash, a trailing character or a longer path makes it an ordinary
    // argument.
    const Case cases[] = {
        {{}, true},
        {{"/Embedding"}, false},
        {{"-embedding"}, false},
        {{"/AUTOMATION"}, false},
        {{"-Automation"}, false},
        {{"script.vnl", "/embedding"}, false},
        {{"Embedding"}, true},
        {{"--embedding"}, true},
        {{"/Embeddings"}, true},
        {{"/Embedding/"}, true},
        {{"script.vnl"}, true},
        {{"/home/me/Embedding"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplashAllowedByCommandLine(c.arguments), c.allowed)
            << c.arguments.join(' ').toStdString();
}

// A main window with a text field, a button and a shortcut, shown behind the splash.
class SplashWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting outlives a test, and one of them switches it off.
        CSplashWnd::EnableSplash(true);
        // A full minute keeps the timer out of tests that close the splash by other means.
        CSplashWnd::SetSplashDurationForTesting(60000);
        auto* central = new QWidget(&m_window);
        auto* layout = new QVBoxLayout(central);
        m_edit = new QLineEdit(central);
        m_button = new QPushButton("Press", central);
        layout->addWidget(m_edit);
        layout->addWidget(m_button);
        m_window.setCentralWidget(central);
        // A key without modifiers: a modifier is a key press of its own, which would close
        // the splash before the shortcut's key arrives.
        m_findNext = new QAction("Find Next", &m_window);
        m_findNext->setShortcut(QKeySequence(Qt::Key_F3));
        // A shortcut works only when its action belongs to a widget; no menu holds this one, so
        // the window takes it directly.
        m_window.addAction(m_findNext);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_window.activateWindow();
        ASSERT_TRUE(MainWindowActive());
        m_edit->setFocus();
    }

    void TearDown() override {
        // Runs while m_window still exists, since members are destroyed after TearDown.
        if (CSplashWnd* splash = CSplashWnd::Current())
            splash->HideSplash();
        CSplashWnd::SetSplashDurationForTesting(3500);
    }

    // Not QWidget::isActiveWindow: that also holds while a window it owns, the splash, is active.
    bool MainWindowActive() {
        // Activation arrives as an event, so the loop has to run until it is there.
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &m_window; });
    }

    // Counts real windows and does not rely on Current(), so a splash that is forgotten but still
    // on screen is found.
    static int SplashWindows() {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<CSplashWnd*>(widget) && widget->isVisible())
                ++count;
        }
        return count;
    }

    QMainWindow m_window;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_button = nullptr;
    QAction* m_findNext = nullptr;
};

TEST_F(SplashWndTest, ShowsThePictureOnceCentredOnTheScreen) {
    CSplashWnd::ShowSplash(&m_window);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(400, 200));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash->geometry().center(), splash->screen()->geometry().center());

    // A second call while the splash is up must keep the same object and not stack another on top.
    CSplashWnd::ShowSplash(&m_window);
    EXPECT_EQ(CSplashWnd::Current(), splash);
    EXPECT_EQ(SplashWindows(), 1);
}

TEST_F(SplashWndTest, KeyPressClosesTheSplashAndGoesNoFurther) {
    CSplashWnd::ShowSplash(&m_window);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // The key goes to the text field, not to the splash, so the splash has to catch input meant
    // for other widgets.
    QTest::keyClick(m_edit, Qt::Key_X);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(m_edit->text(), "");

    // Qt tries shortcuts before it delivers a key press to the widget, so a shortcut key needs its
    // own check besides the plain letter.
    QSignalSpy triggered(m_findNext, &QAction::triggered);
    CSplashWnd::ShowSplash(&m_window);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // Some platforms activate the splash, others leave the main window active: take the latter.
    m_window.activateWindow();
    ASSERT_TRUE(MainWindowActive());
    QTest::keyClick(m_edit, Qt::Key_F3);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(triggered.size(), 0);

    // Without the splash, the same keys do reach the window, which has the activation again.
    ASSERT_TRUE(MainWindowActive());
    QTest::keyClick(m_edit, Qt::Key_Y);
    // Exactly "y" also shows that the earlier X was dropped and not merely delayed.
    EXPECT_EQ(m_edit->text(), "y");
    QTest::keyClick(m_edit, Qt::Key_F3);
    EXPECT_EQ(triggered.size(), 1);
}

TEST_F(SplashWndTest, MouseButtonPressClosesTheSplashAndGoesNoFurther) {
    QSignalSpy pressed(m_button, &QPushButton::pressed);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        CSplashWnd::ShowSplash(&m_window);
        ASSERT_NE(CSplashWnd::Current(), nullptr);
        QTest::mousePress(m_button, button);
        // The press has already closed the splash, so the button gets a release without a press,
        // which must not count as one.
        QTest::mouseRelease(m_button, button);
        EXPECT_EQ(CSplashWnd::Current(), nullptr);
    }
    EXPECT_EQ(pressed.size(), 0);

    CSplashWnd::ShowSplash(&m_window);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // Current() is read once, and both press and release go to that object, so it has to outlive
    // the press that hides it.
    QTest::mouseClick(CSplashWnd::Current(), Qt::LeftButton);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    QTest::mouseClick(m_button, Qt::LeftButton);
    EXPECT_EQ(pressed.size(), 1);
}

TEST_F(SplashWndTest, TimerClosesTheSplash) {
    CSplashWnd::SetSplashDurationForTesting(50);
    CSplashWnd::ShowSplash(&m_window);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // The pointer and the window are checked separately: Current() may turn null before the window
    // is gone from the screen.
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([] { return SplashWindows() == 0; }, 5000));
}

// Runs the event loop, deferred deletions included, while the splash is being shown, as a
// slow start or a window system that answers show() with events of its own does.
class EventsWhileSplashShows : public QObject {
public:
    // A filter on the application sees events before their receivers do, so it can step in while
    // ShowSplash is still running.
    EventsWhileSplashShows() { qApp->installEventFilter(this); }
    ~EventsWhileSplashShows() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<CSplashWnd*>(watched) && !ran) {
            // Set before waiting, because the wait runs the event loop and can bring further
            // events through this filter.
            ran = true;
            hiddenWhileShown = QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; });
        }
        // The event is passed on, so showing the splash continues after its timer has run out.
        return false;
    }

    bool ran = false;
    bool hiddenWhileShown = false;
};

TEST_F(SplashWndTest, TimerRunningOutWhileTheSplashIsShownLeavesNoSplash) {
    // With a duration of 0 the timer is due as soon as the filter's inner loop runs, before
    // ShowSplash returns.
    CSplashWnd::SetSplashDurationForTesting(0);
    EventsWhileSplashShows events;
    CSplashWnd::ShowSplash(&m_window);
    // Without the Show event the filter never waited, and the checks below would say nothing about
    // this case.
    ASSERT_TRUE(events.ran);
    EXPECT_TRUE(events.hiddenWhileShown);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return SplashWindows() == 0; }, 5000));
    // The next start's splash shows as usual.
    CSplashWnd::SetSplashDurationForTesting(60000);
    CSplashWnd::ShowSplash(&m_window);
    EXPECT_NE(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(SplashWindows(), 1);
}

TEST_F(SplashWndTest, DisabledSplashShowsNothing) {
    CSplashWnd::EnableSplash(false);
    CSplashWnd::ShowSplash(&m_window);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(SplashWindows(), 0);
    // With no splash up, input must reach the field untouched.
    QTest::keyClick(m_edit, Qt::Key_X);
    EXPECT_EQ(m_edit->text(), "x");
}

} // namespace
