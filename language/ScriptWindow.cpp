#include "language/ScriptWindow.h"

#include <algorithm>
#include <cstring>

// Not zero-filled: only bytes that the source has written are ever read.
ScriptWindow::ScriptWindow(ScriptSource& source, std::size_t size)
    : m_source(source), m_buffer(new char[std::max<std::size_t>(size, 1)]),
      m_nCapacity(std::max<std::size_t>(size, 1)) {
    Fill();
}

void ScriptWindow::MoveOn(std::size_t keep) {
    keep = std::min(keep, m_nHeld);
    const std::size_t kept = m_nHeld - keep;
    if (kept > m_nCapacity / 2) {
        const std::size_t capacity = std::max(m_nCapacity, kept) * 2;
        std::unique_ptr<char[]> larger(new char[capacity]);
        std::memcpy(larger.get(), m_buffer.get() + keep, kept);
        m_buffer = std::move(larger);
        m_nCapacity = capacity;
    } else if (kept > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + keep, kept);
    }
    m_nBase += keep;
    m_nHeld = kept;
    Fill();
}

void ScriptWindow::Fill() {
    while (!m_bEnded && m_nHeld < m_nCapacity) {
        const std::size_t got = m_source.Read(m_buffer.get() + m_nHeld, m_nCapacity - m_nHeld);
        m_nHeld += std::min(got, m_nCapacity - m_nHeld);
        m_bEnded = got == 0;
    }
}
