// Blocks of one size kept for the next batch of objects.
#include "platform/core/spare_blocks.h"

#include <gtest/gtest.h>

namespace {

TEST(SpareBlocks, KeptBlocksAreTakenAgainUpToTheMostKeptAndOtherSizesPassThrough) {
    platform::SpareBlocks spares(48, 2);
    void* a = spares.Take(48);
    void* b = spares.Take(48);
    void* c = spares.Take(48);
    ASSERT_NE(a, nullptr);
    spares.Keep(a, 48);
    spares.Keep(b, 48);
    spares.Keep(c, 48);  // past the two kept: freed
    // Taken last kept first; the third is a new block.
    EXPECT_EQ(spares.Take(48), b);
    EXPECT_EQ(spares.Take(48), a);
    void* fresh = spares.Take(48);
    static_cast<char*>(fresh)[47] = 1;  // a whole block, writable
    // A size other than the blocks' is allocated and freed as usual, never kept.
    void* other = spares.Take(64);
    static_cast<char*>(other)[63] = 1;
    spares.Keep(other, 64);
    spares.Keep(nullptr, 48);  // nothing to keep
    void* last = spares.Take(48);
    EXPECT_NE(last, other);
    // Handed back; the kept ones go with the spares, the rest is freed.
    spares.Keep(a, 48);
    spares.Keep(b, 48);
    spares.Keep(fresh, 48);
    spares.Keep(last, 48);
}

} // namespace
