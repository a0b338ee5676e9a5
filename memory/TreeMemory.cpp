#include "memory/TreeMemory.h"

#include "memory/HugePageRegion.h"

std::shared_ptr<std::pmr::memory_resource> TreeMemoryFor(std::size_t scriptBytes) {
    if (scriptBytes < kLargeScript)
        return nullptr;
    return HugePageRegion::ForScript(scriptBytes);
}
