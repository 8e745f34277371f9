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

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "injecting_backend.h"
#include "login_walk.h"
#include "platform/core/fs.h"
#include "platform/core/settings.h"
#include "platform/window/process_backend.h"
#include "platform/window/window.h"
#include "session/session.h"
#include "shell/client_neighbours.h"
#include "shell/client_tips.h"
#include "shell/main_window.h"
#include "shell/mode_mgr.h"
#include "shell/startup.h"
#include "shell/static_objects.h"
#include "testserver/account_script.h"
#include "testserver/account_server.h"
#include "testserver/char_script.h"
#include "testserver/char_server.h"

namespace fs = std::filesystem;

namespace {

LoginWalk* g_walk = nullptr;
void WalkOnPump(uint64_t) {
    if (g_walk) g_walk->OnPump();
}

std::string Source(const char* relative) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/" + relative;
}

template <class Script, class Parse>
Script Read(const std::string& path, Parse parse) {
    const auto text = platform::ReadTextFile(path);
    EXPECT_TRUE(text) << path;
    std::string error;
    auto script = parse(text.value_or(""), &error);
    EXPECT_TRUE(script) << path << ": " << error;
    return script.value_or(Script{});
}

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
    const char* tool = std::getenv("QV_SAMPLE_WORLD_TOOL");
    ASSERT_NE(tool, nullptr);
    const fs::path home = fs::current_path();
    const fs::path shots = home / "login_end_to_end_shots" / param.name;
    fs::remove_all(shots);
    fs::create_directories(shots);
    const fs::path work = fs::temp_directory_path() / ("qv-login-e2e-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::current_path(work);
    ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    platform::ResetProcessSettings();
    ASSERT_EQ(std::system((std::string("\"") + tool + "\" . > sample-world.log 2>&1").c_str()), 0);

    testserver::ZoneServer zone(Read<testserver::ZoneScript>(Source("tools/testserver/char_scripts/zone.txt"),
                                                             testserver::ParseZoneScript));
    ASSERT_TRUE(zone.Start());
    testserver::CharServer chars(Read<testserver::CharScript>(Source("tools/testserver/char_scripts/pin.txt"),
                                                              testserver::ParseCharScript));
    chars.SetZonePort(zone.Port());
    ASSERT_TRUE(chars.Start());
    testserver::AccountScript accountScript = Read<testserver::AccountScript>(
        Source("tools/testserver/scripts/accept-char.txt"), testserver::ParseAccountScript);
    // The listed server of port 0 is the character server.
    accountScript.answer[47 + 4] = uint8_t(chars.Port()), accountScript.answer[47 + 5] = uint8_t(chars.Port() >> 8);
    accountScript.clientType = param.clientType;  // the script speaks of service type 18
    testserver::AccountServer account(std::move(accountScript));
    ASSERT_TRUE(account.Start());

    // The case's service type on a primary server; a hidden account list
    // goes straight to the log-in window, as no launcher handed one over.
    std::ofstream(work / "data" / "clientinfo.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<clientinfo>\n  <servicetype>" << param.serviceType
        << "</servicetype>\n  <servertype>primary</servertype>\n" << (param.hideAccountList ? "  <hideaccountlist/>\n" : "")
        << "  <connection>\n"
           "    <display>Loopback servers</display>\n    <address>127.0.0.1</address>\n"
           "    <port>" << account.Port() << "</port>\n    <version>1</version>\n    <langtype>" << param.langType << "</langtype>\n"
           "  </connection>\n</clientinfo>\n";

    std::atomic<bool> stop{false};
    std::thread servers([&] {
        while (!stop) {
            account.Step(), chars.Step(), zone.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    int code = -1;
    std::unique_ptr<LoginWalk> walk;
    {
        std::string error;
        std::unique_ptr<platform::Backend> sdl = platform::CreateSdlBackend(&error);
        ASSERT_TRUE(sdl) << error;
        InjectingBackend backend(*sdl);
        platform::SetProcessBackend(&backend);
        walk = std::make_unique<LoginWalk>(
            backend, LoginWalkPlan{.account = "wenlow", .password = "harbourfog", .pin = "2468",
                                   .fixedStepsBeforeClose = 60, .shotFolder = shots.string()});
        g_walk = walk.get();
        SetPumpObserver(&WalkOnPump);
        ClientTipFiles tipFiles;
        CStaticObjects statics(tipFiles, nullptr);
        ClientNeighbours neighbours(backend);
        code = RunClient("", neighbours.Wire());
        neighbours.TearDownLeftovers();
        SetPumpObserver(nullptr);
        g_walk = nullptr;
        platform::SetProcessBackend(nullptr);
    }
    stop = true;
    servers.join();
    fs::current_path(home);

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
    fs::remove_all(work);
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
