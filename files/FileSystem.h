#pragma once

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// The file operations that loading and saving a script use, in the system's own terms:
// each returns what its system call returns and sets errno on failure. Saving goes through
// this seam so that tests can make a write, a flush or a rename fail.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int Open(const std::string& path, int flags, mode_t mode) = 0;
    virtual int Status(int fd, struct stat& info) = 0;
    // Follows symbolic links.
    virtual int PathStatus(const std::string& path, struct stat& info) = 0;
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    virtual int Truncate(int fd, off_t size) = 0;
    // Waits until the file's data is on the disk.
    virtual int Flush(int fd) = 0;
    virtual int ChangeMode(int fd, mode_t mode) = 0;
    virtual int ChangeOwner(int fd, uid_t owner, gid_t group) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int Remove(const std::string& path) = 0;
    // The path with every symbolic link resolved; empty, with errno set, when it cannot be.
    virtual std::string CanonicalPath(const std::string& path) = 0;
};
