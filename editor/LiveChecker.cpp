#include "editor/LiveChecker.h"

#include "scripttext/ScriptText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>

#include <mutex>
#include <utility>

namespace {
constexpr int kDefaultDelayMs = 500;
constexpr int kSliceMs = 3;             // the longest a slice of copying may take
constexpr int kCharactersAtOnce = 4096; // copied between two looks at the clock
} // namespace

// What a worker reaches its checker through: the checker clears `owner` when it goes, under
// the lock, so that a worker never posts to a checker that is gone.
struct CLiveChecker::Channel {
    std::mutex mutex;
    CLiveChecker* owner = nullptr;
};

CLiveChecker::CLiveChecker(QTextDocument* document, OptionsProvider options, QObject* parent)
    : QObject(parent), m_pDocument(document), m_options(std::move(options)),
      m_pChannel(std::make_shared<Channel>()), m_nDelayMs(kDefaultDelayMs) {
    m_pChannel->owner = this;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CLiveChecker::OnQuietTimeout);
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

// Colouring changes formats only and reports no characters; it starts no check. The timer
// is not started again for every key: when it runs out, it waits on for what is left.
void CLiveChecker::OnContentsChange(int, int removed, int added) {
    if (removed == 0 && added == 0)
        return;
    ++m_nGeneration;
    m_sinceEdit.start();
    if (m_bEnabled && !m_timer.isActive())
        m_timer.start(Delay());
}

void CLiveChecker::OnQuietTimeout() {
    const qint64 quiet = m_sinceEdit.elapsed();
    if (quiet < Delay())
        m_timer.start(static_cast<int>(Delay() - quiet));
    else
        StartCheck();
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
    m_copyOptions = std::move(*options);
    m_nCopyGeneration = m_nGeneration;
    m_copy = QString();
    m_copy.reserve(m_pDocument->characterCount());
    m_nCopied = 0;
    CopySlice();
}

// Copying a 10 MB document in one go holds the UI thread for a tenth of a second, so the
// text is copied a slice at a time between other events. An edit meanwhile ends the copy:
// the edit has started the delay again.
void CLiveChecker::CopySlice() {
    if (m_nCopyGeneration != m_nGeneration || !m_bEnabled) {
        m_bRunning = false;
        m_copy = QString();
        if (std::exchange(m_bCheckAgain, false))
            StartCheck();
        return;
    }
    const int length = m_pDocument->characterCount() - 1; // without the last block's end
    QTextCursor range(m_pDocument);
    QElapsedTimer slice;
    slice.start();
    while (m_nCopied < length && slice.elapsed() < kSliceMs) {
        int to = std::min(length, m_nCopied + kCharactersAtOnce);
        if (to < length && m_pDocument->characterAt(to - 1).isHighSurrogate())
            ++to; // a character outside the 16-bit range stays whole
        range.setPosition(m_nCopied);
        range.setPosition(to, QTextCursor::KeepAnchor);
        m_copy += range.selectedText();
        m_nCopied = to;
    }
    if (m_nCopied < length) {
        QTimer::singleShot(0, this, &CLiveChecker::CopySlice);
        return;
    }
    emit textCopied();
    StartWorker(std::exchange(m_copy, QString()));
}

// Converting the characters to script bytes and checking them is all done by the worker.
void CLiveChecker::StartWorker(QString text) {
    QThreadPool::globalInstance()->start([channel = m_pChannel, generation = m_nCopyGeneration,
                                          text = std::move(text),
                                          options = m_copyOptions]() mutable {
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
