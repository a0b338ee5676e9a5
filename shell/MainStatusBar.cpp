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
    m_linePane = new QLabel(this);
    m_linePane->setObjectName(QStringLiteral("linePane"));
    m_linePane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_linePane->setFixedWidth(96);
    m_caps = MakeIndicator(tr("CAP"), this);
    m_num = MakeIndicator(tr("NUM"), this);
    m_scroll = MakeIndicator(tr("SCRL"), this);
    addPermanentWidget(m_linePane);
    addPermanentWidget(m_caps);
    addPermanentWidget(m_num);
    addPermanentWidget(m_scroll);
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
    m_linePane->setText(text);
}

QString CMainStatusBar::LinePaneText() const {
    return m_linePane->text();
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
    show(m_caps, tr("CAP"), state.capsLock);
    show(m_num, tr("NUM"), state.numLock);
    show(m_scroll, tr("SCRL"), state.scrollLock);
}
