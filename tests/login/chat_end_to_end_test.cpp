// Chat out and back on 127.0.0.1: the client logs in as the login's
// end-to-end test does (the same servers, windows and injected person),
// enters the sample map, types a line into the chat window and sends it
// with Enter; the zone server receives it as 0x00F3 ("name : line") and
// echoes it as 0x008D of another actor, and the chat window shows it. The
// screenshots before and after the echo differ in the chat window.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "injecting_backend.h"
#include "login_walk.h"
#include "platform/core/fs.h"
#include "platform/core/settings.h"
#include "platform/window/process_backend.h"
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
#include "testserver/zone_chat.h"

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

template <class Script, class Parse> Script Read(const std::string& path, Parse parse) {
    const auto text = platform::ReadTextFile(path);
    EXPECT_TRUE(text) << path;
    std::string error;
    auto script = parse(text.value_or(""), &error);
    EXPECT_TRUE(script) << path << ": " << error;
    return script.value_or(Script{});
}

TEST(ChatEndToEnd, TheUserWalksAndATypedLineGoesOutAsSpeechAndComesBack) {
    const char* tool = std::getenv("QV_SAMPLE_WORLD_TOOL");
    ASSERT_NE(tool, nullptr);
    const fs::path home = fs::current_path();
    const fs::path shots = home / "chat_end_to_end_shots";
    fs::remove_all(shots);
    fs::create_directories(shots);
    const fs::path work = fs::temp_directory_path() / ("qv-chat-e2e-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::current_path(work);
    ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    platform::ResetProcessSettings();
    ASSERT_EQ(std::system((std::string("\"") + tool + "\" . > sample-world.log 2>&1").c_str()), 0);

    testserver::ZoneServer zone(Read<testserver::ZoneScript>(Source("tools/testserver/char_scripts/zone-chat.txt"),
                                                             testserver::ParseZoneScript));
    ASSERT_TRUE(zone.Start());
    testserver::CharServer chars(Read<testserver::CharScript>(Source("tools/testserver/char_scripts/pin.txt"),
                                                              testserver::ParseCharScript));
    chars.SetZonePort(zone.Port());
    ASSERT_TRUE(chars.Start());
    testserver::AccountScript accountScript = Read<testserver::AccountScript>(
        Source("tools/testserver/scripts/accept-char.txt"), testserver::ParseAccountScript);
    accountScript.answer[47 + 4] = uint8_t(chars.Port()), accountScript.answer[47 + 5] = uint8_t(chars.Port() >> 8);
    testserver::AccountServer account(std::move(accountScript));
    ASSERT_TRUE(account.Start());
    std::ofstream(work / "data" / "clientinfo.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<clientinfo>\n  <servicetype>france</servicetype>\n"
           "  <servertype>primary</servertype>\n  <hideaccountlist/>\n  <connection>\n"
           "    <display>Loopback servers</display>\n    <address>127.0.0.1</address>\n"
           "    <port>" << account.Port() << "</port>\n    <version>1</version>\n    <langtype>18</langtype>\n"
           "  </connection>\n</clientinfo>\n";

    std::atomic<bool> stop{false};
    std::thread servers([&] {
        while (!stop) {
            account.Step(), chars.Step(), zone.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    const std::string spoken = "Wenna Tidewright : good tide";
    constexpr int32_t kSpeaker = 110007;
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
                                   .fixedStepsBeforeClose = 30, .shotFolder = shots.string(),
                                   .chatLine = "good tide", .chatEcho = spoken,
                                   .speakerId = kSpeaker, .walkX = 17, .walkY = 12});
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
    // The zone server saw the map loaded, the walk to the clicked cell (as
    // the script expects it), then the line as speech.
    std::vector<uint16_t> ids;
    std::string said;
    for (const auto& p : zone.AfterEntry()) {
        if (p.id == 0x7d || p.id == 0x893 || p.id == 0xf3) ids.push_back(p.id);
        if (p.id == 0xf3) said = testserver::SpokenText(p);
    }
    EXPECT_EQ(ids, (std::vector<uint16_t>{0x7d, 0x893, 0xf3}));
    EXPECT_EQ(said, spoken);
    // The server's path walked the user's character onto that cell.
    EXPECT_TRUE(walk->WalkArrived());
    // The monster the server reported walked from its cell to the cell it was sent to.
    const auto& cells = walk->SpeakerCells();
    ASSERT_FALSE(cells.empty());
    EXPECT_GE(cells.size(), 2u);
    EXPECT_EQ(cells.back(), std::make_pair(20, 8));
    // The echo shows in the chat window and in the speaker's balloon: their pixels changed.
    EXPECT_TRUE(walk->ChatWindowChanged());
    EXPECT_TRUE(walk->BalloonShown()) << walk->Trace();
    std::vector<std::string> names;
    for (const LoginWalkStep& step : walk->Steps()) {
        names.push_back(step.name);
        for (const std::string& fault : step.pixelFaults) ADD_FAILURE() << step.name << ": " << fault;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"log-in", "server list", "PIN", "character", "walked", "before chat",
                                               "after chat"}));
    fs::remove_all(work);
}

} // namespace
