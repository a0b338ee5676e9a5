#include "editor/LiveChecker.h"

#include "editor/texts/ScriptText.h"

#include <QTextDocument>
#include <QThreadPool>

#include <mutex>
#include <utility>

namespace {
constexpr int kDefaultDelayMs = 500;
}

// What a worker reaches its checker through: the checker clears `owner` when it goes, under
// the lock, so that a worker never posts to a checker that is gone.
struct CLiveChecker::Channel {
    std::mutex mutex;
    CLiveChecker* owner = nullptr;
};

CLiveChecker::CLiveChecker(QTextDocument* document, OptionsProvider options, QObject* parent)
    : QObject(parent), m_pDocument(document), m_options(std::move(options)),
      m_pChannel(std::make_shared<Channel>()) {
    m_pChannel->owner = this;
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &CLiveChecker::StartCheck);
    connect(document, &QTextDocument::contentsChange, this, &CLiveChecker::OnContentsChange);
}

CLiveChecker::~CLiveChecker() {
    std::lock_guard<std::mutex> lock(m_pChannel->mutex);
    m_pChannel->owner = nullptr;
}

void CLiveChecker::SetEnabled(bool enabled) {
    m_bEnabled = enabled;
    if (!enabled) {
        m_timer.stop();
        m_bCheckAgain = false;
        ++m_nGeneration; // whatever runs now is dropped
    }
}

// Colouring changes formats only and reports no characters; it starts no check.
void CLiveChecker::OnContentsChange(int, int removed, int added) {
    if (removed == 0 && added == 0)
        return;
    ++m_nGeneration;
    if (m_bEnabled)
        m_timer.start();
}

void CLiveChecker::CheckNow() {
    m_timer.stop();
    StartCheck();
}

void CLiveChecker::StartCheck() {
    if (!m_bEnabled)
        return;
    if (m_bRunning) {
        m_bCheckAgain = true;
        return;
    }
    std::optional<CheckOptions> options = m_options ? m_options() : CheckOptions();
    if (!options)
        return;
    m_bRunning = true;
    // The raw text is one copy of the document's characters; everything else is done by
    // the worker.
    QString text = m_pDocument->toRawText();
    QThreadPool::globalInstance()->start([channel = m_pChannel, generation = m_nGeneration,
                                          text = std::move(text),
                                          options = std::move(*options)]() mutable {
        const std::string script = ToScriptString(text);
        text = QString(); // the characters are not needed any more
        auto outcome = std::make_shared<LiveCheckOutcome>();
        outcome->result = CheckScript(script, options);
        outcome->markers =
            std::make_shared<const CheckMarkers>(std::move(outcome->result.diagnostics), script);
        std::lock_guard<std::mutex> lock(channel->mutex);
        if (CLiveChecker* owner = channel->owner)
            QMetaObject::invokeMethod(
                owner,
                [owner, generation, done = std::shared_ptr<const LiveCheckOutcome>(outcome)] {
                    owner->OnCheckDone(generation, done);
                },
                Qt::QueuedConnection);
    });
}

// A stale result is dropped. The edit that made it stale has started the delay again, or,
// when the delay ran out during the check, the newest text is checked now.
void CLiveChecker::OnCheckDone(quint64 generation,
                               std::shared_ptr<const LiveCheckOutcome> outcome) {
    m_bRunning = false;
    const bool checkAgain = std::exchange(m_bCheckAgain, false);
    if (generation != m_nGeneration) {
        emit staleResultDropped();
        if (checkAgain)
            StartCheck();
        return;
    }
    emit checked(std::move(outcome));
}
