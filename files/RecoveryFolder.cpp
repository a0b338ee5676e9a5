/*
 * Keeps recovery copies in a folder shared by several processes, and uses a lock file for each
 * owner to tell whose copies are still in use. Open comes first: it makes the folder and takes the
 * lock that guards this object's own copies. ClaimOrphans then locks owners that nobody holds and
 * keeps their descriptors in m_claims until ReleaseClaims or the destructor gives them up. Owners
 * are read back from file names, so NewCopyName, OwnerOfCopy and the lock suffix have to agree.
 */
#include "files/RecoveryFolder.h"

#include "files/FileSystem.h"
#include "files/RegularFileReader.h"
#include "files/SafeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kCopySuffix = ".copy";
constexpr std::string_view kLockSuffix = ".lock";
// The cast comes before the shift because 4 << 30 does not fit a 32-bit int.
constexpr std::uint64_t kLargestCopy = std::uint64_t{4} << 30;

bool EndsWith(std::string_view text, std::string_view end) {
    // The text must be longer than the suffix, so a file named just ".copy" does not count.
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// "<pid>-<random>": unique among the Varnels that have ever run on this computer, as far as
// it matters, even when the system hands out a process id again.
std::string NewOwnerName() {
    std::random_device entropy;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = std::to_string(::getpid()) + "-";
    // sizeof counts the terminating zero, which the - 1 leaves out.
    for (int i = 0; i < 10; ++i)
        name += kLetters[entropy() % (sizeof kLetters - 1)];
    return name;
}

// A copy is "<owner>.<number>.copy".
std::string OwnerOfCopy(std::string_view name) {
    // An owner name holds no dot, so the first dot ends it: "812-ab.3.copy" gives "812-ab".
    return std::string(name.substr(0, name.find('.')));
}

// Makes every missing folder of `path`; the last one for the user alone.
bool MakeFolders(const std::string& path) {
    // The search starts at 1 to pass over the root's slash. For "/a/b/c" the loop makes "/a" and
    // "/a/b", and the call after it makes the last folder.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (::mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // mkdir reports EEXIST for a plain file as well, so the type has to be checked; errno is then
    // set by hand because Open turns it into the reason.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    // Narrows a folder that was there before: 0755 has bits for group and others and becomes 0700.
    return (info.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

} // namespace

RecoveryFolder::RecoveryFolder(FileSystem& files, std::string folder)
    : m_files(files), m_folder(std::move(folder)), m_owner(NewOwnerName()) {}

RecoveryFolder::~RecoveryFolder() {
    ReleaseClaims();
    if (m_lockFd >= 0) {
        if (!HasCopies(m_owner))
            ::unlink(LockPathOf(m_owner).c_str());
        ::close(m_lockFd);
    }
}

std::string RecoveryFolder::DefaultFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "") + "/.local/state";
    }
    return base + "/varnel/recovery";
}

bool RecoveryFolder::Open(std::string& reason) {
    if (!MakeFolders(m_folder)) {
        reason = std::strerror(errno);
        return false;
    }
    m_lockFd = TryLock(m_owner);
    if (m_lockFd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

std::string RecoveryFolder::NewCopyName() {
    // The counter is atomic, so calls from two threads get different names.
    return m_owner + "." + std::to_string(m_nextCopy++) + std::string(kCopySuffix);
}

bool RecoveryFolder::Write(const std::string& name, const RecoveryCopy& copy, std::string& reason) {
    return SafeFileWriter(m_files).Write(PathOf(name), copy.Serialize(), reason, 0600);
}

void RecoveryFolder::Remove(const std::string& name) {
    m_files.Remove(PathOf(name));
}

std::vector<RecoveryFolder::Orphan> RecoveryFolder::ClaimOrphans() {
    std::vector<std::string> names = Entries(m_folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Lock files count as well as copies, so that one left without copies is claimed here and
        // removed when the claims are released.
        if (!EndsWith(name, kCopySuffix) && !EndsWith(name, kLockSuffix))
            continue;
        const std::string owner = EndsWith(name, kLockSuffix)
                                      ? name.substr(0, name.size() - kLockSuffix.size())
                                      : OwnerOfCopy(name);
        // An owner with several copies turns up several times. A second lock attempt would
        // conflict with the first even within this process, since flock ties a lock to each
        // separate open.
        if (owner == m_owner || owner.empty() || m_claims.count(owner))
            continue;
        const int fd = TryLock(owner);
        if (fd >= 0)
            m_claims[owner] = fd;
    }
    std::vector<Orphan> orphans;
    for (const std::string& name : names) {
        if (!EndsWith(name, kCopySuffix) || !m_claims.count(OwnerOfCopy(name)))
            continue;
        std::string bytes;
        std::string reason;
        const auto read =
            RegularFileReader(m_files).Read(PathOf(name), kLargestCopy, bytes, reason);
        Orphan orphan{name, {}};
        // A copy that cannot be read is still listed, marked Unreadable, rather than dropped.
        orphan.copy.state = RecoveryCopy::State::Unreadable;
        if (read == RegularFileReader::Outcome::Read)
            orphan.copy = RecoveryCopy::Parse(bytes);
        orphans.push_back(std::move(orphan));
    }
    // A stable sort keeps copies of equal time in name order. One whose file could not be read has
    // time 0.
    std::stable_sort(orphans.begin(), orphans.end(), [](const Orphan& a, const Orphan& b) {
        return a.copy.takenAtMs < b.copy.takenAtMs;
    });
    return orphans;
}

std::string RecoveryFolder::Adopt(const std::string& name) {
    const std::string adopted = NewCopyName();
    // Under the new name the copy is guarded by this object's own lock, so it stays protected
    // after ReleaseClaims. If the rename fails, the empty result tells the caller that no copy was
    // adopted.
    if (m_files.Rename(PathOf(name), PathOf(adopted)) != 0)
        return {};
    return adopted;
}

void RecoveryFolder::ReleaseClaims() {
    for (const auto& [owner, fd] : m_claims)
        Unlock(owner, fd);
    m_claims.clear();
}

bool RecoveryFolder::HasCopies(const std::string& owner) const {
    for (const std::string& name : Entries(m_folder))
        if (EndsWith(name, kCopySuffix) && OwnerOfCopy(name) == owner)
            return true;
    return false;
}

int RecoveryFolder::TryLock(const std::string& owner) const {
    // O_CREAT lets an owner be claimed even when its lock file is missing. O_CLOEXEC keeps
    // programs started from here from inheriting the descriptor and holding the lock on.
    const int fd =
        ::open(LockPathOf(owner).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, and Open reports the reason from it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The lock file goes first, while it is still held, so that no other Varnel takes a lock
// on a file that is about to go.
void RecoveryFolder::Unlock(const std::string& owner, int fd) const {
    if (!HasCopies(owner))
        ::unlink(LockPathOf(owner).c_str());
    ::close(fd);
}
