/*
 * Spreads file checks over worker threads and returns the outcomes in path order through a ring of
 * slots. A worker claims an index under the mutex, checks the file without it and fills the slot;
 * Take empties that slot, which makes room for another file. Take may be called at most once per
 * path.
 */
#include "cli/CheckQueue.h"

#include <utility>

CheckQueue::CheckQueue(const std::vector<std::string>& paths, FileCheckOptions options,
                       unsigned jobs)
    : m_paths(paths), m_options(options) {
    if (jobs <= 1)
        return;
    // Twice as many slots as threads: a thread that is done starts the next file while an
    // earlier, longer one is still being checked.
    m_slots.resize(std::size_t{2} * jobs);
    for (unsigned i = 0; i < jobs && i < paths.size(); ++i)
        m_workers.emplace_back(&CheckQueue::Work, this);
}

CheckQueue::~CheckQueue() {
    {
        // Setting the flag under the mutex keeps a worker that is about to wait from missing it.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

CheckedFile CheckQueue::Take() {
    if (m_workers.empty())
        return CheckFile(m_paths[m_nextToTake++], m_options);
    std::unique_lock lock(m_mutex);
    std::optional<CheckedFile>& slot = m_slots[m_nextToTake % m_slots.size()];
    m_changed.wait(lock, [&slot] { return slot.has_value(); });
    CheckedFile file = std::move(*slot);
    slot.reset();
    ++m_nextToTake;
    lock.unlock();
    m_changed.notify_all();
    return file;
}

// With 4 jobs there are 8 slots: until file 0 is taken, file 8 must wait, since both use slot 0.
bool CheckQueue::MayStart() const {
    return m_nextToStart < m_paths.size() && m_nextToStart < m_nextToTake + m_slots.size();
}

void CheckQueue::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(
            lock, [this] { return m_stopping || MayStart() || m_nextToStart >= m_paths.size(); });
        if (m_stopping || m_nextToStart >= m_paths.size())
            return;
        const std::size_t index = m_nextToStart++;
        lock.unlock();
        CheckedFile file = CheckFile(m_paths[index], m_options);
        lock.lock();
        m_slots[index % m_slots.size()] = std::move(file);
        m_changed.notify_all();
    }
}
