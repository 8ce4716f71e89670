#include "engine/routine/FramePool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RC_FRAME_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RC_FRAME_POOL_ASAN 1
#endif
#ifdef RC_FRAME_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine::detail {
namespace {
// A free block: its first bytes link to the next free block of its class.
struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t CLASSES = FramePool::LARGEST / FramePool::BLOCK;

// Heads of the free lists, one per size class. Free blocks stay reachable from
// here for the life of the process.
std::array<FreeBlock*, CLASSES>& FreeLists() {
    static std::array<FreeBlock*, CLASSES> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / FramePool::BLOCK;
}

// Under the address sanitizer a block on a free list is poisoned past its
// link, so a frame used after it ended is still reported.
void Poison(FreeBlock* block, std::size_t bytes) {
#ifdef RC_FRAME_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
#else
    (void)block;
    (void)bytes;
#endif
}

void Unpoison(void* block, std::size_t bytes) {
#ifdef RC_FRAME_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}
// Blocks are taken from the heap a slab at a time: one allocation serves the
// next several routines of that size. Slabs live as long as the process and
// are linked here so that they stay reachable.
constexpr std::size_t SLAB_BYTES = 16 * 1024;
constexpr std::size_t MIN_SLAB_BLOCKS = 4;

struct Slab {
    Slab* next;
};
// The blocks follow the slab's link, aligned as operator new aligns.
constexpr std::size_t SLAB_HEADER = alignof(std::max_align_t);
static_assert(sizeof(Slab) <= SLAB_HEADER);

Slab*& Slabs() {
    static Slab* slabs = nullptr;
    return slabs;
}

// Fills an empty free list with a new slab of blocks of `bytes` each.
void Carve(FreeBlock*& head, std::size_t bytes) {
    const std::size_t count = std::max(MIN_SLAB_BLOCKS, SLAB_BYTES / bytes);
    auto* memory = static_cast<unsigned char*>(::operator new(SLAB_HEADER + count * bytes));
    Slabs() = ::new (memory) Slab{Slabs()};
    for (std::size_t i = count; i-- > 0;) {
        auto* block = ::new (memory + SLAB_HEADER + i * bytes) FreeBlock{head};
        head = block;
        Poison(block, bytes);
    }
}
} // namespace

void* FramePool::Allocate(std::size_t size) {
    if (size > LARGEST)
        return ::operator new(size);
    const std::size_t c = ClassOf(size);
    const std::size_t bytes = (c + 1) * BLOCK;
    FreeBlock*& head = FreeLists()[c];
    if (!head)
        Carve(head, bytes);
    FreeBlock* block = head;
    head = block->next;
    Unpoison(block, bytes);
    return block;
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    if (size > LARGEST) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    auto* free = ::new (block) FreeBlock{FreeLists()[c]};
    FreeLists()[c] = free;
    Poison(free, (c + 1) * BLOCK);
}

} // namespace engine::detail
