#pragma once

#include "memory/PageMapping.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

// Memory for the definition tree of a program that checks a script once and ends, such as the
// verifier. A tree's blocks (its node array, its indexes, the blocks of its names) are written
// once each, and in 4 KB pages every page costs a fault: here they come in huge pages, one fault
// per 2 MB. A block of 2 MB and more gets huge pages of its own and goes back to the system
// whole when it is freed; smaller blocks are packed one after the other into 2 MB chunks, where
// only the last one handed out is used again once freed. Everything goes when the memory does.
//
// One tree at a time: not thread-safe, but it may pass from thread to thread between uses.
class TreeMemory : public std::pmr::memory_resource {
public:
    static constexpr std::size_t kHugeBlock = kHugePageSize;

    TreeMemory() = default;
    ~TreeMemory() override;
    TreeMemory(const TreeMemory&) = delete;
    TreeMemory& operator=(const TreeMemory&) = delete;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;

    std::vector<char*> m_chunks;
    char* m_free = nullptr; // in the last chunk
    char* m_end = nullptr;
};

// Where the tree of a check of a script of `scriptBytes` takes its memory, in a program that
// checks it once and ends: a TreeMemory, or the default heap (nullptr) for a script whose tree
// takes so few pages that faulting them one by one costs less than clearing a huge page.
std::shared_ptr<std::pmr::memory_resource> TreeMemoryFor(std::size_t scriptBytes);
