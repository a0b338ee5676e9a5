#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>

// Memory for the definition trees of large scripts. Requests of a megabyte or more are
// mapped on their own, aligned to 2 MB and marked for transparent huge pages: a tree of
// 100 MB then costs some fifty page faults instead of 25,000, which on virtual machines is
// a third of a check. Smaller requests go to the default heap. Thread-safe.
class LargePageMemory : public std::pmr::memory_resource {
public:
    // One resource for the whole program: it holds no state, so every check may share it.
    static std::shared_ptr<std::pmr::memory_resource> Shared();

    static constexpr std::size_t kLargeRequest = std::size_t{1} << 20;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;
};
