// "Log this key once": each key answers true on its first reach only; keys
// outside the range are remembered only as far as the strays allow, and a
// key reached from many threads at once is still answered true once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "shell/log_once.h"

namespace {

struct Reaches {
    const char* name;
    size_t count, strays;
    std::vector<int64_t> keys;
    std::vector<bool> first;  // the answer to each reach, in order
};

TEST(LogOnceTest, EachKeyIsFirstOnceWithinItsBounds) {
    const Reaches cases[] = {
        {"dense keys", 4, 0, {0, 3, 0, 3, 1}, {true, true, false, false, true}},
        {"outside the range, no strays", 4, 0, {4, -1, 1000, 4}, {false, false, false, false}},
        {"no range, strays only", 0, 3, {-7, 9000, -7, 12, 9000}, {true, true, false, true, false}},
        {"strays full: others stay quiet", 2, 2, {5, 6, 7, 5, 1, 1}, {true, true, false, false, true, false}},
        {"a stray is not a dense key", 2, 1, {-1, 0, -1, 0}, {true, true, false, false}},
    };
    for (const Reaches& c : cases) {
        LogOnce once(c.count, c.strays);
        std::vector<bool> answers;
        for (int64_t key : c.keys) answers.push_back(once.First(key));
        EXPECT_EQ(answers, c.first) << c.name;
    }
}

TEST(LogOnceTest, AMovedMemoryKeepsWhatItLogged) {
    LogOnce once(3, 1);
    EXPECT_TRUE(once.First(2));
    EXPECT_TRUE(once.First(-5));
    LogOnce moved(std::move(once));
    EXPECT_FALSE(moved.First(2));
    EXPECT_FALSE(moved.First(-5));
    EXPECT_FALSE(moved.First(-6));  // the one stray place is taken
    EXPECT_TRUE(moved.First(0));
}

TEST(LogOnceTest, ManyThreadsGetOneFirstPerKey) {
    LogOnce once(8, 8);
    std::atomic<int> firsts{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round)
                for (int64_t key : {int64_t(0), int64_t(7), int64_t(-3), int64_t(100)})
                    if (once.First(key)) ++firsts;
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(firsts.load(), 4);
}

} // namespace
