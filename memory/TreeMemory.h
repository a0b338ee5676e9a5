#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>

// Where the definition tree of a script of about `scriptBytes` takes its memory in a program
// that checks scripts again and again, such as the editor. A script under kLargeScript gets
// none (the default heap), which serves its tree from memory that earlier checks gave back.
// A larger script gets a HugePageRegion of its own: its tree would otherwise take a fault for
// every 4 KB it first touches, some 25,000 for a tree of 100 MB, and on virtual machines each
// costs as much as reading 2 KB of script. The region may be used on another thread than the
// one that made it, and the tree may go on a third, as long as only one uses it at a time.
std::shared_ptr<std::pmr::memory_resource> TreeMemoryFor(std::size_t scriptBytes);

inline constexpr std::size_t kLargeScript = std::size_t{1} << 20;
