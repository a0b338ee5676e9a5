#pragma once

#include <cstddef>

// Memory straight from the kernel, in transparent huge pages.

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// `bytes` rounded up to whole 2 MB pages, aligned to 2 MB and marked for transparent huge
// pages, so that each 2 MB costs one page fault. Without huge pages (the marking is only
// advice) the memory is the same in 4 KB pages. A page takes memory when it is first written.
// Throws std::bad_alloc when the kernel has no room.
void* MapHugePages(std::size_t bytes);
void UnmapHugePages(void* pages, std::size_t bytes);
