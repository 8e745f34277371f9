#include "platform/core/heap_warmup.h"

#include <gtest/gtest.h>

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QV_TEST_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_TEST_SANITIZED_HEAP 1
#endif
#endif

namespace {

constexpr std::size_t kMiB = 1u << 20;

TEST(HeapWarmUp, WarmsAMiBForEachLookThatSaysGoOnAndNoMoreThanAsked) {
    const struct {
        std::size_t asked;
        int looksAllowed;
        std::size_t warmed;
    } cases[] = {
        {8 * kMiB, 0, 0},                        // no time at all
        {8 * kMiB, 3, 3 * kMiB},                 // cut short
        {2 * kMiB + 4096, 100, 2 * kMiB + 4096}, // all of it, the last step short
        {64 * kMiB, 1000, 31 * kMiB},            // at most 31 MiB
    };
    for (const auto& c : cases) {
        int looks = 0;
        const std::size_t warmed = platform::WarmUpHeap(c.asked, [&] { return looks++ < c.looksAllowed; });
        EXPECT_EQ(warmed, c.warmed) << c.asked << " bytes, " << c.looksAllowed << " looks";
    }
}

#if defined(__GLIBC__) && !defined(QV_TEST_SANITIZED_HEAP)
// The warmed memory is not given back: it waits, free, in the heap for the
// allocations that come next.
TEST(HeapWarmUp, TheWarmedMemoryStaysWithTheHeap) {
    const std::size_t warmed = platform::WarmUpHeap(16 * kMiB, [] { return true; });
    ASSERT_EQ(warmed, 16 * kMiB);
    EXPECT_GE(mallinfo2().fordblks, warmed);
}
#endif

} // namespace
