#include "cli/FileDescriptorSink.h"

#include <cerrno>
#include <unistd.h>

FileDescriptorSink::FileDescriptorSink(int fd, std::size_t bufferSize, WriteCall write)
    : m_fd(fd), m_nBufferSize(bufferSize), m_write(write ? write : &::write) {
    m_buffer.reserve(m_nBufferSize);
}

// What is still held back goes out; a failure then has nobody left to tell.
FileDescriptorSink::~FileDescriptorSink() {
    Flush();
}

void FileDescriptorSink::Write(std::string_view text) {
    if (m_nError != 0)
        return;
    if (m_buffer.size() + text.size() <= m_nBufferSize) {
        m_buffer += text;
        return;
    }
    Flush();
    if (text.size() < m_nBufferSize)
        m_buffer += text;
    else
        WriteOut(text); // a long text is not copied first
}

int FileDescriptorSink::Flush() {
    if (m_nError == 0)
        WriteOut(m_buffer);
    m_buffer.clear();
    return m_nError;
}

void FileDescriptorSink::WriteOut(std::string_view bytes) {
    while (!bytes.empty() && m_nError == 0) {
        const ssize_t written = m_write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            m_nError = errno;
        else if (written == 0)
            m_nError = EIO; // no progress and no reason: do not spin
        else
            bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}
