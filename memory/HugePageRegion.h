#pragma once

#include "memory/PageMapping.h"

#include <cstddef>
#include <memory>
#include <memory_resource>

// Memory for one definition tree, handed out by moving a pointer through one long stretch of
// address space and given back all at once when the region goes.
//
// On the virtual machines that run the verifier a page fault can cost some 15 microseconds, as much
// as reading 2 KB of script, so a tree of a few megabytes in 4 KB pages costs more in faults than
// in building it. (How much depends on the host and on where the page comes from: one guest that
// hands free blocks of 2 MB back to its host paid 1-3 microseconds for a 4 KB page cut from a
// smaller free block and about 10 once those were used up; another paid 14 for every 4 KB page
// wherever it came from, and 0.2 ms for a huge page freed moments before. See
// bench/fresh-memory.sh.) The region hands out a first small piece of ordinary pages, which is all
// a small script needs, and then memory from a stretch marked for transparent huge pages: one fault
// per 2 MB, and since everything comes from one stretch, at most the last huge page is partly
// unused. A tree that will outgrow the small piece anyway goes straight to the stretch: zeroing one
// huge page costs about as much as 15 to 40 faults of 4 KB, by host. The stretch may end in
// ordinary pages, behind the huge pages that the tree is sure to fill. It is only reserved address
// space; a page takes memory when it is first written.
//
// A block given back is reused when it was the last one handed out; the huge pages that lie
// wholly inside a larger one are returned to the system. When the stretch is used up, or the
// system will not reserve it, each request gets a mapping of its own.
//
// One region serves one tree at a time: it is not thread-safe, but it may pass from thread
// to thread between uses.
class HugePageRegion : public std::pmr::memory_resource {
public:
    // `stretch` bytes of address space are reserved when the first piece, of `firstPiece`
    // bytes in ordinary pages (none when 0), is used up. The stretch is in huge pages up to
    // `hugeBytes` (rounded up to whole huge pages) and in ordinary pages behind that.
    explicit HugePageRegion(std::size_t stretch, std::size_t firstPiece = kFirstPiece,
                            std::size_t hugeBytes = ~std::size_t{0});
    ~HugePageRegion() override;
    HugePageRegion(const HugePageRegion&) = delete;
    HugePageRegion& operator=(const HugePageRegion&) = delete;

    static constexpr std::size_t kFirstPiece = std::size_t{256} << 10;
    static constexpr std::size_t kHugePage = kHugePageSize;

    // A stretch for the tree of a script of `scriptBytes`: a tree keeps some of every
    // definition, and a definition takes 40 bytes of script at the least.
    static std::size_t StretchFor(std::size_t scriptBytes);
    // The first piece for the tree of a script of `scriptBytes`: a tree may take as many bytes
    // as its script, so only a script that fits well in the piece gets one.
    static std::size_t FirstPieceFor(std::size_t scriptBytes) {
        return scriptBytes <= kFirstPiece / 2 ? kFirstPiece : 0;
    }
    // How much of the stretch for the tree of a script of `scriptBytes` is in huge pages: the
    // huge pages that a tree as large as it may grow would fill. Behind them the tree ends in
    // ordinary pages rather than in part of a huge page, which keeps up to 2 MB less; a tree
    // that cannot fill one huge page is all in ordinary pages, so that the check of a small script
    // never holds 2 MB for a tree of less. (Where faults are cheap that costs little; where
    // every 4 KB page costs 14 microseconds, the tree of a 1.5 MB script pays some 4 ms for its
    // 300 pages, where one huge page would cost 0.2 ms and leave the program in 2.9 MB instead
    // of 2.0.)
    static std::size_t HugeBytesFor(std::size_t scriptBytes);
    // A region for the tree of a script of `scriptBytes`, with the stretch, the first piece and
    // the huge pages above.
    static std::shared_ptr<HugePageRegion> ForScript(std::size_t scriptBytes);

    // Whether the region has reserved its stretch.
    bool UsesStretch() const { return m_stretch.begin != nullptr; }

private:
    // A run of bytes handed out from `begin` up to `free`.
    struct Area {
        char* begin = nullptr;
        char* free = nullptr;
        char* end = nullptr;
        char* Take(std::size_t bytes, std::size_t alignment);
        bool Holds(const void* pointer) const;
        void GiveBack(char* pointer, std::size_t bytes);
    };
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;
    void ReserveStretch();

    std::size_t m_nStretchSize;
    std::size_t m_nFirstPieceSize;
    std::size_t m_nHugeSize;   // the part of the stretch in huge pages
    bool m_bNoStretch = false; // the system refused to reserve it
    Area m_first;              // ordinary pages
    Area m_stretch;            // huge pages, then ordinary ones
};
