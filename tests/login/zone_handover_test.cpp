// The zone hand-over: the zone server's address, the entry and its
// acceptance, the chosen character copied into the session, and the replay
// branch's states.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "login/char_packets.h"
#include "login/login_messages.h"
#include "login_mode_fixture.h"
#include "net/packet_scrambler.h"
#include "testserver/char_server.h"

namespace {

// Packet calls the mode's char-server handler directly, so a test can hand over a zone address
// without a char-server connection. What the zone server says goes through the fake socket
// instead, and a frame must run before its effect can be checked.
class ZoneHandoverTest : public LoginModeTest {
protected:
    ZoneHandoverTest() {
        CPacketScrambler::DestroyInstance();  // plain ids on the fake sockets
        Start(CLoginMode::kNotice);
        // g_session is global and outlives a test, so a map or slot left by an earlier one is
        // wiped here.
        std::memset(g_session.m_curMap, 0, sizeof g_session.m_curMap);
        g_session.m_selectedSlot = 0;
    }
    void Packet(const std::vector<uint8_t>& bytes) { mode->OnCharServerPacket(bytes.data(), int(bytes.size())); }
    std::vector<uint8_t> ZoneAddress(const char* map) {
        const uint8_t ip[4] = {127, 0, 0, 9};
        // The character id 4711, the address and port 6900 come back in the tests' checks of the
        // session, the entry packet and the ping log.
        return testserver::ZoneAddressReply(4711, map, ip, 6900);
    }
    // One character listed, its zone's address, the connection and the full accept.
    void AcceptOneCharacterIntoTheZone() {
    // The order is fixed: the address requests the zone state, the first frame starts the
    // connection, and that must be completed before the accept can arrive on it. The last frame
    // handles the accept.
    Packet(testserver::PlainList({{5, 0, "Ossery", "tarnwick01.gat"}}));
    Packet(ZoneAddress("tarnwick01.gat"));
    Frame();
    sockets.CompleteConnect(sockets.LastHandle());
    Deliver(testserver::ZoneAccept(1, 1, 1, 1, true, 2));
    Frame();
    }
    // Reads everything the client has put on the current socket.
    std::vector<uint8_t> Outbound() {
        // Poll moves queued bytes to the socket first. The peer's buffer is not emptied by
        // reading, so a later call returns the earlier bytes as well; without a socket the result
        // is empty.
        connection.Poll();
        const auto* peer = sockets.Last();
        return peer ? peer->outbound : std::vector<uint8_t>{};
    }
};

TEST_F(ZoneHandoverTest, TheZoneMapNameMustBeAPlainName) {
    struct Case { const char* map; const char* stored; int state; } cases[] = {
        {"mapname", "map", CLoginMode::kZoneServer},
        {"tarnwick01.gat", "tarnwick01", CLoginMode::kZoneServer},
        {"abc.", "", CLoginMode::kLauncherLogin},     // nothing left of it
        {"ab", "", CLoginMode::kLauncherLogin},
        {"../x.gat", "", CLoginMode::kLauncherLogin},
        {"", "", CLoginMode::kLauncherLogin},
    };
    for (const Case& c : cases) {
        // The cases share one mode and one session, so the map, the boxes and the pending state
        // are reset; otherwise an accepted case could show through in the refused one after it.
        std::memset(g_session.m_curMap, 0, sizeof g_session.m_curMap);
        rec.windows.boxes.clear();
        mode->RequestState(-1);
        Packet(ZoneAddress(c.map));
        EXPECT_STREQ(g_session.m_curMap, c.stored) << c.map;
        EXPECT_EQ(mode->PendingState(), c.state) << c.map;
        if (c.state == CLoginMode::kLauncherLogin) {
            ASSERT_EQ(rec.windows.boxes.size(), 1u);
            EXPECT_EQ(rec.windows.boxes[0].text, "T1");
        } else {
            EXPECT_STREQ(mode->m_zoneAddr.ip, "127.0.0.9");
            EXPECT_EQ(mode->m_zoneAddr.port, 6900);
            EXPECT_EQ(g_session.m_gid, 4711);
        }
    }
}

// Once the entry is sent the connection holds back later packets until the accept arrives, so the
// zone server sees nothing of the new map before it has let the user in.
TEST_F(ZoneHandoverTest, PacketsQueuedAfterTheEntryGoOutAfterTheAcceptInOrder) {
    g_session.m_aid = 2000001;
    g_session.m_loginCode1 = 1001;
    Packet(ZoneAddress("tarnwick01.gat"));
    Frame();  // state 12: connect, 0x958, hold
    EXPECT_EQ(rec.client.cashCategoryResets, 1);
    sockets.CompleteConnect(sockets.LastHandle());
    uint8_t first[6] = {0x7d, 0x00, 1, 2, 3, 4}, second[2] = {0x7e, 0x00};
    // Copies are taken before sending, so the comparison below holds even if sending changes the
    // buffers.
    std::vector<uint8_t> firstCopy(first, first + 6), secondCopy(second, second + 2);
    connection.SendPacket(6, first);   // as the windows of the new map would
    connection.SendPacket(2, second);
    std::vector<uint8_t> out = Outbound();
    // The id takes bytes 0 and 1, low byte first, followed by the account id at 2, the character
    // id from the zone address at 6 and the login code at 10.
    ASSERT_EQ(out.size(), 19u);  // only the entry
    EXPECT_EQ(out[0], 0x58);
    EXPECT_EQ(out[1], 0x09);
    EXPECT_EQ(login::ReadU32(&out[2]), 2000001u);
    EXPECT_EQ(login::ReadU32(&out[6]), 4711u);
    EXPECT_EQ(login::ReadU32(&out[10]), 1001u);

    // 837 needs more than eight bits, so a position read that dropped the high bits would give 69
    // and fail below.
    Deliver(testserver::ZoneAccept(5000, 72, 837, 6, false));
    Frame();
    out = Outbound();
    // The 19 entry bytes are still in the buffer, and the held packets add 6 and 2: the first
    // fills 19 to 24, the second 25 and 26.
    ASSERT_EQ(out.size(), 27u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 19, out.begin() + 25), firstCopy);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 25, out.end()), secondCopy);
    ASSERT_EQ(rec.client.modeChanges.size(), 1u);
    EXPECT_EQ(rec.client.modeChanges[0].mode, 1);
    // The world name is the stored map name, already without .gat, with .rsw added.
    EXPECT_EQ(rec.client.modeChanges[0].world, "tarnwick01.rsw");
    EXPECT_EQ(g_session.m_playerX, 72);
    EXPECT_EQ(g_session.m_playerY, 837);
    EXPECT_EQ(g_session.m_playerDir, 6);
}

// Both accepts arrive in one delivery. The first asks for the game mode, so reading has to stop
// there: handling the second here would record another mode change and take the packet from the
// mode it belongs to.
TEST_F(ZoneHandoverTest, PacketsBehindTheAcceptWaitForTheNextMode) {
    Packet(ZoneAddress("tarnwick01.gat"));
    Frame();
    sockets.CompleteConnect(sockets.LastHandle());
    std::vector<uint8_t> both = testserver::ZoneAccept(1, 1, 1, 1, true, 3);
    const auto again = testserver::ZoneAccept(1, 1, 1, 1, false);
    both.insert(both.end(), again.begin(), again.end());
    Deliver(both);
    Frame();
    EXPECT_EQ(rec.client.modeChanges.size(), 1u);  // the second accept was left for later
    EXPECT_EQ(g_session.m_nameBalloonValue, 3);
}

TEST_F(ZoneHandoverTest, TheFullAcceptForgetsTheListAndWritesThePingLog) {
    const std::filesystem::path log = std::filesystem::temp_directory_path() / "qv_zone_handover_ping.txt";
    // A log left by an earlier run could put other text in front of the expected first lines.
    std::filesystem::remove(log);
    rec.client.pingLogOn = true;
    rec.client.pingLogPath = log.string();
    g_session.m_serverName = "Tarnwick";
    AcceptOneCharacterIntoTheZone();
    ASSERT_EQ(mode->m_chars.size(), 1u);
    // The list is left with one blank record: the listed character had id 5, and now the id is 0.
    EXPECT_EQ(mode->m_chars[0].charId, 0u);
    EXPECT_EQ(rec.client.pingListClears, 1);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // Calling rfind with position 0 tests that the text starts with these lines. The time differs
    // from run to run, so after it just the closing empty line is checked. The map keeps its .gat
    // here, unlike the name in the session.
    EXPECT_EQ(text.str().rfind("\nserver:Tarnwick\nip:127.0.0.9\nmap:tarnwick01.gat\ntime:", 0), 0u) << text.str();
    EXPECT_EQ(text.str().substr(text.str().size() - 2), "\n\n");
    std::filesystem::remove(log);
}

// A link planted where the ping log goes is never written through.
TEST_F(ZoneHandoverTest, ThePingLogIsNotWrittenThroughALink) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that share the temporary folder apart.
    const fs::path folder = fs::temp_directory_path() / ("qv_zone_ping_link_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "outside");
    // The temporary stream closes at the end of the statement, so the four bytes are on disk
    // before the link is made.
    std::ofstream(folder / "outside" / "victim") << "keep";
    fs::create_symlink(folder / "outside" / "victim", folder / "PingLog.txt");
    rec.client.pingLogOn = true;
    rec.client.pingLogPath = (folder / "PingLog.txt").string();
    AcceptOneCharacterIntoTheZone();
    // The cleared ping list shows that the accept got as far as its ping step, so the unchanged
    // size of 4 below is not due to that step being skipped.
    EXPECT_EQ(rec.client.pingListClears, 1);
    EXPECT_EQ(fs::file_size(folder / "outside" / "victim"), 4u);
    EXPECT_EQ(fs::directory_iterator(folder / "outside")->path().filename(), "victim");
    fs::remove_all(folder);
}

TEST_F(ZoneHandoverTest, ModeMessage10009CopiesEveryFieldOfTheSlotsRecord) {
    // The fields get different numbers, so a value copied into the wrong session field shows up as
    // a mismatch.
    CHARACTER_INFO c{};
    c.charId = 11, c.baseExp = 12, c.money = 13, c.jobExp = 14, c.jobLevel = 15, c.bodyState = 16;
    c.healthState = 17, c.optionBits = 18, c.statusValues[0] = 19, c.statusValues[1] = 20, c.statusPoints = 21;
    c.hp = 22, c.maxHp = 23, c.sp = 24, c.maxSp = 25, c.walkSpeed = 26, c.job = 4003, c.hairStyle = 28;
    c.weapon = 29, c.baseLevel = 30, c.skillPoints = 31, c.accessory1 = 32, c.shield = 33, c.accessory2 = 34;
    c.accessory3 = 35, c.hairColor = 36, c.clothesColor = 0, c.slot = 2, c.sessionByte = 37, c.robe = 38;
    for (int i = 0; i < 6; ++i) c.stats[i] = uint8_t(40 + i);
    mode->m_chars = {CHARACTER_INFO{}, c};
    // The record for slot 2 stands at index 1, so the copy must search by slot; using the slot as
    // an index would miss it.
    mode->m_chars[0].slot = 1;
    mode->SendMsg(login_msg::kCopyCharacterToSession, 2);
    CSession& s = g_session;
    EXPECT_EQ(s.m_selectedSlotCopy, 2);
    EXPECT_EQ(rec.client.settingsLoads, 1);
    const std::pair<int64_t, int64_t> fields[] = {
        {s.m_charSlot, 2}, {s.m_job, 4003}, {s.m_gid, 11}, {s.m_sv0, 26}, {s.m_level, 30}, {s.m_skillPoint, 31},
        {s.m_statusPoint, 21}, {s.m_exp, 12}, {s.m_hp, 22}, {s.m_maxHp, 23}, {s.m_sp, 24}, {s.m_maxSp, 25},
        {s.m_money, 13}, {s.m_jobExp, 14}, {s.m_charServerWords[0], 19}, {s.m_charServerWords[1], 20},
        {s.m_jobLevel, 15}, {s.m_charServerByte, 37}, {s.m_head, 28}, {s.m_weapon, 29}, {s.m_accessory1, 32},
        {s.m_shield, 33}, {s.m_bodyPalette, 1 /* clothes colour 0 of jobs 4001..4007 */}, {s.m_headPalette, 36},
        {s.m_accessory2, 34}, {s.m_accessory3, 35}, {s.m_robe, 38}, {s.m_bodyState, 16}, {s.m_healthState, 17},
        {s.m_effectState, 18},
    };
    // The number in a failure counts the table's rows from 0: field 22 is the body palette.
    for (size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(fields[i].first, fields[i].second) << "field " << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.m_stat[i], 40 + i);
    // No record in the slot: nothing more.
    s.m_gid = 0;
    mode->SendMsg(login_msg::kCopyCharacterToSession, 7);
    EXPECT_EQ(s.m_gid, 0);
}

// Each stage has a request or message followed by a frame that enters the state: the notice
// prepares the lists, the choice shows the files, and the start copies the replay's opening data
// into the session and asks for the game mode.
TEST_F(ZoneHandoverTest, ReplayRunFromNoticeToStart) {
    rec.client.replayFiles = {"duel.qrf", "siege.qrf"};
    mode->RequestState(CLoginMode::kReplayNotice);
    Frame();
    EXPECT_EQ(rec.client.replayListsPrepared, 1);
    EXPECT_EQ(rec.windows.opened.back(), 20);
    mode->SendMsg(login_msg::kReplayList);  // the notice's OK
    // Checked before the next frame, as the connection must be down by the time the message
    // returns.
    EXPECT_TRUE(connection.IsDisconnected());
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kReplayChoice);
    EXPECT_EQ(rec.windows.opened.back(), 186);
    EXPECT_EQ(rec.windows.items, (std::vector<std::string>{"duel.qrf", "siege.qrf"}));


    login::ReplayStart start;
    // These copies leave out the terminating zero and so rely on the name arrays starting out
    // zeroed.
    std::memcpy(start.playerName, "Ossery", 6);
    std::memcpy(start.mapName, "tarnwick01", 10);
    start.mapType = 8, start.x = 40, start.y = 41, start.dir = 3;
    start.chatShown = 1, start.shortcutBarShown = 0;
    rec.client.replayStart = start;
    rec.client.replaySex = 1;
    mode->SendMsg(login_msg::kReplayChosen);
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kReplayStart);
    ASSERT_EQ(rec.client.modeChanges.size(), 1u);
    EXPECT_EQ(rec.client.modeChanges[0].world, "tarnwick01.rsw");
    EXPECT_STREQ(g_session.GetPlayerName(), "Ossery");
    EXPECT_EQ(g_session.m_mapType, 8);
    EXPECT_EQ(g_session.m_playerX, 40);
    // The pair holds the chat flag first and the shortcut bar flag second; their different values
    // would reveal a swap.
    EXPECT_EQ(rec.client.replayUiStates, (std::vector<std::pair<uint8_t, uint8_t>>{{1, 0}}));
    EXPECT_EQ(rec.client.snapshotRestores, 1);
}

TEST_F(ZoneHandoverTest, AMissingOrUnsafeReplayGoesBackToTheList) {
    // Both failures below, a replay that can't be opened and one with a refused map name, must
    // show this same text.
    const char kNotFound[] = "\xb8\xae\xc7\xc3\xb7\xb9\xc0\xcc\x20\xc6\xc4\xc0\xcf\xc0\xbb\x20\xc3\xa3\xc1\xf6\x20\xb8"
                             "\xf8\xc7\xcf\xbf\xb4\xbd\xc0\xb4\xcf\xb4\xd9\x2e";
    login::ServerEntry tarnwick;
    tarnwick.name = "Tarnwick";
    rec.client.replayServers = {tarnwick};
    mode->RequestState(CLoginMode::kReplayOpen);
    Frame();
    ASSERT_EQ(rec.windows.boxes.size(), 1u);
    EXPECT_EQ(rec.windows.boxes[0].text, kNotFound);
    // The way back takes one state per frame, first the server list and then the choice.
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kReplayServerList);
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kReplayChoice);
    ASSERT_EQ(rec.client.replayServersBack.size(), 1u);  // the replay's servers go back with the list
    EXPECT_EQ(rec.client.replayServersBack[0].name, "Tarnwick");

    // A map name with a path in it must stop the start: no mode change is recorded, and the
    // message box appears instead.
    login::ReplayStart start;
    std::memcpy(start.mapName, "../../x", 7);
    rec.client.replayStart = start;
    mode->RequestState(CLoginMode::kReplayStart);
    Frame();
    EXPECT_TRUE(rec.client.modeChanges.empty());
    EXPECT_EQ(rec.windows.boxes.back().text, kNotFound);
}

} // namespace
