#pragma once

#include <cstddef>

// Keeps a mapped file that another program cuts short from ending the program. Reading a
// mapped page past the file's new end raises SIGBUS; while a guard covers the mapping, a
// handler puts a page of zeros there instead, the read goes on, and Faulted() turns true.
// A few mappings can be guarded at once; beyond that Guard() leaves the mapping unguarded.
class MappingGuard {
public:
    MappingGuard() = default;
    ~MappingGuard() { Release(); }
    MappingGuard(const MappingGuard&) = delete;
    MappingGuard& operator=(const MappingGuard&) = delete;

    // Covers the `size` bytes mapped at `begin`, until Release().
    void Guard(const void* begin, std::size_t size);
    // To be called before the mapping is unmapped.
    void Release();
    // True once a read of the mapping found the file shorter than when it was mapped.
    bool Faulted() const;

private:
    int m_nSlot = -1; // in the handler's table of mappings
};
