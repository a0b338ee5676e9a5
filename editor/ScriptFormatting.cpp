/*
 * Drives one formatting job as a chain of callbacks on the UI thread, with only FormatText running
 * in the pool. Start sets off the copy, OnCopied hands the text over, OnFormatted judges the
 * outcome, and ApplySlice calls itself through a timer until the replacements are used up. The
 * document's revision ties the steps together: a mismatch means someone else edited, which
 * restarts the job before applying has begun and ends it afterwards. The running flag and the busy
 * cursor span the whole chain, restarts included, so each way out passes through Finish or the
 * destructor.
 */
#include "editor/ScriptFormatting.h"

#include "editor/SanitizerHandOff.h"
#include "editor/ScriptHighlighter.h"
#include "editor/SlicedTextCopy.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The addresses that name the two hand-overs between the UI thread and the pool.
const char kTaskHandOff = 0;
const char kResultHandOff = 0;

constexpr int kSliceMs = 15; // the longest a slice of applying may hold the UI thread, about

// Events not listed here, such as resizes and timers, still reach the view while it is held.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove: return true;
    default: return false;
    }
}
} // namespace

ScriptFormatting::ScriptFormatting(QPlainTextEdit* view, const QTextCharFormat& format)
    : QObject(view), m_view(view), m_format(format),
      m_copy(new SlicedTextCopy(view->document(), this)),
      m_watcher(std::make_unique<QFutureWatcher<TextFormatting>>()) {
    connect(m_copy, &SlicedTextCopy::copied, this, &ScriptFormatting::OnCopied);
    // An interrupted copy begins again by itself, so the job stays marked as running and OnCopied
    // sees only a completed copy.
    connect(m_copy, &SlicedTextCopy::interrupted, m_copy, &SlicedTextCopy::Start);
    connect(m_watcher.get(), &QFutureWatcher<TextFormatting>::finished, this,
            &ScriptFormatting::OnFormatted);
}

// Work under way, or done and not yet taken, goes with Qt's storage of it.
ScriptFormatting::~ScriptFormatting() {
    // Finish will not come any more, and override cursors stack, so the one Start pushed must be
    // popped here.
    if (m_running)
        QGuiApplication::restoreOverrideCursor();
    handoff::Take(&kResultHandOff);
    handoff::QtBookkeeping unseen;
    m_watcher.reset();
}

void ScriptFormatting::Start() {
    if (m_running)
        return;
    m_running = true;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_copy->Start();
}

void ScriptFormatting::OnCopied(QString text) {
    // Revision and caret are read together with the finished copy, so that all three describe the
    // same text.
    m_revision = m_view->document()->revision();
    const qsizetype caret = m_view->textCursor().position();
    handoff::Publish(&kTaskHandOff);
    handoff::QtBookkeeping unseen;
    // The task owns its text and caret and captures nothing of this object, so it may outlast it.
    m_watcher->setFuture(QtConcurrent::run([text = std::move(text), caret] {
        handoff::Take(&kTaskHandOff);
        TextFormatting formatting = FormatText(text, caret);
        handoff::Publish(&kResultHandOff);
        return formatting;
    }));
}

void ScriptFormatting::OnFormatted() {
    if (m_view->document()->revision() != m_revision) {
        m_copy->Start(); // edited meanwhile: what was formatted is not the text any more
        return;
    }
    handoff::Take(&kResultHandOff);
    {
        handoff::QtBookkeeping unseen;
        m_result = m_watcher->result();
    }
    switch (m_result.outcome) {
    case TextFormatting::Outcome::Refused:
        Finish();
        emit refused(m_result.refusal, m_result.errorLine);
        return;
    case TextFormatting::Outcome::Unchanged:
        Finish();
        emit finished(false);
        return;
    case TextFormatting::Outcome::Changed: break;
    }
    m_applied = 0;
    m_shift = 0;
    Hold(true);
    ApplySlice();
}

void ScriptFormatting::ApplySlice() {
    QTextDocument* document = m_view->document();
    const bool stopped = document->revision() != m_revision; // edited from elsewhere
    QElapsedTimer slice;
    slice.start();
    // The time is checked between replacements only, so a single long one can overrun the slice.
    while (!stopped && m_applied < m_result.replacements.size() && slice.elapsed() < kSliceMs) {
        const TextReplacement& part = m_result.replacements[m_applied];
        QTextCursor edit(document);
        if (m_applied == 0)
            edit.beginEditBlock();
        else
            edit.joinPreviousEditBlock(); // one step for Undo
        // Replacements count positions in the text as copied, so they must come in ascending
        // order. If 10..14 became one character, the shift is 1 - 4 = -3, and a part at 20..22 is
        // now found at 17..19.
        edit.setPosition(static_cast<int>(part.begin + m_shift));
        edit.setPosition(static_cast<int>(part.end + m_shift), QTextCursor::KeepAnchor);
        edit.insertText(part.replacement, m_format);
        edit.endEditBlock();
        m_shift += part.replacement.size() - (part.end - part.begin);
        ++m_applied;
    }
    // The slice's own edits raised the revision too; without this the next slice would take them
    // for a foreign edit and stop.
    m_revision = document->revision();
    if (!stopped && m_applied < m_result.replacements.size()) {
        QTimer::singleShot(1, this, &ScriptFormatting::ApplySlice); // a turn for the rest first
        return;
    }
    if (!stopped) {
        QTextCursor caret = m_view->textCursor();
        // This position counts in the fully formatted text, so it is set without the shift and
        // only when every replacement went in.
        caret.setPosition(static_cast<int>(m_result.caret));
        m_view->setTextCursor(caret);
    }
    // Coloured before it is shown, the result is painted once.
    CScriptHighlighter::ForDocument(document)->ColourVisible(m_view);
    Hold(false);
    m_result = {};
    // Ends the job before the signal, so that a slot may call Start again at once.
    Finish();
    emit finished(true);
}

// While the replacements are applied, the view takes no input and paints nothing.
void ScriptFormatting::Hold(bool hold) {
    if (hold == m_held)
        return;
    m_held = hold;
    if (hold) {
        m_view->setUpdatesEnabled(false);
        m_view->installEventFilter(this);
        // Keys arrive at the view but mouse, wheel and drop events at its viewport, so both need
        // the filter.
        m_view->viewport()->installEventFilter(this);
    } else {
        m_view->viewport()->removeEventFilter(this);
        m_view->removeEventFilter(this);
        m_view->setUpdatesEnabled(true);
    }
}

bool ScriptFormatting::eventFilter(QObject* watched, QEvent* event) {
    if (m_held && IsInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

void ScriptFormatting::Finish() {
    m_running = false;
    QGuiApplication::restoreOverrideCursor();
}
