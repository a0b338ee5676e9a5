#pragma once

#include "language/ScriptSource.h"

#include <cstddef>
#include <ctime>
#include <string>

// One regular file read front to back with read(), for a check that holds only a window of the
// script at a time: a 100 MB script need not be in memory whole, and no page of it is mapped.
// Pipes and devices are refused: a pipe may never end, nor may /dev/zero.
//
// The bytes read are those the file held when it was opened: one that grows meanwhile is read
// up to its size then, and one cut short ends early, which Shrank() tells. A file that reports
// no size (as some system files do) is read to its end.
class FileSource : public ScriptSource {
public:
    FileSource() = default;
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // False, with the system's description of the error in `reason` (a folder gives
    // "Is a directory", a pipe or a device "not a regular file"), when the file cannot be
    // read.
    bool Open(const std::string& path, std::string& reason);

    // The file's size when it was opened.
    std::size_t Size() const { return m_size; }
    std::size_t BytesRead() const { return m_bytesRead; }

    std::size_t Read(char* into, std::size_t size) override;

    // Reads up to `size` bytes from `offset` on, apart from Read's place in the file; fewer at the
    // file's end or on an error, which is not kept.
    std::size_t ReadAt(std::size_t offset, char* into, std::size_t size) const;

    // Starts over at the file's first byte, for another read of the same file (the same one
    // even if another has taken its name since); false, with the error kept, when it cannot.
    bool Rewind();
    // Whether the file's size or time of change are no longer those it had when it was opened:
    // then two reads of it may have given different bytes. True when that cannot be told.
    bool ChangedSinceOpened() const;

    // The error that ended the reading early, 0 for none.
    int Error() const { return m_error; }
    // Whether the file ended before the size it had when it was opened.
    bool Shrank() const { return m_shrank; }

private:
    void Close();

    int m_fd = -1;
    std::size_t m_size = 0;
    struct timespec m_changed {}; // the time of the last change when it was opened
    std::size_t m_bytesRead = 0;
    int m_error = 0;
    bool m_shrank = false;
};
