#include "editor/SlicedTextCopy.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <utility>

namespace {
constexpr int kSliceMs = 3;             // the longest a slice of copying may take
constexpr int kCharactersAtOnce = 4096; // copied between two looks at the clock
} // namespace

SlicedTextCopy::SlicedTextCopy(QTextDocument* document, QObject* parent)
    : QObject(parent), m_document(document) {
    connect(document, &QTextDocument::contentsChange, this, &SlicedTextCopy::OnContentsChange);
}

void SlicedTextCopy::Start() {
    Cancel();
    m_copying = true;
    m_copy.reserve(m_document->characterCount());
    CopySlice();
}

void SlicedTextCopy::Cancel() {
    ++m_run;
    m_copying = false;
    m_copy = QString();
    m_copied = 0;
}

// Colouring changes formats only and reports no characters; it leaves the copy alone.
void SlicedTextCopy::OnContentsChange(int, int removed, int added) {
    if (!m_copying || (removed == 0 && added == 0))
        return;
    Cancel();
    emit interrupted();
}

void SlicedTextCopy::CopySlice() {
    const int length = m_document->characterCount() - 1; // without the last block's end
    QTextCursor range(m_document);
    QElapsedTimer slice;
    slice.start();
    while (m_copied < length && slice.elapsed() < kSliceMs) {
        int to = std::min(length, m_copied + kCharactersAtOnce);
        if (to < length && m_document->characterAt(to - 1).isHighSurrogate())
            ++to; // a character outside the 16-bit range stays whole
        range.setPosition(m_copied);
        range.setPosition(to, QTextCursor::KeepAnchor);
        m_copy += range.selectedText();
        m_copied = to;
    }
    if (m_copied < length) {
        const quint64 run = m_run;
        QTimer::singleShot(0, this, [this, run] {
            if (run == m_run)
                CopySlice();
        });
        return;
    }
    QString text = std::exchange(m_copy, QString());
    Cancel();
    emit copied(std::move(text));
}
