/*
 * Checks that zeroed memory reads as zero before anything is written to it, first in bare blocks,
 * then through a vector's allocator, a byte buffer and an array. Several tests fill their memory
 * with other values and ask for the same sizes again, so a block handed out with its old contents
 * would be noticed. Bare blocks go back together with the size they were asked for, while the
 * containers own their block and hand it on when moved.
 */
#include "platform/core/zeroed_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// An empty range counts as all zero, so size 0 passes.
bool AllZero(const uint8_t* p, size_t n) { return std::all_of(p, p + n, [](uint8_t b) { return b == 0; }); }

} // namespace

TEST(ZeroedMemory, BlocksSmallAndLargeStartAtZeroAndHoldWhatIsWritten) {
    for (size_t bytes : {size_t(0), size_t(1), size_t(4096), size_t(64 * 1024), size_t(256 * 256 * 2 + 7)}) {
        auto* block = static_cast<uint8_t*>(platform::AllocateZeroed(bytes));
        // Size 0 must give a real pointer too, unlike malloc, which may return null for it.
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_TRUE(AllZero(block, bytes)) << bytes;
        if (bytes > 0) {
            block[0] = 1;
            block[bytes - 1] = 2;
            // In a block of one byte both writes hit the same place and the 2 wins, so only the
            // last byte is compared.
            EXPECT_EQ(block[bytes - 1], 2) << bytes;
        }
        platform::FreeZeroed(block, bytes);
    }
    platform::FreeZeroed(nullptr, 10);  // nothing to take back
}

TEST(ZeroedMemory, AVectorMadeAtItsSizeIsZeroAndCopiesItsValues) {
    using Bytes = std::vector<uint8_t, platform::ZeroedAllocator<uint8_t>>;
    // The same block size made again and again: every new one starts at zero
    // even where an earlier one was written and let go.
    for (int round = 0; round < 3; ++round) {
        Bytes big(300 * 1000);
        ASSERT_TRUE(AllZero(big.data(), big.size())) << round;
        std::fill(big.begin(), big.end(), uint8_t(0xAB));
        Bytes small(100);
        ASSERT_TRUE(AllZero(small.data(), small.size())) << round;
        std::fill(small.begin(), small.end(), uint8_t(0xCD));
    }
    Bytes filled(70 * 1000, uint8_t(7));  // a value given is written
    EXPECT_TRUE(std::all_of(filled.begin(), filled.end(), [](uint8_t b) { return b == 7; }));
    const Bytes copy = filled;
    EXPECT_EQ(copy, filled);
}

TEST(ZeroedMemory, ZeroedBytesStartAtZeroAtEverySizeAndHoldWhatIsWritten) {
    for (int round = 0; round < 3; ++round) {
        for (size_t bytes : {size_t(0), size_t(1), size_t(100), size_t(256 * 256 * 2), size_t(300 * 1000)}) {
            platform::ZeroedBytes block(bytes);
            ASSERT_EQ(block.size(), bytes);
            ASSERT_EQ(block.end() - block.begin(), static_cast<std::ptrdiff_t>(bytes));
            ASSERT_TRUE(AllZero(block.data(), bytes)) << bytes << " round " << round;
            std::fill(block.begin(), block.end(), uint8_t(0xAB));  // the next round's block starts at zero again
            if (bytes > 0) EXPECT_EQ(block[bytes - 1], 0xAB);
        }
    }
}

TEST(ZeroedMemory, ZeroedArraysMoveTheirBlockAndRefuseSizesPastMemory) {
    platform::ZeroedArray<uint32_t> a(1000);
    a[999] = 7;
    uint32_t* block = a.data();
    platform::ZeroedArray<uint32_t> b(std::move(a));
    EXPECT_EQ(b.data(), block);
    EXPECT_EQ(b.size(), 1000u);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.data(), nullptr);
    a = platform::ZeroedArray<uint32_t>(3);
    // Assigning to a moved-from array is allowed, which is how a came to hold the 3 elements
    // passed on here.
    b = std::move(a);  // b takes the small block; the large one goes with a
    EXPECT_EQ(b.size(), 3u);
    EXPECT_EQ(b[2], 0u);
    a = {};
    EXPECT_TRUE(a.empty());
    // Half the largest size_t times 4 bytes does not fit in a size_t. The size must be refused,
    // not wrapped round to a wrong one.
    EXPECT_THROW(platform::ZeroedArray<uint32_t>(static_cast<size_t>(-1) / 2), std::bad_alloc);
}
