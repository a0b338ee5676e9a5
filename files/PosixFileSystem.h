/*
 * Declares the FileSystem that works on the system's own files, with one shared object reached
 * through Instance.
 */
#pragma once

#include "files/FileSystem.h"

// The real file system.
class PosixFileSystem : public FileSystem {
public:
    // The one instance the editor uses.
    static PosixFileSystem& Instance();

    // The mode counts only when the flags let the call create a file.
    int Open(const std::string& path, int flags, mode_t mode) override;
    int Status(int fd, struct stat& info) override;
    int PathStatus(const std::string& path, struct stat& info) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    // May write less than asked, so the result has to be compared with the size.
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int Truncate(int fd, off_t size) override;
    int Flush(int fd) override;
    int ChangeMode(int fd, mode_t mode) override;
    int ChangeOwner(int fd, uid_t owner, gid_t group) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    std::string CanonicalPath(const std::string& path) override;
};
