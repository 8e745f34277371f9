// Warps on 127.0.0.1: the client logs in as the login's end-to-end test
// does and enters the sample map. A click on the map's east edge walks the
// user there; the zone server moves them (0x0091) to the small map beside
// it, where a new game mode loads it and tells the server (0x007D); a
// click on its west edge brings them back. With the small map on a second
// zone server, the same walk crosses to it (0x0092, a log-in there) and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "loopback_run.h"

namespace {

// Logs in, walks onto the sample map's east edge and back over the small
// map's west edge: each leg ends on its arrival cell, and the client ends
// the walk on the sample map and exits 0.
void WalkEastAndBack(LoopbackRun& run) {
    LoginWalkPlan plan;
    plan.account = "wenlow", plan.password = "harbourfog", plan.pin = "2468", plan.fixedStepsBeforeClose = 30;
    plan.warps = {{23, 10, "tarnwick02", 2, 6}, {0, 6, "tarnwick01", 22, 10}};
    const int code = run.RunClient(plan);
    const LoginWalk& walk = run.Walk();
    EXPECT_FALSE(walk.GaveUp()) << walk.Trace();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(walk.map, "tarnwick01");
    EXPECT_EQ(walk.WarpsDone(), 2u) << walk.Trace();
    std::vector<std::string> names;
    for (const LoginWalkStep& step : walk.Steps()) {
        names.push_back(step.name);
        for (const std::string& fault : step.pixelFaults) ADD_FAILURE() << step.name << ": " << fault;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"log-in", "server list", "PIN", "character", "warped to tarnwick02",
                                               "warped to tarnwick01", "map"}));
}

long Count(const std::vector<testserver::ReceivedPacket>& packets, uint16_t id) {
    return std::count_if(packets.begin(), packets.end(), [id](const auto& p) { return p.id == id; });
}

} // namespace

TEST(WarpEndToEnd, TheEastEdgeLeadsToTheSecondMapAndBack) {
    LoopbackRun run({.name = "warp", .zoneScript = "zone-warp.txt"});
    ASSERT_TRUE(run.Prepare());
    WalkEastAndBack(run);
    testserver::ZoneServer& zone = run.Zone();
    EXPECT_EQ(zone.WarpsSent(), 2);
    // The server heard each map loaded: the first, the second, the first again.
    EXPECT_EQ(Count(zone.AfterEntry(), 0x7d), 3);
}

// The same walk with the small map on a second zone server: the user crosses
// to it (0x0092), logs in there (0x0958) and plays on, and the walk back
// returns them to the first server.
TEST(WarpEndToEnd, TheEastEdgeCrossesToASecondZoneServerAndBack) {
    LoopbackRun run({.name = "crossing", .zoneScript = "zone-cross.txt", .secondZoneScript = "zone-cross-2.txt"});
    ASSERT_TRUE(run.Prepare());
    WalkEastAndBack(run);
    testserver::ZoneServer& first = run.Zone();
    testserver::ZoneServer& second = *run.SecondZone();
    EXPECT_EQ(first.CrossingsSent(), 1);
    EXPECT_EQ(second.CrossingsSent(), 1);
    // Each server heard the log-in and each map loaded: the first server
    // twice (the entry and the way back), the second once.
    EXPECT_EQ(Count(first.Received(), 0x0958), 2);
    EXPECT_EQ(Count(second.Received(), 0x0958), 1);
    EXPECT_EQ(Count(first.AfterEntry(), 0x7d), 2);
    EXPECT_EQ(Count(second.AfterEntry(), 0x7d), 1);
    EXPECT_TRUE(second.Missing().empty());
}
