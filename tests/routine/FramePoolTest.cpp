#include "engine/routine/FramePool.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using engine::detail::FramePool;

namespace {
bool Aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}
} // namespace

// A freed block is handed out again for any size of its class, and blocks in
// use are never shared: the pool is what lets routines start without the heap.
TEST(FramePool, ReusesFreedBlocksOfTheSameClassOnly) {
    struct Case {
        std::size_t first, again;
        bool reused;
    };
    const Case cases[] = {
        {200, 200, true}, {200, 193, true}, {200, 256, true},   {200, 257, false},
        {64, 1, true},    {0, 64, true},    {4096, 4033, true},
    };
    for (const Case& c : cases) {
        void* block = FramePool::Allocate(c.first);
        std::memset(block, 0xab, c.first);
        FramePool::Free(block, c.first);
        void* again = FramePool::Allocate(c.again);
        EXPECT_EQ(again == block, c.reused) << c.first << " then " << c.again;
        FramePool::Free(again, c.again);
    }
}

TEST(FramePool, BlocksInUseAreDistinctAlignedAndWritable) {
    // More than one slab's worth of one class, plus requests past the largest class.
    const std::size_t sizes[] = {48, 320, 5000};
    for (std::size_t size : sizes) {
        std::vector<void*> blocks;
        std::set<void*> seen;
        for (int i = 0; i < 300; ++i) {
            void* p = FramePool::Allocate(size);
            ASSERT_TRUE(Aligned(p)) << size;
            std::memset(p, i & 0xff, size);
            EXPECT_TRUE(seen.insert(p).second) << size;
            blocks.push_back(p);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i)
            EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[size - 1], i & 0xff) << size;
        for (void* p : blocks)
            FramePool::Free(p, size);
    }
}
