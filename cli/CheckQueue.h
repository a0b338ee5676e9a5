#pragma once

#include "cli/CheckedFile.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Checks files, `jobs` at a time on threads of their own, and hands the outcomes over in the
// order of the files, so that a report reads the same however many jobs ran. Outcomes are held
// for a few files ahead of the one taken next and no more: the memory is that of a few checks,
// whatever the number of files. With one job the files are checked by Take itself.
class CheckQueue {
public:
    CheckQueue(const std::vector<std::string>& paths, FileCheckOptions options, unsigned jobs);
    // Files not yet started are left unchecked; those being checked are waited for.
    ~CheckQueue();
    CheckQueue(const CheckQueue&) = delete;
    CheckQueue& operator=(const CheckQueue&) = delete;

    // The outcome of the next file, in the order of the paths; waits for its check.
    CheckedFile Take();

private:
    void Work();
    bool MayStart() const;

    const std::vector<std::string>& m_paths;
    const FileCheckOptions m_options;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // The outcome of file i in slot i % size, taken before file i + size starts.
    std::vector<std::optional<CheckedFile>> m_slots;
    std::size_t m_nextToStart = 0;
    std::size_t m_nextToTake = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};
