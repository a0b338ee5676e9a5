#include "editor/LiveChecker.h"

#include "editor/SanitizerHandOff.h"
#include "editor/SlicedTextCopy.h"
#include "scripttext/ScriptText.h"

#include <QFutureWatcher>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {
constexpr int kDefaultDelayMs = 500;

// The addresses that name the two hand-overs between the UI thread and the pool.
const char kTaskHandOff = 0;
const char kResultHandOff = 0;

// Runs on a pool thread: converting the characters to script bytes and checking them.
CheckOutcomePtr CheckCopiedText(QString text, const CheckOptions& options) {
    handoff::Take(&kTaskHandOff);
    const std::string script = ToScriptString(text);
    text = QString(); // the characters are not needed any more
    auto outcome = std::make_shared<CheckOutcome>();
    outcome->origin = CheckOrigin::Typing;
    outcome->result = CheckScript(script, options);
    outcome->markers =
        std::make_shared<const CheckMarkers>(std::move(outcome->result.diagnostics), script);
    outcome->result.diagnostics.clear();
    handoff::Publish(&kResultHandOff);
    return outcome;
}
} // namespace

LiveChecker::LiveChecker(QTextDocument* document, OptionsProvider options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_delayMs(kDefaultDelayMs) {
    m_quietTimer.setSingleShot(true);
    connect(&m_quietTimer, &QTimer::timeout, this, &LiveChecker::OnQuietTimeout);
    // Before the copy's own: an edit counts before the copy it ends starts again.
    connect(document, &QTextDocument::contentsChange, this, &LiveChecker::OnContentsChange);
    m_copy = new SlicedTextCopy(document, this);
    connect(m_copy, &SlicedTextCopy::copied, this, [this](QString text) {
        emit textCopied();
        StartWorker(std::move(text));
    });
    // The edit that ended the copy has started the delay again.
    connect(m_copy, &SlicedTextCopy::interrupted, this, &LiveChecker::OnCopyEnded);
}

// A watcher whose check has finished but not yet reported takes Qt's storage of the result
// with it.
LiveChecker::~LiveChecker() {
    handoff::Take(&kResultHandOff);
    handoff::QtBookkeeping unseen;
    qDeleteAll(findChildren<QFutureWatcherBase*>(QString(), Qt::FindDirectChildrenOnly));
}

void LiveChecker::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        m_quietTimer.stop();
        m_checkAgain = false;
        ++m_generation; // whatever runs now is dropped
        if (m_copy->IsCopying()) {
            m_copy->Cancel();
            OnCopyEnded();
        }
    }
}

// Colouring changes formats only and reports no characters; it starts no check. The timer
// is not started again for every key: when it runs out, it waits on for what is left.
void LiveChecker::OnContentsChange(int, int removed, int added) {
    if (removed == 0 && added == 0)
        return;
    ++m_generation;
    m_sinceEdit.start();
    if (m_enabled && !m_quietTimer.isActive())
        m_quietTimer.start(Delay());
}

void LiveChecker::OnQuietTimeout() {
    const qint64 quiet = m_sinceEdit.elapsed();
    if (quiet < Delay())
        m_quietTimer.start(static_cast<int>(Delay() - quiet));
    else
        StartCheck();
}

void LiveChecker::CheckNow() {
    m_quietTimer.stop();
    StartCheck();
}

void LiveChecker::StartCheck() {
    if (!m_enabled)
        return;
    if (m_running) {
        m_checkAgain = true;
        return;
    }
    std::optional<CheckOptions> options = m_options ? m_options() : CheckOptions();
    if (!options)
        return;
    m_running = true;
    m_copyOptions = std::move(*options);
    m_copyGeneration = m_generation;
    m_copy->Start();
}

void LiveChecker::OnCopyEnded() {
    m_running = false;
    if (std::exchange(m_checkAgain, false))
        StartCheck();
}

// The watcher is this checker's child: when the checker goes first, so does the watcher, and
// the finished future reports to no one.
void LiveChecker::StartWorker(QString text) {
    auto* watcher = new QFutureWatcher<CheckOutcomePtr>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, checkedGeneration = m_copyGeneration] {
                handoff::Take(&kResultHandOff);
                CheckOutcomePtr outcome;
                {
                    handoff::QtBookkeeping unseen;
                    outcome = watcher->result();
                }
                // Deleting the watcher may free Qt's storage of the result, too.
                QTimer::singleShot(0, this, [watcher] {
                    handoff::QtBookkeeping unseen;
                    delete watcher;
                });
                OnCheckDone(checkedGeneration, std::move(outcome));
            });
    handoff::Publish(&kTaskHandOff);
    handoff::QtBookkeeping unseen;
    watcher->setFuture(QtConcurrent::run(CheckCopiedText, std::move(text), m_copyOptions));
}

// A stale result is dropped. The edit that made it stale has started the delay again, or,
// when the delay ran out during the check, the newest text is checked now.
void LiveChecker::OnCheckDone(quint64 checkedGeneration, CheckOutcomePtr outcome) {
    m_running = false;
    const bool again = std::exchange(m_checkAgain, false);
    if (checkedGeneration != m_generation) {
        emit staleResultDropped();
        if (again)
            StartCheck();
        return;
    }
    emit checked(std::move(outcome));
}
