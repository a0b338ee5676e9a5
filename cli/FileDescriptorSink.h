#pragma once

#include "cli/TextSink.h"

#include <cstddef>
#include <string>
#include <sys/types.h>

// Writes to an open file descriptor, holding text back until `bufferSize` bytes have gathered
// or Flush is called. A write that the system cuts short goes on with the rest; an error
// (a full disk, a closed pipe) is kept, and no further bytes are written.
class FileDescriptorSink : public TextSink {
public:
    // The system call that writes, replaceable so that tests can cut writes short or fail them.
    using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t count);

    explicit FileDescriptorSink(int fd, std::size_t bufferSize = std::size_t{64} << 10,
                                WriteCall write = nullptr);
    ~FileDescriptorSink() override;
    FileDescriptorSink(const FileDescriptorSink&) = delete;
    FileDescriptorSink& operator=(const FileDescriptorSink&) = delete;

    void Write(std::string_view text) override;
    int Flush() override;

private:
    void WriteOut(std::string_view bytes);

    int m_fd;
    std::size_t m_bufferSize;
    WriteCall m_write;
    std::string m_buffer;
    int m_error = 0;
};
