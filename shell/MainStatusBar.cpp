#include "shell/MainStatusBar.h"

#include "shell/KeyboardIndicators.h"

#include <QLabel>
#include <QTimer>

namespace {

QLabel* MakeIndicator(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
    return label;
}

} // namespace

CMainStatusBar::CMainStatusBar(QWidget* parent) : QStatusBar(parent) {
    m_pLinePane = new QLabel(this);
    m_pLinePane->setObjectName(QStringLiteral("linePane"));
    m_pLinePane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pLinePane->setFixedWidth(96);
    m_pCaps = MakeIndicator(tr("CAP"), this);
    m_pNum = MakeIndicator(tr("NUM"), this);
    m_pScroll = MakeIndicator(tr("SCRL"), this);
    addPermanentWidget(m_pLinePane);
    addPermanentWidget(m_pCaps);
    addPermanentWidget(m_pNum);
    addPermanentWidget(m_pScroll);
    setWhatsThis(tr("The status bar shows what a command does while you point at it, the "
                    "line of the caret, and whether Caps Lock, Num Lock and Scroll Lock are on."));

    connect(this, &QStatusBar::messageChanged, this, &CMainStatusBar::ShowIdleTextWhenEmpty);
    ShowIdleTextWhenEmpty({});

    // The window system sends no event when a lock key changes in another window.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &CMainStatusBar::RefreshIndicators);
    poll->start(250);
    RefreshIndicators();
}

// The label paints with the view's next paint. Painting it at once cost every key press a
// paint and flush of its own, several times the work of the key in a large script.
void CMainStatusBar::SetLinePaneText(const QString& text) {
    m_pLinePane->setText(text);
}

QString CMainStatusBar::LinePaneText() const {
    return m_pLinePane->text();
}

void CMainStatusBar::ShowIdleTextWhenEmpty(const QString& message) {
    if (message.isEmpty())
        showMessage(tr("For Help, press F1"));
}

void CMainStatusBar::RefreshIndicators() {
    const KeyboardIndicatorState state = ReadKeyboardIndicators();
    // Like lamps: the label is shown when the lock is on, and blank when it is off.
    auto show = [](QLabel* label, const QString& text, bool on) {
        label->setText(on ? text : QString());
    };
    show(m_pCaps, tr("CAP"), state.capsLock);
    show(m_pNum, tr("NUM"), state.numLock);
    show(m_pScroll, tr("SCRL"), state.scrollLock);
}
