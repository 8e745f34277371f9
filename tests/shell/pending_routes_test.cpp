// Routes not built yet: each id of the list logs once, in its kind's format;
// ids outside the list are not claimed.
#include <gtest/gtest.h>

#include "shell/pending_routes.h"

namespace {

class PendingRoutesTest : public ::testing::Test {
protected:
    // The callback captures this fixture, so the destructor has to replace it before the log
    // vector goes away.
    PendingRoutesTest() {
        SetPendingLog([this](const std::string& line) { log.push_back(line); });
    }
    ~PendingRoutesTest() override { SetPendingLog(nullptr); }
    std::vector<std::string> log;
};

TEST_F(PendingRoutesTest, EachIdLogsOnceAndOthersAreNotClaimed) {
    // The list is unsorted and holds 0x0073 twice; Ids gives it back sorted and without the
    // duplicate. The second Reach of 0x0073 is still claimed but adds no line.
    PendingRoutes routes("packet", PendingRoutes::Format::Hex, {0x0A17, 0x0073, 0x0073});
    EXPECT_EQ(routes.Ids(), (std::vector<int>{0x0073, 0x0A17}));
    EXPECT_TRUE(routes.Reach(0x0073));
    EXPECT_TRUE(routes.Reach(0x0073));
    EXPECT_FALSE(routes.Reach(0x0074));
    EXPECT_TRUE(routes.Reach(0x0A17));
    EXPECT_EQ(log, (std::vector<std::string>{"not built yet: packet 0x0073", "not built yet: packet 0x0A17"}));
}

TEST_F(PendingRoutesTest, DecimalIdsAndAnEmptyList) {
    PendingRoutes messages("mode message", PendingRoutes::Format::Decimal, {16, 291});
    EXPECT_TRUE(messages.Reach(291));
    EXPECT_FALSE(messages.Reach(0));
    PendingRoutes none("window", PendingRoutes::Format::Decimal, {});
    // 16 is in the messages list above, yet an empty list claims nothing: each PendingRoutes knows
    // just its own ids.
    EXPECT_FALSE(none.Reach(16));
    EXPECT_EQ(log, std::vector<std::string>{"not built yet: mode message 291"});
}

} // namespace
