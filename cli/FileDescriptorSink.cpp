#include "cli/FileDescriptorSink.h"

#include "posixio/FullIo.h"

#include <unistd.h>

FileDescriptorSink::FileDescriptorSink(int fd, std::size_t bufferSize, WriteCall write)
    : m_fd(fd), m_bufferSize(bufferSize), m_write(write ? write : &::write) {
    m_buffer.reserve(m_bufferSize);
}

// What is still held back goes out; a failure then has nobody left to tell.
FileDescriptorSink::~FileDescriptorSink() {
    Flush();
}

void FileDescriptorSink::Write(std::string_view text) {
    if (m_error != 0)
        return;
    if (m_buffer.size() + text.size() <= m_bufferSize) {
        m_buffer += text;
        return;
    }
    Flush();
    if (text.size() < m_bufferSize)
        m_buffer += text;
    else
        WriteOut(text); // a long text is not copied first
}

int FileDescriptorSink::Flush() {
    if (m_error == 0)
        WriteOut(m_buffer);
    m_buffer.clear();
    return m_error;
}

void FileDescriptorSink::WriteOut(std::string_view bytes) {
    if (m_error == 0)
        m_error = posixio::WriteAll(m_fd, bytes, m_write).error;
}
