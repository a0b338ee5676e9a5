#pragma once

#include <cstddef>

// Memory straight from the kernel, in whole pages. Each throws std::bad_alloc when the kernel
// has none.

// A transparent huge page.
inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// `bytes` rounded up to whole 4 KB pages, in ordinary pages.
void* MapPages(std::size_t bytes);
void UnmapPages(void* pages, std::size_t bytes);
// Gives whole pages of a private anonymous mapping back to the system: they stay mapped and
// read as zeros when touched again.
void ReleasePages(void* pages, std::size_t bytes);

// `bytes` rounded up to whole 2 MB pages, aligned to 2 MB and marked for transparent huge
// pages, so that each 2 MB costs one page fault. Without huge pages (the marking is only
// advice) the memory is the same in 4 KB pages.
void* MapHugePages(std::size_t bytes);
void UnmapHugePages(void* pages, std::size_t bytes);
// Takes the huge-page marking off whole 4 KB pages of such a mapping: they are given in 4 KB
// pages.
void AdviseSmallPages(void* pages, std::size_t bytes);
