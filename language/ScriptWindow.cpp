#include "language/ScriptWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Not zero-filled: only bytes that the source has written are ever read.
char* Resize(char* buffer, std::size_t size) {
    void* const resized = std::realloc(buffer, size);
    if (resized == nullptr)
        throw std::bad_alloc();
    return static_cast<char*>(resized);
}

} // namespace

ScriptWindow::ScriptWindow(ScriptSource& source, std::size_t size)
    : m_source(source), m_nCapacity(std::max<std::size_t>(size, 1)) {
    m_buffer.reset(Resize(nullptr, m_nCapacity));
    Fill();
}

// The kept bytes move to the front before the buffer grows: a large buffer is grown in place
// or by moving its pages, so that a statement of 100 MB is not held twice while it grows.
void ScriptWindow::MoveOn(std::size_t keep) {
    keep = std::min(keep, m_nHeld);
    const std::size_t kept = m_nHeld - keep;
    if (kept > 0 && keep > 0)
        std::memmove(m_buffer.get(), m_buffer.get() + keep, kept);
    if (kept > m_nCapacity / 2) {
        const std::size_t capacity = m_nCapacity * 2; // kept <= held <= capacity
        m_buffer.reset(Resize(m_buffer.release(), capacity));
        m_nCapacity = capacity;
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
