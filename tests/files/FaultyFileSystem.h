#pragma once

#include "files/PosixFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

// The real file system, except that one kind of operation fails with `error` once `skip`
// of its calls have gone through, and that a write takes at most `largestWrite` bytes (the
// system may write less than asked). The size reported for an open file can be made smaller
// than it is, as if the file grew after it was opened.
class FaultyFileSystem : public PosixFileSystem {
public:
    enum class Operation { Open, Write, Flush, Close, Rename };

    std::optional<Operation> failing;
    int error = ENOSPC;
    int skip = 0;
    std::size_t largestWrite = SIZE_MAX;
    off_t shrinkReportedSize = 0;

    int Open(const std::string& path, int flags, mode_t mode) override {
        return Fails(Operation::Open) ? -1 : PosixFileSystem::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        size = std::min(size, largestWrite);
        return Fails(Operation::Write) ? -1 : PosixFileSystem::Write(fd, data, size);
    }
    int Flush(int fd) override { return Fails(Operation::Flush) ? -1 : PosixFileSystem::Flush(fd); }
    int Close(int fd) override {
        if (!Fails(Operation::Close))
            return PosixFileSystem::Close(fd);
        PosixFileSystem::Close(fd); // the descriptor is gone even when close reports an error
        errno = error;
        return -1;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Fails(Operation::Rename) ? -1 : PosixFileSystem::Rename(from, to);
    }
    int Status(int fd, struct stat& info) override {
        const int result = PosixFileSystem::Status(fd, info);
        info.st_size -= shrinkReportedSize;
        return result;
    }

private:
    bool Fails(Operation operation) {
        if (failing != operation || skip-- > 0)
            return false;
        errno = error;
        return true;
    }
};
