#include "platform/SplashWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

const QString kSplashPicture = QStringLiteral(":/splash/splash.png");

bool IsSplashButtonPress(const QEvent* pEvent) {
    const QEvent::Type type = pEvent->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::NonClientAreaMouseButtonPress)
        return false;
    const Qt::MouseButton button = static_cast<const QMouseEvent*>(pEvent)->button();
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

} // namespace

void CSplashWnd::EnableSplash(bool bEnable) {
    s_bEnabled = bEnable;
}

void CSplashWnd::ShowSplash(QWidget* pParent) {
    if (!s_bEnabled || s_pCurrent)
        return;
    const QPixmap picture(kSplashPicture);
    if (picture.isNull())
        return;
    auto* splash = new CSplashWnd(pParent, picture);
    s_pCurrent = splash;
    // Showing may run the event loop, in which the timer or a key press can ask to hide the
    // splash. Closing it then would delete it in the middle of its own show(): it is closed
    // once show() has returned.
    splash->m_bShowing = true;
    splash->show();
    splash->m_bShowing = false;
    if (splash->m_bHideWhenShown)
        splash->HideSplash();
    else
        splash->repaint();
}

bool CSplashWnd::FilterSplashMessage(QEvent* pEvent) {
    if (!s_pCurrent)
        return false;
    // A key that makes up a shortcut is never delivered as a key press: it arrives as the
    // shortcut's event, and is used up the same way.
    const QEvent::Type type = pEvent->type();
    if (type != QEvent::KeyPress && type != QEvent::Shortcut && !IsSplashButtonPress(pEvent))
        return false;
    s_pCurrent->HideSplash();
    return true;
}

CSplashWnd::CSplashWnd(QWidget* pParent, const QPixmap& picture)
    : QWidget(pParent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(picture) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Keys typed during the start belong to the main window; the filter sees them there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(m_picture.deviceIndependentSize().toSize());
    CentreOnScreen();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CSplashWnd::HideSplash);
    m_timer.start(s_nDurationMs);
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() {
    qApp->removeEventFilter(this);
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

// Centred on the screen, not on the main window, which may not be shown or placed yet.
void CSplashWnd::CentreOnScreen() {
    const QScreen* pScreen = parentWidget() ? parentWidget()->screen() : screen();
    if (!pScreen)
        pScreen = QGuiApplication::primaryScreen();
    if (!pScreen)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(pScreen->geometry().center());
    move(frame.topLeft());
}

void CSplashWnd::HideSplash() {
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
    m_timer.stop();
    qApp->removeEventFilter(this);
    if (m_bShowing) {
        m_bHideWhenShown = true; // see ShowSplash
        return;
    }
    close();
    QWidget* pWindow = parentWidget() ? parentWidget()->window() : nullptr;
    if (!pWindow || !pWindow->isVisible())
        return;
    pWindow->repaint();
    // Where the splash took the activation, nothing would have it once the splash is gone.
    if (!QApplication::activeWindow())
        pWindow->activateWindow();
}

bool CSplashWnd::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (FilterSplashMessage(pEvent))
        return true;
    return QWidget::eventFilter(pWatched, pEvent);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

bool SplashAllowedByCommandLine(const QStringList& arguments) {
    for (const QString& strArgument : arguments) {
        if (!strArgument.startsWith(u'/') && !strArgument.startsWith(u'-'))
            continue;
        const QString strFlag = strArgument.mid(1);
        if (strFlag.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0 ||
            strFlag.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}
