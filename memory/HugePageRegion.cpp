#include "memory/HugePageRegion.h"

#include "memory/PageMapping.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

char* AlignUp(char* at, std::size_t alignment) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    return reinterpret_cast<char*>((address + alignment - 1) / alignment * alignment);
}

char* AlignDown(char* at, std::size_t alignment) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    return reinterpret_cast<char*>(address / alignment * alignment);
}

} // namespace

// Past 2^62 bytes no address space could hold the stretch anyway; the cap keeps the rounding
// from wrapping around.
HugePageRegion::HugePageRegion(std::size_t stretch, std::size_t firstPiece, std::size_t hugeBytes)
    : m_nStretchSize((std::clamp(stretch, kHugePage, std::size_t{1} << 62) + kHugePage - 1) /
                     kHugePage * kHugePage),
      m_nFirstPieceSize(firstPiece),
      m_nHugeSize((std::min(hugeBytes, m_nStretchSize) + kHugePage - 1) / kHugePage * kHugePage) {}

HugePageRegion::~HugePageRegion() {
    if (m_first.begin)
        UnmapPages(m_first.begin, m_nFirstPieceSize);
    if (m_stretch.begin)
        UnmapHugePages(m_stretch.begin, m_nStretchSize);
}

std::size_t HugePageRegion::StretchFor(std::size_t scriptBytes) {
    constexpr std::size_t kAtLeast = std::size_t{64} << 20;
    return std::max(kAtLeast, scriptBytes / 8 * 32);
}

// The densest trees, those of deep chains of classes, take less than 9/8 of their script.
std::size_t HugePageRegion::HugeBytesFor(std::size_t scriptBytes) {
    const std::size_t largest = scriptBytes / 8 * 9;
    return largest / kHugePage * kHugePage;
}

std::shared_ptr<HugePageRegion> HugePageRegion::ForScript(std::size_t scriptBytes) {
    return std::make_shared<HugePageRegion>(StretchFor(scriptBytes), FirstPieceFor(scriptBytes),
                                            HugeBytesFor(scriptBytes));
}

char* HugePageRegion::Area::Take(std::size_t bytes, std::size_t alignment) {
    if (begin == nullptr)
        return nullptr;
    char* const at = AlignUp(free, alignment);
    if (at > end || bytes > static_cast<std::size_t>(end - at))
        return nullptr;
    free = at + bytes;
    return at;
}

bool HugePageRegion::Area::Holds(const void* pointer) const {
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    return address >= reinterpret_cast<std::uintptr_t>(begin) &&
           address < reinterpret_cast<std::uintptr_t>(end);
}

// The last block handed out makes room again; of any other, the huge pages that lie wholly
// inside it go back to the system (the range stays reserved, and reads as zeros if used).
void HugePageRegion::Area::GiveBack(char* pointer, std::size_t bytes) {
    if (pointer + bytes == free) {
        free = pointer;
        return;
    }
    char* const first = AlignUp(pointer, kHugePage);
    char* const last = AlignDown(pointer + bytes, kHugePage);
    if (last > first)
        ReleasePages(first, static_cast<std::size_t>(last - first));
}

void* HugePageRegion::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (alignment > kHugePage)
        throw std::bad_alloc();              // no tree asks for more than a cache line
    bytes = std::max<std::size_t>(bytes, 1); // every block lies inside the area it came from
    if (m_first.begin == nullptr && m_nFirstPieceSize != 0) { // the first request of all
        m_first.begin = m_first.free = static_cast<char*>(MapPages(m_nFirstPieceSize));
        m_first.end = m_first.begin + m_nFirstPieceSize;
    }
    if (char* const at = m_first.Take(bytes, alignment))
        return at;
    if (m_stretch.begin == nullptr && !m_bNoStretch)
        ReserveStretch();
    if (char* const at = m_stretch.Take(bytes, alignment))
        return at;
    return MapHugePages(bytes);
}

// A system that counts reserved address space as memory in use (strict overcommit) may
// refuse the stretch: then every request gets its own mapping.
void HugePageRegion::ReserveStretch() {
    try {
        m_stretch.begin = m_stretch.free = static_cast<char*>(MapHugePages(m_nStretchSize));
        m_stretch.end = m_stretch.begin + m_nStretchSize;
        if (m_nHugeSize < m_nStretchSize)
            AdviseSmallPages(m_stretch.begin + m_nHugeSize, m_nStretchSize - m_nHugeSize);
    } catch (const std::bad_alloc&) {
        m_bNoStretch = true;
    }
}

void HugePageRegion::do_deallocate(void* pointer, std::size_t bytes, std::size_t) {
    bytes = std::max<std::size_t>(bytes, 1);
    char* const bytePointer = static_cast<char*>(pointer);
    if (m_first.Holds(pointer))
        m_first.GiveBack(bytePointer, bytes);
    else if (m_stretch.Holds(pointer))
        m_stretch.GiveBack(bytePointer, bytes);
    else
        UnmapHugePages(pointer, bytes);
}

bool HugePageRegion::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
    return this == &other;
}
