// The zone server sends the user to another zone server (0x0092): the old
// server's names, shortcuts and statuses go, the client logs in on the new
// server (0x0958) and holds what it sends until the new server accepts the
// entry. A refusal (0x0081) shows its reason and ends the program.
#include "game_services_fixture.h"

#include <algorithm>
#include <cstring>

#include "game/packets/zone_change_packets.h"
#include "net/net_alerts.h"
#include "packet_group_fixture.h"
#include "packets/character_packets.h"
#include "packets/zone_change_packets.h"
#include "replay/memory_replay.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"

using namespace gametest;

namespace {

constexpr uint32_t kNewServer = 0x0A010203;  // 10.1.2.3
constexpr uint16_t kNewPort = 6122;

uint32_t U32At(const std::vector<uint8_t>& p, size_t at) {
    return uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16) | uint32_t(p[at + 3]) << 24;
}

// A connection to the first server; its socket.
int ConnectFirstServer(CQvnConnection& connection, platform::FakeSockets& sockets) {
    SERVER_ADDR addr{"127.0.0.1", 5121};
    connection.Connect(&addr);
    sockets.CompleteConnect(sockets.LastHandle());
    return sockets.LastHandle();
}

void SetUpRowanOnTarnwick() {
    std::strcpy(g_session.m_curMap, "tarnwick01");
    g_session.m_aid = 2000001;
    g_session.m_gid = 150001;
    g_session.m_loginCode1 = 0x5EED1234;
}

// The zone change group alone over the packet fakes, on a connection to
// the first server; recordings are kept in memory.
class ZoneChangeGroupTest : public PacketGroupTest<game::ZoneChangePackets> {
protected:
    ZoneChangeGroupTest() {
        SetUpRowanOnTarnwick();
        oldSocket = ReconnectOldServer();
    }
    // The connection to the first server again (a case of a table starts on it).
    int ReconnectOldServer() { return ConnectFirstServer(connection, sockets); }

    MemoryReplayInstalled memoryReplay;
    int oldSocket = 0;
};

// What the group posts (the lost connection, the way back to the log-in,
// the quit), the requests held for the new server and its acceptance are
// the game mode's and its entry group's: these need the whole mode.
class ZoneChangeTest : public GameServicesTest {
protected:
    ZoneChangeTest() {
        SetNetLog([this](const std::string& line) { log.push_back(line); });
        SetUpRowanOnTarnwick();
        oldSocket = sockets.LastHandle();
    }
    ~ZoneChangeTest() override {
        SetNetLog(nullptr);
        g_modeMgr.m_isLooping = 1;
    }

    void Receive(const std::vector<uint8_t>& packet) {
        Deliver(packet);
        mode->PumpPackets();
    }
    // What went out on the newest socket so far.
    std::vector<uint8_t> NewServerBytes() {
        connection.Poll();
        return sockets.Last()->outbound;
    }
    // The connection to the first server again (a case of a table starts on it).
    int ReconnectOldServer() { return ConnectFirstServer(connection, sockets); }
    bool Posted(int msg) {
        const auto& msgs = ModeMsgs();
        return std::any_of(msgs.begin(), msgs.end(), [msg](const auto& m) { return m.first == msg; });
    }

    std::vector<std::string> log;
    int oldSocket = 0;
};

} // namespace

TEST_F(ZoneChangeTest, TheOldServersRecordsGoAndTheNewServerHearsTheLogIn) {
    mode->m_actorNameCache[7] = "Corwen Ashby";
    mode->m_charNameCache[8] = "Isel";
    g_session.SetShortcutSlot(0, 501, 3, 0);
    g_session.m_storeSearchPage = 2;
    names.statuses = {{7, 0}, {200, 0}};
    g_session.SetSex(1);

    Receive(packets::ZoneServerChange("tarnwick02.gat", 2, 6, kNewServer, kNewPort));

    EXPECT_TRUE(mode->m_actorNameCache.empty());
    EXPECT_TRUE(mode->m_charNameCache.empty());
    const uint32_t shortcut = g_session.m_shortcutSlots[0].m_id;  // a packed field, read by value
    EXPECT_EQ(shortcut, 0u);
    EXPECT_EQ(g_session.m_storeSearchPage, 0);
    EXPECT_TRUE(names.statuses.empty());
    EXPECT_STREQ(g_session.m_curMap, "tarnwick02");
    EXPECT_EQ(g_session.m_playerX, 2);
    EXPECT_EQ(g_session.m_playerY, 6);
    EXPECT_STREQ(g_session.m_zoneServerIp, "10.1.2.3");
    EXPECT_EQ(g_session.m_zoneServerPort, kNewPort);
    EXPECT_EQ(mode->m_mapLeavePending, 1);  // world clicks wait for the new server
    EXPECT_EQ(mode->m_connectResult, 1);
    EXPECT_EQ(windows.waitTexts, std::vector<std::string>{"text 122"});
    EXPECT_EQ(windows.modalResults, std::vector<int>{148});
    EXPECT_TRUE(client.modeChanges.empty());  // the map comes with the new server's acceptance

    // The old server is closed, the new one reached at its address.
    EXPECT_FALSE(sockets.IsOpen(oldSocket));
    ASSERT_NE(sockets.LastHandle(), oldSocket);
    EXPECT_EQ(sockets.Last()->remote.address, kNewServer);
    EXPECT_EQ(sockets.Last()->remote.port, kNewPort);
    sockets.CompleteConnect(sockets.LastHandle());

    // Nothing leaves in the first second; then the log-in, and a request
    // made meanwhile is held until the new server accepts the entry.
    const uint32_t sentAt = clock.NowMs();
    mode->SendTickRequest(true);
    EXPECT_TRUE(NewServerBytes().empty());
    clock.Advance(1000);
    EXPECT_TRUE(NewServerBytes().empty());
    clock.Advance(1);
    const std::vector<uint8_t> login = NewServerBytes();
    ASSERT_EQ(login.size(), 19u);
    EXPECT_EQ(login[0] | login[1] << 8, 0x0958);
    EXPECT_EQ(U32At(login, 2), 2000001u);   // account
    EXPECT_EQ(U32At(login, 6), 150001u);    // character
    EXPECT_EQ(U32At(login, 10), 0x5EED1234u);  // log-in code
    EXPECT_EQ(U32At(login, 14), sentAt);    // the client's time
    EXPECT_EQ(login[18], 1);                // sex

    Receive(packets::ZoneAccept(300000, 2, 6, 4));
    EXPECT_EQ(client.modeChanges, (std::vector<std::pair<int, std::string>>{{1, "tarnwick02.rsw"}}));
    const std::vector<uint8_t> after = NewServerBytes();
    ASSERT_GT(after.size(), 19u);
    EXPECT_EQ(after[19] | after[20] << 8, 0x0867);  // the held tick request goes out
}

TEST_F(ZoneChangeGroupTest, FileNamesKeepAllButTheirExtension) {
    struct Case {
        const char* file;
        const char* stem;
    };
    const Case cases[] = {
        {"abcdefghijkl", "abcdefgh"},          // twelve characters keep eight
        {"abcdefghijkl.gat", "abcdefghijkl"},  // a full field: the cell after it is not part of the name
        {"tarnwick02.gat", "tarnwick02"},
    };
    for (const Case& c : cases) {
        ReconnectOldServer();
        Receive(packets::ZoneServerChange(c.file, 0x2E2E, 7, kNewServer, kNewPort));
        EXPECT_STREQ(g_session.m_curMap, c.stem) << c.file;
    }
}

TEST_F(ZoneChangeTest, ANameThatIsNotAPlainMapNameEndsAsALostConnection) {
    const char* hostile[] = {"../x.gat", "ab", "a\\b.gat", "tarn wick.gat", ""};
    for (const char* name : hostile) {
        windows.boxes.clear();
        const int sockBefore = ReconnectOldServer();
        Receive(packets::ZoneServerChange(name, 3, 3, kNewServer, kNewPort));
        EXPECT_STREQ(g_session.m_curMap, "tarnwick01") << name;
        EXPECT_EQ(sockets.LastHandle(), sockBefore) << name;  // no connection is made
        EXPECT_EQ(windows.boxes, std::vector<std::string>{"text 2"}) << name;
    }
    EXPECT_FALSE(sockets.IsOpen(sockets.LastHandle()));
    EXPECT_TRUE(windows.waitTexts.empty());
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("zone server change") != std::string::npos; }),
              1);  // refused, and said once
}

TEST_F(ZoneChangeGroupTest, ReplayPlaybackOpensTheWaitBoxOnly) {
    MemoryReplay::Instance().SetState(7);
    // A played replay's packets reach the handlers without the connection.
    const std::vector<uint8_t> change = packets::ZoneServerChange("tarnwick02.gat", 2, 6, kNewServer, kNewPort);
    ASSERT_TRUE(pump.Dispatch(change.data(), int(change.size())));
    EXPECT_EQ(windows.waitTexts, std::vector<std::string>{"text 122"});
    EXPECT_EQ(windows.modalResults, std::vector<int>{148});
    EXPECT_EQ(sockets.LastHandle(), oldSocket);  // no connection is made
    EXPECT_STREQ(g_session.m_curMap, "tarnwick02");
}

TEST_F(ZoneChangeTest, AServerThatCannotBeReachedSendsTheUserBackToTheLogIn) {
    // Closed with "keep the state", the box leaves the user where they are.
    for (const int answer : {0, game::kAnswerKeepState}) {
        ReconnectOldServer();
        windows.boxAnswer = answer;
        windows.boxes.clear();
        client.modeChanges.clear();
        sockets.openOk = false;
        Receive(packets::ZoneServerChange("tarnwick02.gat", 2, 6, kNewServer, kNewPort));
        sockets.openOk = true;
        EXPECT_EQ(mode->m_connectResult, 0);
        EXPECT_EQ(windows.boxes, std::vector<std::string>{"text 1"});
        EXPECT_TRUE(windows.waitTexts.empty());
        if (answer == game::kAnswerKeepState) {
            EXPECT_TRUE(client.modeChanges.empty());
        } else {
            EXPECT_EQ(client.modeChanges, (std::vector<std::pair<int, std::string>>{{0, "login.rsw"}}));
        }
    }
}

TEST_F(ZoneChangeTest, ARefusalShowsItsReasonAndQuits) {
    struct Case {
        uint8_t code;
        const char* text;
    };
    const Case cases[] = {
        {0, "text 3(0)"},      {1, "text 4(1)"},      {3, "text 241(3)"},        {6, "text 3(6)"},
        {15, "text 579(15)"},  {110, "text 1589(110)"}, {115, "text 2347(115)"}, {255, "text 3(255)"},
    };
    for (const Case& c : cases) {
        const int socket = ReconnectOldServer();
        windows.boxes.clear();
        ModeMsgs().clear();
        g_modeMgr.m_isLooping = 1;
        Receive(packets::Refusal(c.code));
        EXPECT_EQ(windows.boxes, std::vector<std::string>{c.text});
        EXPECT_FALSE(sockets.IsOpen(socket)) << int(c.code);
        EXPECT_TRUE(Posted(CMode::kMsgQuit)) << int(c.code);
        EXPECT_EQ(g_modeMgr.m_isLooping, 0) << int(c.code);
    }
}
