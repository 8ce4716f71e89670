#pragma once

#include <cstddef>

namespace engine::detail {

// Recycles the memory of routine frames and their book-keeping. Routines are
// started all through play (a crushed object's puddle, a page's delayed
// widget), and each start would otherwise cost heap allocations. Blocks are
// kept by size class (multiples of BLOCK bytes up to LARGEST) on free lists
// and handed out again; an empty list is refilled with a whole slab of blocks
// at once, and slabs are never given back. So once play has started as many
// routines at once as it ever does, starting one allocates nothing. Larger
// requests go straight to the heap. Single-threaded, like the frame loop that runs routines.
class FramePool {
public:
    static constexpr std::size_t BLOCK = 64;
    static constexpr std::size_t LARGEST = 4096;

    // Memory for `size` bytes, aligned as operator new aligns.
    static void* Allocate(std::size_t size);
    // Gives back a block from Allocate of the same `size`.
    static void Free(void* block, std::size_t size) noexcept;
};

// A standard allocator over FramePool, for the shared book-keeping of routines.
template <typename T> struct FramePoolAllocator {
    using value_type = T;

    FramePoolAllocator() = default;
    template <typename U> FramePoolAllocator(const FramePoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(FramePool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FramePool::Free(p, n * sizeof(T)); }

    template <typename U> bool operator==(const FramePoolAllocator<U>&) const noexcept { return true; }
};

} // namespace engine::detail
