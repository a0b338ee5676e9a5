#pragma once

#include "files/RecoveryCopy.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

class FileSystem;

// The folder of recovery copies that every Varnel of one user shares. Each running Varnel
// holds an exclusive lock on a lock file of its own for as long as it runs, and its copies
// carry its name; the system drops a lock when its process ends in any way, so a copy whose
// owner's lock can be taken belongs to a Varnel that is gone. A Varnel that offers such
// copies holds their owner's lock meanwhile, so that no other Varnel offers them too.
//
// Writing and removing copies may run on a worker thread while the rest runs on another.
class RecoveryFolder {
public:
    RecoveryFolder(FileSystem& files, std::string folder);
    // Lets go of this Varnel's lock; its lock file goes too unless copies of it remain.
    ~RecoveryFolder();
    RecoveryFolder(const RecoveryFolder&) = delete;
    RecoveryFolder& operator=(const RecoveryFolder&) = delete;

    // `$XDG_STATE_HOME/varnel/recovery`, or under `~/.local/state` when that is not set to
    // an absolute path.
    static std::string DefaultFolder();

    // Makes the folder (the user's alone) and takes this Varnel's lock; false, with the
    // system's reason, when either fails.
    bool Open(std::string& reason);
    const std::string& Folder() const { return m_folder; }
    const std::string& Owner() const { return m_owner; }

    // A name for a new copy of this Varnel.
    std::string NewCopyName();
    // Replaces the copy `name` whole (temporary, flush, rename), readable by the user alone.
    bool Write(const std::string& name, const RecoveryCopy& copy, std::string& reason);
    void Remove(const std::string& name);

    struct Orphan {
        std::string name;
        RecoveryCopy copy;
    };
    // The copies of Varnels that have ended, oldest first. Their owners' locks are held
    // until ReleaseClaims, and lock files that no copy needs any more are removed.
    std::vector<Orphan> ClaimOrphans();
    // Moves a claimed copy under this Varnel's name and returns the new name.
    std::string Adopt(const std::string& name);
    // Lets go of the claimed owners: copies still left are offered again at the next start.
    void ReleaseClaims();

private:
    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }
    std::string LockPathOf(const std::string& owner) const { return PathOf(owner + ".lock"); }
    bool HasCopies(const std::string& owner) const;
    // Locks `owner`'s lock file without waiting; its descriptor, or -1 when a Varnel holds it.
    int TryLock(const std::string& owner) const;
    void Unlock(const std::string& owner, int fd) const;

    FileSystem& m_files;
    std::string m_folder;
    std::string m_owner;
    int m_lockFd = -1;
    std::atomic<unsigned> m_nextCopy{1};
    std::map<std::string, int> m_claims; // owner -> descriptor of its held lock
};
