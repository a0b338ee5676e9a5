#include "platform/SplashWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

const QString kSplashPicture = QStringLiteral(":/splash/splash.png");

bool IsSplashButtonPress(const QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::NonClientAreaMouseButtonPress)
        return false;
    const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

} // namespace

void CSplashWnd::EnableSplash(bool enable) {
    s_bEnabled = enable;
}

void CSplashWnd::ShowSplash(QWidget* parent) {
    if (!s_bEnabled || s_pCurrent)
        return;
    const QPixmap picture(kSplashPicture);
    if (picture.isNull())
        return;
    auto* splash = new CSplashWnd(parent, picture);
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

bool CSplashWnd::FilterSplashMessage(QEvent* event) {
    if (!s_pCurrent)
        return false;
    // A key that makes up a shortcut is never delivered as a key press: it arrives as the
    // shortcut's event, and is used up the same way.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::Shortcut && !IsSplashButtonPress(event))
        return false;
    s_pCurrent->HideSplash();
    return true;
}

CSplashWnd::CSplashWnd(QWidget* parent, const QPixmap& picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(picture) {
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
    const QScreen* display = parentWidget() ? parentWidget()->screen() : screen();
    if (!display)
        display = QGuiApplication::primaryScreen();
    if (!display)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(display->geometry().center());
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
    QWidget* mainWindow = parentWidget() ? parentWidget()->window() : nullptr;
    if (!mainWindow || !mainWindow->isVisible())
        return;
    mainWindow->repaint();
    // Where the splash took the activation, nothing would have it once the splash is gone.
    if (!QApplication::activeWindow())
        mainWindow->activateWindow();
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (FilterSplashMessage(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

bool SplashAllowedByCommandLine(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (!argument.startsWith(u'/') && !argument.startsWith(u'-'))
            continue;
        const QString flag = argument.mid(1);
        if (flag.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0 ||
            flag.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}
