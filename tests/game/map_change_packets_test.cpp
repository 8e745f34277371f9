// The zone server moves the user (0x0091) and sends its clock (0x007F):
// a move inside the map rebuilds it in place, a move to another map asks
// for a new game mode on it, a name that is not a plain map name changes
// nothing, and only the first tick of a map sets the session's clock.
#include "game_services_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/packets/map_change_packets.h"
#include "net/net_alerts.h"
#include "packet_group_fixture.h"
#include "packets/character_packets.h"
#include "replay/memory_replay.h"
#include "shell/neighbour_slot.h"

using namespace gametest;

namespace {

int CountPackets(const std::vector<uint8_t>& bytes, uint16_t id) {
    int count = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) count += uint16_t(bytes[i] | bytes[i + 1] << 8) == id;
    return count;
}

void SetUpTarnwick() {
    std::strcpy(g_session.m_curMap, "tarnwick01");
    g_session.SetPlayerPos(18, 10, 4);
}

// The map change group alone over the packet fakes; recordings are kept in
// memory.
class MapChangeTest : public PacketGroupTest<game::MapChangePackets> {
protected:
    MapChangeTest() {
        SetNetLog([this](const std::string& line) { log.push_back(line); });
        SetUpTarnwick();
    }
    ~MapChangeTest() override { SetNetLog(nullptr); }
    std::vector<int> StatusIds() const {
        std::vector<int> ids;
        for (const ActiveStatus& status : names.statuses) ids.push_back(status.id);
        return ids;
    }

    MemoryReplayInstalled memoryReplay;
    std::vector<std::string> log;
};

// A move inside the map rebuilds the mode's world and resets its per-map
// state (the tick count, the tick request's time): these need the whole
// mode.
class MapChangeModeTest : public GameServicesTest {
protected:
    MapChangeModeTest() { SetUpTarnwick(); }

    void Receive(const std::vector<uint8_t>& packet) {
        Deliver(packet);
        mode->PumpPackets();
    }
};

} // namespace

TEST_F(MapChangeModeTest, TheSameMapIsRebuiltInPlace) {
    CWorld* world = mode->World();
    const int weatherForgotten = client.weatherForgotten;
    Receive(packets::MapChange("tarnwick01.gat", 5, 6));
    EXPECT_TRUE(client.modeChanges.empty());
    EXPECT_EQ(mode->World(), world);  // the mode and its world stay
    EXPECT_EQ(client.weatherForgotten - weatherForgotten, 2);  // the world's reset, then the map entry's
    EXPECT_NE(std::find(steps.begin(), steps.end(), "fade out"), steps.end());
    EXPECT_EQ(CountPackets(Sent(), 0x007D), 1);  // the server hears the map is loaded again
    EXPECT_EQ(g_session.m_playerX, 5);
    EXPECT_EQ(g_session.m_playerY, 6);
    EXPECT_EQ(g_session.m_playerDir, 4);  // the direction stays
    EXPECT_STREQ(g_session.m_curMap, "tarnwick01");
    EXPECT_TRUE(windows.waitTexts.empty());
}

TEST_F(MapChangeTest, AnotherMapAsksForAGameModeOnIt) {
    g_session.m_storeSearchPage = 3;
    Receive(packets::MapChange("tarnwick02.gat", 2, 9));
    EXPECT_STREQ(g_session.m_curMap, "tarnwick02");
    EXPECT_EQ(client.modeChanges, (std::vector<std::pair<int, std::string>>{{1, "tarnwick02.rsw"}}));
    EXPECT_EQ(windows.waitTexts, std::vector<std::string>{"text 121"});
    EXPECT_EQ(windows.modalResults, std::vector<int>{148});
    EXPECT_EQ(g_session.m_storeSearchPage, 0);
    EXPECT_EQ(g_session.m_playerX, 2);
    EXPECT_EQ(g_session.m_playerY, 9);
    EXPECT_EQ(mode.sameMapRestarts, 0);  // not rebuilt in place

    // A name that fills the field has no zero: the cell after it is not read as part of it.
    Receive(packets::MapChange("abcdefghijkl.gat", 0x2E2E, 7));
    EXPECT_STREQ(g_session.m_curMap, "abcdefghijkl");
    EXPECT_EQ(client.modeChanges.back(), (std::pair<int, std::string>{1, "abcdefghijkl.rsw"}));
}

TEST_F(MapChangeTest, EachMoveEndsOneMapBoundStatus) {
    names.statuses = {{7, 0}, {200, 1}, {12, 0}, {200, 2}, {201, 3}};
    Receive(packets::MapChange("tarnwick01.gat", 5, 6));
    EXPECT_EQ(mode.sameMapRestarts, 1);
    EXPECT_EQ(StatusIds(), (std::vector<int>{7, 12, 200, 201}));
    EXPECT_EQ(names.statuses[2].endTick, 2u);  // the later record moved up
    Receive(packets::MapChange("tarnwick02.gat", 5, 6));
    EXPECT_EQ(StatusIds(), (std::vector<int>{7, 12, 201}));
    Receive(packets::MapChange("tarnwick02.gat", 5, 6));
    Receive(packets::MapChange("tarnwick02.gat", 5, 6));
    EXPECT_EQ(StatusIds(), (std::vector<int>{7, 12}));

    CActiveStatusList list;  // the client's own list removes the same way
    list.Add({201, 0});
    list.Add({200, 0});
    EXPECT_TRUE(list.RemoveFirstMapBound());
    ASSERT_EQ(list.Records().size(), 1u);
    EXPECT_EQ(list.Records()[0].id, 200);
}

TEST_F(MapChangeTest, NamesThatAreNotPlainMapNamesChangeNothing) {
    names.statuses = {{200, 0}};
    const char* hostile[] = {"../x.gat", "ab", "tarnwick02.gat..", "a\\b.gat", "tarn wick.gat", ""};
    for (const char* name : hostile) {
        Receive(packets::MapChange(name, 3, 3));
        EXPECT_STREQ(g_session.m_curMap, "tarnwick01") << name;
    }
    EXPECT_TRUE(client.modeChanges.empty());
    EXPECT_EQ(g_session.m_playerX, 18);
    EXPECT_EQ(g_session.m_playerY, 10);
    EXPECT_EQ(mode.sameMapRestarts, 0);  // not rebuilt in place
    EXPECT_TRUE(windows.waitTexts.empty());
    EXPECT_EQ(StatusIds(), std::vector<int>{200});
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.find("map change") != std::string::npos; }),
              1);  // refused, and said once
}

TEST_F(MapChangeTest, MovingEndsARecording) {
    MemoryReplay& replay = MemoryReplay::Instance();
    replay.SetState(2);
    Receive(packets::MapChange("tarnwick02.gat", 5, 6));
    EXPECT_EQ(replay.GetState(), 3);
    EXPECT_EQ(windows.windowMsgs.back(), (std::pair<int, int>{198, 87}));
    EXPECT_EQ(windows.closed.back(), 198);
}

TEST_F(MapChangeModeTest, TheFirstTickOfAMapSetsTheClockLaterOnesAdjustIt) {
    // The session's clock runs on: a second of slack.
    const auto near = [](uint32_t a, uint32_t b) { return std::abs(int32_t(a - b)) < 1000; };
    g_session.m_pingSamples.clear();
    clock.Advance(40);
    Receive(packets::ServerTick(500000));
    const uint32_t set = g_session.GetServerTime();
    EXPECT_EQ(g_session.m_averagePing, 40u);  // the round trip since the map's tick request
    Receive(packets::ServerTick(400000));  // behind: not taken at once
    EXPECT_TRUE(near(g_session.GetServerTime(), set));
    Receive(packets::ServerTick(600000));  // ahead: taken
    EXPECT_TRUE(near(g_session.GetServerTime(), set + 100000));

    // A move inside the map starts its ticks afresh: the next one sets the clock.
    Receive(packets::MapChange("tarnwick01.gat", 5, 6));
    Receive(packets::ServerTick(300000));
    EXPECT_TRUE(near(g_session.GetServerTime(), set - 200000));
}
