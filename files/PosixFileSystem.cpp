/*
 * Passes each file operation on to the matching POSIX or C library call, with paths handed over as
 * C strings. Results and errno come back as the system left them, so short reads, short writes and
 * interrupted calls are the caller's to handle.
 */
#include "files/PosixFileSystem.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

PosixFileSystem& PosixFileSystem::Instance() {
    // Built on the first call; the language makes that happen once even with several threads.
    static PosixFileSystem instance;
    return instance;
}

int PosixFileSystem::Open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}

int PosixFileSystem::Status(int fd, struct stat& info) {
    return ::fstat(fd, &info);
}

int PosixFileSystem::PathStatus(const std::string& path, struct stat& info) {
    return ::stat(path.c_str(), &info);
}

ssize_t PosixFileSystem::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t PosixFileSystem::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int PosixFileSystem::Truncate(int fd, off_t size) {
    return ::ftruncate(fd, size);
}

int PosixFileSystem::Flush(int fd) {
    return ::fsync(fd);
}

int PosixFileSystem::ChangeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int PosixFileSystem::ChangeOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}

int PosixFileSystem::Close(int fd) {
    return ::close(fd);
}

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    // Replaces an existing file at the new path in one step.
    return std::rename(from.c_str(), to.c_str());
}

int PosixFileSystem::Remove(const std::string& path) {
    // For a symbolic link this removes the link, not its target.
    return ::unlink(path.c_str());
}

std::string PosixFileSystem::CanonicalPath(const std::string& path) {
    // Given no buffer, realpath allocates one with malloc, so the result is copied and then freed.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return {};
    std::string canonical(resolved);
    std::free(resolved);
    return canonical;
}
