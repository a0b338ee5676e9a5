#include "files/SafeFileWriter.h"

#include "files/FileSystem.h"
#include "posixio/FullIo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RandomSuffix() {
    static std::mt19937 generator{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, 'x');
    for (char& letter : suffix)
        letter = kLetters[generator() % (sizeof kLetters - 1)];
    return suffix;
}

bool Fail(std::string& reason, int error) {
    reason = std::strerror(error);
    return false;
}

} // namespace

bool SafeFileWriter::Write(const std::string& path, std::string_view bytes, std::string& reason,
                           mode_t newFileMode) {
    std::string target = path;
    struct stat original {};
    const bool exists = m_files.PathStatus(path, original) == 0;
    if (exists) {
        if (!S_ISREG(original.st_mode))
            return Fail(reason, EINVAL);
        target = m_files.CanonicalPath(path);
        if (target.empty())
            return Fail(reason, errno);
    } else if (errno != ENOENT) {
        return Fail(reason, errno);
    }

    Temporary temporary;
    // An existing file's bytes stay private until its own permissions are set.
    if (!CreateTemporary(target, exists ? 0600 : newFileMode, temporary))
        return Fail(reason, errno);
    if (!WriteAll(temporary.fd, bytes)) {
        const int error = errno;
        Discard(temporary);
        return Fail(reason, error);
    }
    if (exists)
        TakeOverProperties(temporary.fd, original);
    // A full disk may show only now, when the system writes out what it has buffered.
    if (m_files.Flush(temporary.fd) != 0 || m_files.Close(temporary.fd) != 0) {
        const int error = errno;
        temporary.fd = -1;
        Discard(temporary);
        return Fail(reason, error);
    }
    temporary.fd = -1;

    if (exists && original.st_nlink > 1) {
        if (!CopyOver(target, bytes)) {
            // The file may be partly overwritten now: the complete new bytes stay beside it.
            reason = std::strerror(errno) + std::string(". The complete new text is kept in ") +
                     temporary.path + ".";
            return false;
        }
        m_files.Remove(temporary.path);
        return true;
    }
    if (m_files.Rename(temporary.path, target) != 0) {
        const int error = errno;
        Discard(temporary);
        return Fail(reason, error);
    }
    return true;
}

// Hidden, beside the target, so that the rename stays within one file system.
bool SafeFileWriter::CreateTemporary(const std::string& target, mode_t mode, Temporary& temporary) {
    const std::string prefix = FolderOf(target) + "/." + NameOf(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = prefix + RandomSuffix();
        const int fd = m_files.Open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            temporary = {candidate, fd};
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Through the file layer, so that its failures reach the save; false with errno set.
bool SafeFileWriter::WriteAll(int fd, std::string_view bytes) {
    const posixio::IoResult written =
        posixio::WriteAll(fd, bytes, [this](int to, const void* data, std::size_t size) {
            return m_files.Write(to, data, size);
        });
    if (written.error == 0)
        return true;
    errno = written.error;
    return false;
}

// The owner first: changing it clears the set-user-ID bits that the mode then restores.
// Only the owner's superuser may give a file away, and a user may only set a group of
// their own; a file saved by someone else becomes theirs, with the original group if it can.
void SafeFileWriter::TakeOverProperties(int fd, const struct stat& original) {
    if (m_files.ChangeOwner(fd, original.st_uid, original.st_gid) != 0)
        m_files.ChangeOwner(fd, static_cast<uid_t>(-1), original.st_gid);
    m_files.ChangeMode(fd, original.st_mode & 07777);
}

// Writes over the file in place, keeping its inode and so every link to it.
bool SafeFileWriter::CopyOver(const std::string& target, std::string_view bytes) {
    const int fd = m_files.Open(target, O_WRONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool copied = WriteAll(fd, bytes) &&
                        m_files.Truncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
                        m_files.Flush(fd) == 0;
    const int error = errno;
    const bool closed = m_files.Close(fd) == 0;
    errno = copied ? errno : error;
    return copied && closed;
}

void SafeFileWriter::Discard(Temporary& temporary) {
    if (temporary.fd >= 0)
        m_files.Close(temporary.fd);
    temporary.fd = -1;
    m_files.Remove(temporary.path);
}
