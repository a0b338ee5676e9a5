#pragma once

#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// The start-up picture: shown once over the main window while the program starts, gone after
// a few seconds or at the first key or mouse-button press anywhere in the application, which
// it swallows.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    // Whether ShowSplash may show anything; set once at start from the command line.
    static void EnableSplash(bool enable);
    // Shows the splash centred on the screen, owned by `parent`; does nothing when the
    // splash is disabled, already on screen, or its picture cannot be loaded.
    static void ShowSplash(QWidget* parent);
    // Called first for every event of the application. True means the event was used up:
    // while the splash is on screen, a key press or a left, right or middle button press
    // hides the splash and goes no further.
    static bool FilterSplashMessage(QEvent* event);
    // The splash on screen, or null.
    static CSplashWnd* Current() { return s_pCurrent; }
    static void SetSplashDurationForTesting(int milliseconds) { s_nDurationMs = milliseconds; }

    // Closes the splash and repaints the window it stood over; called while the splash is
    // being shown, it closes it as soon as show() returns.
    void HideSplash();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd(QWidget* parent, const QPixmap& picture);
    ~CSplashWnd() override;

    void CentreOnScreen();

    static inline bool s_bEnabled = false;
    static inline CSplashWnd* s_pCurrent = nullptr;
    static inline int s_nDurationMs = 3500;

    QPixmap m_picture;
    QTimer m_timer;
    bool m_bShowing = false;       // inside ShowSplash's call of show()
    bool m_bHideWhenShown = false; // hidden while it was being shown
};

// False when the program was started for embedding or automation ("/Embedding",
// "-automation", in any case), which shows no splash. `arguments` may include the program's
// own path: no path can be such a flag.
bool SplashAllowedByCommandLine(const QStringList& arguments);
