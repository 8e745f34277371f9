// The whole login on 127.0.0.1: the client's own start-up (RunClient, as the
// program calls it) under the offscreen video driver, with the launcher's
// "-t:" fields, a copy of the sample world whose client information names
// the account server, and the account, character and zone servers stepped
// beside it. Probe windows stand for the server list (window 2) and the
// character choice (window 5) and send what those windows send: the first
// server, then the first character's "select".
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/fs.h"
#include "platform/core/settings.h"
#include "platform/window/process_backend.h"
#include "platform/window/window.h"
#include "session/session.h"
#include "shell/client_neighbours.h"
#include "shell/client_tips.h"
#include "shell/main_window.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/startup.h"
#include "shell/static_objects.h"
#include "testserver/account_script.h"
#include "testserver/account_server.h"
#include "testserver/char_script.h"
#include "testserver/char_server.h"
#include "ui/probe_window.h"

namespace fs = std::filesystem;

namespace {

// What the windows of ids 2 and 5 send once they run.
class SendingProbe : public ProbeWindow {
public:
    SendingProbe(ProbeLog& log, int id) : ProbeWindow(log, id) {}
    void OnProcess() override {
        ProbeWindow::OnProcess();
        CMode* login = g_modeMgr.GetLoginMode();
        if (m_sent || !login) return;
        m_sent = true;
        if (m_registeredId == 2) login->SendMsg(10003, 0);
        if (m_registeredId == 5) login->SendMsg(0, 10002);
    }

private:
    bool m_sent = false;
};

struct Entered {
    std::string world;
    int32_t charId = 0, x = 0, y = 0, dir = 0;
    std::string map;
};
Entered g_entered;

// Once the game mode runs: what it started with, then the end of the run.
void StopInTheGameMode(uint64_t) {
    if (!g_modeMgr.GetGameMode() || !g_entered.world.empty()) return;
    g_entered = {g_modeMgr.m_curWorldName, g_session.m_gid, g_session.m_playerX, g_session.m_playerY,
                 g_session.m_playerDir, g_session.m_curMap};
    g_modeMgr.Quit();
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

TEST(LoginEndToEnd, FromTheLauncherToTheMap) {
    const char* tool = std::getenv("QV_SAMPLE_WORLD_TOOL");
    ASSERT_NE(tool, nullptr);
    const fs::path work = fs::temp_directory_path() / ("qv-login-e2e-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path home = fs::current_path();
    fs::current_path(work);
    ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    platform::ResetProcessSettings();
    ASSERT_EQ(std::system((std::string("\"") + tool + "\" . > sample-world.log 2>&1").c_str()), 0);

    testserver::ZoneServer zone(Read<testserver::ZoneScript>(Source("tools/testserver/char_scripts/zone.txt"),
                                                             testserver::ParseZoneScript));
    ASSERT_TRUE(zone.Start());
    testserver::CharServer chars(Read<testserver::CharScript>(Source("tools/testserver/char_scripts/classic.txt"),
                                                              testserver::ParseCharScript));
    chars.SetZonePort(zone.Port());
    ASSERT_TRUE(chars.Start());
    testserver::AccountScript accountScript = Read<testserver::AccountScript>(
        Source("tools/testserver/scripts/accept-char.txt"), testserver::ParseAccountScript);
    // The listed server of port 0 is the character server.
    accountScript.answer[47 + 4] = uint8_t(chars.Port()), accountScript.answer[47 + 5] = uint8_t(chars.Port() >> 8);
    testserver::AccountServer account(std::move(accountScript));
    ASSERT_TRUE(account.Start());

    // Service type 18 logs in with the launcher's token; the hidden account
    // list goes straight to the launcher log-in.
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

    ProbeLog probes;
    SetPumpObserver(&StopInTheGameMode);
    int code = -1;
    {
        std::string error;
        std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend(&error);
        ASSERT_TRUE(backend) << error;
        platform::SetProcessBackend(backend.get());
        ClientTipFiles tipFiles;
        CStaticObjects statics(tipFiles, nullptr);
        ClientNeighbours neighbours(*backend);
        // In place of the real list and character windows the client registered.
        for (int id : {2, 5})
            RegisterWindowConstructor(id,
                                      [&probes](int windowId) -> UIWindow* { return new SendingProbe(probes, windowId); });
        code = RunClient("-t:tok-77a1 wenlow 1 tidewatch", neighbours.Wire());
        neighbours.TearDownLeftovers();
        platform::SetProcessBackend(nullptr);
    }
    SetPumpObserver(nullptr);
    for (int id : {2, 5}) UnregisterWindowConstructor(id);
    stop = true;
    servers.join();
    fs::current_path(home);

    EXPECT_EQ(code, 0);
    // Each server saw its packets in order.
    const auto ids = [](const testserver::TestServer& server) {
        std::vector<uint16_t> out;
        for (const auto& p : server.Received()) out.push_back(p.id);
        return out;
    };
    EXPECT_EQ(ids(account), std::vector<uint16_t>{0x825});
    EXPECT_EQ(ids(chars), (std::vector<uint16_t>{0x65, 0x66}));
    ASSERT_FALSE(ids(zone).empty());
    EXPECT_EQ(ids(zone).front(), 0x958);
    EXPECT_GE(probes.constructed, 2);
    // The game mode started on the map's world file with the character's cell.
    EXPECT_EQ(g_entered.world, "tarnwick01.rsw");
    EXPECT_EQ(g_entered.map, "tarnwick01");
    EXPECT_EQ(g_entered.charId, 150001);
    EXPECT_EQ(g_entered.x, 72);
    EXPECT_EQ(g_entered.y, 837);
    EXPECT_EQ(g_entered.dir, 6);
    fs::remove_all(work);
}

} // namespace
