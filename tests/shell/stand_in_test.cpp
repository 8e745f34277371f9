// The stand-ins' base: quiet until reached, then one log line per object,
// however often and from however many threads it is reached.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "shell/pending_routes.h"
#include "shell/stand_in.h"
#include "shell/stand_in_kind.h"

namespace {

class Missing final : public StandIn {
public:
    explicit Missing(const char* what) : StandIn(what) {}
    void Use() const { Reached(); }
};

class StandInTest : public ::testing::Test {
protected:
    StandInTest() {
        SetPendingLog([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back(line);
        });
    }
    ~StandInTest() override { SetPendingLog(nullptr); }
    std::mutex mutex;
    std::vector<std::string> log;
};

TEST_F(StandInTest, QuietUntilReachedThenOneLinePerObject) {
    Missing first("chat windows");
    Missing second("window hooks");
    EXPECT_STREQ(first.StandInName(), "chat windows");
    EXPECT_TRUE(log.empty());  // made, not reached
    for (int i = 0; i < 3; ++i) first.Use();
    second.Use();
    first.Use();
    EXPECT_EQ(log, (std::vector<std::string>{"not built yet: chat windows", "not built yet: window hooks"}));
    // Another object of the same part is reached anew.
    Missing again("chat windows");
    again.Use();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(StandInTest, ReachedFromManyThreadsLogsOnce) {
    Missing shared("effects");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 1000; ++i) shared.Use();
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(log, std::vector<std::string>{"not built yet: effects"});
}

// A kind of which many objects are made (ground items, corpses) says it
// once for all of them, not once an object.
TEST_F(StandInTest, AKindOfManyObjectsSaysItOnce) {
    struct Corpse {
        Corpse() {
            static const StandInKind kind("corpses");
            kind.Reach();
        }
    };
    for (int i = 0; i < 500; ++i) Corpse();
    EXPECT_EQ(log, std::vector<std::string>{"not built yet: corpses"});
}

} // namespace
