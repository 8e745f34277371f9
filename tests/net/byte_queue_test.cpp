#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "net/byte_queue.h"

namespace {

std::vector<uint8_t> Bytes(int n, int start = 0) {
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<uint8_t>(start + i);
    return v;
}

// Brings a queue of `capacity` to the given read and write positions, with
// byte i of the storage holding (i & 0xFF).
void Position(CByteQueue& q, int capacity, int readPos, int writePos) {
    q.Reset(capacity);
    ASSERT_TRUE(q.Append(writePos, Bytes(writePos).data()));
    ASSERT_TRUE(q.Consume(readPos));
}

TEST(ByteQueue, AppendCompactsWhenTheBytesFitTheStorage) {
    CByteQueue q;
    Position(q, 40960, 30000, 40000);
    ASSERT_TRUE(q.Append(5000, Bytes(5000, 7).data()));
    EXPECT_EQ(q.Capacity(), 40960);
    EXPECT_EQ(q.ReadPos(), 0);
    EXPECT_EQ(q.WritePos(), 15000);
    // The waiting bytes kept their order ahead of the new ones.
    std::vector<uint8_t> out(15000);
    ASSERT_TRUE(q.Read(15000, out.data()));
    EXPECT_EQ(out[0], static_cast<uint8_t>(30000 & 0xFF));
    EXPECT_EQ(out[9999], static_cast<uint8_t>(39999 & 0xFF));
    EXPECT_EQ(out[10000], 7);
    EXPECT_EQ(out[14999], static_cast<uint8_t>(7 + 4999));
}

TEST(ByteQueue, AppendDoublesWhenTheWaitingBytesDoNotFit) {
    CByteQueue q;
    Position(q, 40960, 0, 40000);
    ASSERT_TRUE(q.Append(5000, Bytes(5000).data()));
    EXPECT_EQ(q.Capacity(), 81920);
    EXPECT_EQ(q.WritePos(), 45000);

    // Doubling goes on until the bytes fit.
    Position(q, 16, 0, 10);
    ASSERT_TRUE(q.Append(100, Bytes(100).data()));
    EXPECT_EQ(q.Capacity(), 128);
    EXPECT_EQ(q.GetSize(), 110);
}

TEST(ByteQueue, AppendToAnEmptyStorageGrowsInsteadOfLooping) {
    CByteQueue q; // never Reset: no storage at all
    ASSERT_TRUE(q.Append(3, Bytes(3, 1).data()));
    uint8_t out[3];
    ASSERT_TRUE(q.Read(3, out));
    EXPECT_EQ(out[2], 3);
    q.Reset(0);
    EXPECT_TRUE(q.Append(10, Bytes(10).data()));
    EXPECT_EQ(q.GetSize(), 10);
}

TEST(ByteQueue, ShortReadsTakeNothing) {
    CByteQueue q;
    q.Reset(64);
    ASSERT_TRUE(q.Append(9, Bytes(9, 1).data()));
    uint8_t out[16] = {};
    EXPECT_FALSE(q.Read(10, out));
    EXPECT_FALSE(q.Peek(10, out));
    EXPECT_FALSE(q.Consume(10));
    EXPECT_FALSE(q.Consume(-1));
    EXPECT_EQ(out[0], 0); // nothing copied
    EXPECT_EQ(q.GetSize(), 9);

    ASSERT_TRUE(q.Peek(4, out));
    EXPECT_EQ(q.GetSize(), 9);
    EXPECT_EQ(out[3], 4);
    ASSERT_TRUE(q.Consume(4));
    ASSERT_TRUE(q.Read(5, out));
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(q.GetSize(), 0);
}

TEST(ByteQueue, ResetSetsTheCapacityAndEmpties) {
    CByteQueue q;
    Position(q, 40960, 0, 40000);
    ASSERT_TRUE(q.Append(5000, Bytes(5000).data()));
    q.Reset(40960);
    EXPECT_EQ(q.Capacity(), 40960);
    EXPECT_EQ(q.GetSize(), 0);
    EXPECT_EQ(q.ReadPos(), 0);
}

TEST(ByteQueue, RefusesToGrowPastItsLimit) {
    CByteQueue q;
    q.Reset(16);
    ASSERT_TRUE(q.Append(10, Bytes(10).data()));
    uint8_t dummy = 0;
    EXPECT_FALSE(q.Append(CByteQueue::kMaxCapacity, &dummy)); // checked before any copy
    EXPECT_EQ(q.GetSize(), 10);

    // A queue of its own limit holds up to it and not a byte more, taken
    // bytes making room again; a storage set larger does not lift it.
    CByteQueue small(100);
    small.Reset(16);
    ASSERT_TRUE(small.Append(90, Bytes(90).data()));
    EXPECT_FALSE(small.Append(11, Bytes(11).data()));
    EXPECT_EQ(small.GetSize(), 90);
    EXPECT_LE(small.Capacity(), 100);
    ASSERT_TRUE(small.Append(10, Bytes(10).data()));
    ASSERT_TRUE(small.Consume(50));
    EXPECT_TRUE(small.Append(50, Bytes(50).data()));
    EXPECT_EQ(small.GetSize(), 100);
    small.Reset(1000);
    ASSERT_TRUE(small.Append(100, Bytes(100).data()));
    EXPECT_FALSE(small.Append(1, Bytes(1).data()));
}

} // namespace
