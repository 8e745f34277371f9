// The second day walked whole against the local world (second_day_steps.h
// names its steps).
#include <gtest/gtest.h>

#include <map>

#include "loopback_run.h"
#include "second_day_steps.h"

namespace {

using namespace world_steps;
using second_day::kWorld;
using second_day::SecondDayPlan;

TEST(SecondDay, TheDayInTheLocalWorld) {
    ASSERT_TRUE(WorldLine(kWorld, "shop-buyer 2000080"));
    LoopbackRun run({.name = "second-day", .world = kWorld});
    ASSERT_TRUE(run.Prepare());
    const LoginWalkPlan plan = SecondDayPlan();
    const int code = run.RunClient(plan);
    ExpectWalkedWhole(run, plan.steps.size(), code);
    // The town's requests reached the zone server once each: one deposit,
    // one founding, one answer to the guild's invitation, one search of the
    // booking list, one leave and one answer to Ailsa's invitation.
    std::map<int, int> asked;
    for (const auto& p : run.Zone().AfterEntry()) ++asked[p.id];
    EXPECT_EQ(asked[0x09A7], 1);
    EXPECT_EQ(asked[0x0165], 1);
    EXPECT_EQ(asked[0x016B], 1);
    EXPECT_EQ(asked[0x0804], 1);
    EXPECT_EQ(asked[0x0100], 1);
    EXPECT_EQ(asked[0x02C7], 1);
}

} // namespace
