// Where batches go in the streaming ring: one behind the other, to the
// front only when the elements there belong to earlier frames (after a wait
// for them), fresh storage when they belong to the current frame, growth by
// doubling for a large batch or frame, and never a place a draw that may be
// unfinished still reads.
#include "platform/gl/stream_ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace {

using platform::StreamRing;

// A batch of `count` elements and the place it must get. endFrame: the
// frame ends before the batch.
struct Batch {
    size_t count;
    size_t first;
    size_t renew = 0;
    bool wait = false;
    bool endFrame = false;
};

struct RingCase {
    const char* name;
    std::vector<Batch> batches;
};

TEST(StreamRing, PlacesBatches) {
    const RingCase cases[] = {
        {"the first batch takes fresh storage", {{10, 0, 100}}},
        {"batches follow each other", {{10, 0, 100}, {30, 10}, {60, 40}}},
        {"a batch that does not fit behind this frame's takes fresh storage",
         {{60, 0, 100}, {30, 60}, {20, 0, 100}, {5, 20}}},
        {"an exact fit stays in the storage", {{40, 0, 100}, {60, 40}, {1, 0, 100}}},
        {"a batch larger than the ring doubles it until it fits", {{10, 0, 100}, {350, 0, 400}, {50, 350}}},
        {"frames follow each other and the front is reused after a wait",
         {{30, 0, 100}, {30, 30, 0, false, true}, {30, 60, 0, false, true}, {30, 0, 0, true, true}, {30, 30}}},
        {"a frame larger than half the ring renews it larger instead of waiting",
         {{60, 0, 100}, {30, 60, 0, false, true}, {20, 0, 200, false, true}}},
        {"the front is reused only up to the current frame's first element",
         {{40, 0, 100}, {50, 40, 0, false, true}, {20, 0, 0, true}, {15, 20}, {10, 0, 100}}},
    };
    for (const RingCase& c : cases) {
        StreamRing ring(100);
        for (size_t i = 0; i < c.batches.size(); ++i) {
            const Batch& b = c.batches[i];
            if (b.endFrame) ring.EndFrame();
            const StreamRing::Place place = ring.Reserve(b.count);
            EXPECT_EQ(place.first, b.first) << c.name << ", batch " << i;
            EXPECT_EQ(place.renew, b.renew) << c.name << ", batch " << i;
            EXPECT_EQ(place.wait, b.wait) << c.name << ", batch " << i;
        }
    }
}

// Whatever the batches and frames, a place lies inside its storage and
// holds no element of a frame that may be unfinished: frames count as
// finished only when a place asked for the wait for them.
TEST(StreamRing, NeverOverwritesElementsAnUnfinishedDrawMayRead) {
    std::mt19937 random(7);
    StreamRing ring(64);
    std::vector<int> frameOf;  // per element of the current storage: the frame that wrote it, -1 none
    int frame = 0, finishedBefore = 0;
    for (int i = 0; i < 6000; ++i) {
        if (random() % 6 == 0) {
            ring.EndFrame();
            ++frame;
        }
        const size_t count = 1 + random() % (i < 3000 ? 40 : 300);
        const StreamRing::Place place = ring.Reserve(count);
        if (place.renew) {
            ASSERT_FALSE(place.wait);
            frameOf.assign(place.renew, -1);
        }
        if (place.wait) finishedBefore = frame;
        ASSERT_LE(place.first + count, frameOf.size()) << "batch " << i;
        for (size_t e = place.first; e < place.first + count; ++e) {
            ASSERT_LT(frameOf[e], finishedBefore) << "batch " << i << " overwrites element " << e;
            frameOf[e] = frame;
        }
    }
}

// Once the ring has grown to the scene, a steady scene takes no fresh
// storage and waits at most once a frame, however many batches a frame has.
TEST(StreamRing, SteadyFramesNeitherRenewNorWaitOften) {
    StreamRing ring(16);
    const size_t batchSizes[] = {4, 400, 6, 90, 4, 4, 1200, 36};
    const size_t frameSize = 40 / 8 * (4 + 400 + 6 + 90 + 4 + 4 + 1200 + 36);
    int renewsLate = 0, waitsLate = 0;
    for (int frame = 0; frame < 50; ++frame) {
        int renews = 0, waits = 0;
        for (int batch = 0; batch < 40; ++batch) {
            const StreamRing::Place place = ring.Reserve(batchSizes[batch % 8]);
            renews += place.renew != 0;
            waits += place.wait;
        }
        ring.EndFrame();
        if (frame >= 3) {
            renewsLate += renews;
            waitsLate = std::max(waitsLate, waits);
        }
    }
    EXPECT_EQ(renewsLate, 0);
    EXPECT_LE(waitsLate, 1);
    EXPECT_LE(ring.Storage(), 4 * frameSize);
}

} // namespace
