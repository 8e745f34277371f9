// The whole login on 127.0.0.1, walked as a person would: the client's own
// start-up (RunClient, as the program calls it) under the offscreen video
// driver, a copy of the sample world whose client information names the
// account server, and the account, character and zone servers stepped
// beside it. Injected keys and clicks type the account into the log-in
// window, choose the first server, click the PIN on its keypad and choose
// the character; the client enters the sample map, runs its fixed steps and
// is closed. For the default service the walk first clicks OK in the notice
// box and chooses the connection in the account list. Each step's window is
// checked by its pixels and saved as a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "loopback_run.h"
#include "shell/mode_mgr.h"

namespace fs = std::filesystem;

namespace {

// The ids in order, without the keep-alive (0x187) the client sends on its own time.
std::vector<uint16_t> Ids(const std::vector<testserver::ReceivedPacket>& packets) {
    std::vector<uint16_t> out;
    for (const auto& p : packets)
        if (p.id != 0x187) out.push_back(p.id);
    return out;
}

// One walk: the service the client information names (its text, and the
// number its connection gives), the client type its log-in carries, whether
// the account list is hidden, and the steps the walk must meet on its way.
struct LoginCase {
    const char* name;
    const char* serviceType;
    int langType;
    uint8_t clientType;
    bool hideAccountList;
    std::vector<std::string> steps;
};

void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class LoginEndToEnd : public testing::TestWithParam<LoginCase> {};

TEST_P(LoginEndToEnd, TypedLogInServerPinAndCharacterToTheMapAndClose) {
    const LoginCase& param = GetParam();
    // The client runs once a process: its globals keep what a run left (the
    // quit, the client information's switches). ctest runs each case alone.
    static bool clientRan = false;
    if (clientRan) GTEST_SKIP() << "the client already ran in this process; run this case alone";
    clientRan = true;
    LoopbackRun run({.name = param.name, .zoneScript = "zone.txt", .serviceType = param.serviceType,
                      .langType = param.langType, .clientType = param.clientType,
                      .hideAccountList = param.hideAccountList});
    ASSERT_TRUE(run.Prepare());
    LoginWalkPlan plan;
    plan.account = "wenlow", plan.password = "harbourfog", plan.pin = "2468", plan.fixedStepsBeforeClose = 60;
    const int code = run.RunClient(plan);
    const LoginWalk* walk = &run.Walk();
    testserver::AccountServer& account = run.Account();
    testserver::CharServer& chars = run.Chars();
    testserver::ZoneServer& zone = run.Zone();

    EXPECT_FALSE(walk->GaveUp()) << walk->Trace();
    EXPECT_EQ(code, 0);
    // Each server saw its packets in order: the typed log-in, the list and
    // selection around one PIN check, and the entry with the map loaded.
    EXPECT_EQ(Ids(account.Received()), std::vector<uint16_t>{0x64});
    EXPECT_EQ(account.Failures(), std::vector<std::string>{});
    EXPECT_EQ(Ids(chars.Received()), (std::vector<uint16_t>{0x65, 0x8b8, 0x66}));
    EXPECT_EQ(chars.PinChecks(), std::vector<bool>{true});
    ASSERT_FALSE(zone.Received().empty());
    EXPECT_EQ(zone.Received().front().id, 0x958);
    EXPECT_TRUE(zone.Missing().empty()) << "0x7d never came";
    // The game mode started on the sample map's world file with the
    // character's cell, ran its fixed steps, and the close ended it.
    EXPECT_EQ(walk->world, "tarnwick01.rsw");
    EXPECT_EQ(walk->map, "tarnwick01");
    EXPECT_EQ(walk->charId, 150001);
    EXPECT_EQ(walk->x, 72);
    EXPECT_EQ(walk->y, 837);
    EXPECT_EQ(walk->dir, 6);
    EXPECT_GE(walk->FixedSteps(), 60);
    EXPECT_EQ(g_modeMgr.m_curMode, nullptr);
    // Every window on the way, drawn as it should be, and saved.
    std::vector<std::string> names;
    for (const LoginWalkStep& step : walk->Steps()) {
        names.push_back(step.name);
        for (const std::string& fault : step.pixelFaults) ADD_FAILURE() << step.name << ": " << fault;
        EXPECT_TRUE(fs::exists(step.screenshot)) << step.name;
    }
    EXPECT_EQ(names, param.steps);
}

// Service type 18 starts at the log-in window. The default service (0)
// first shows the notice box, passed by a click on its OK button; it takes
// its account server from the connection chosen in the account list (its
// built-in server otherwise), so that list is shown.
INSTANTIATE_TEST_SUITE_P(
    Services, LoginEndToEnd,
    testing::Values(LoginCase{"france", "france", 18, 31, true, {"log-in", "server list", "PIN", "character", "map"}},
                    LoginCase{"korea", "korea", 0, 0, false,
                              {"notice", "server list", "log-in", "server list", "PIN", "character", "map"}}),
    [](const testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

} // namespace
