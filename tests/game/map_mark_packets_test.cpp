// Compass marks by kind, quest marks with and without their icon, and the
// music the server chooses: played once, only under a plain name.
#include <string>
#include <vector>

#include "local_world_zone.h"
#include "net/net_alerts.h"
#include "game/packets/map_mark_packets.h"
#include "packet_group_fixture.h"
#include "packets/map_mark_packets.h"
#include "testserver/char_server.h"
#include "testserver/script_rules.h"

using namespace gametest;

namespace {

constexpr uint32_t kKeeper = 110002;
constexpr int16_t kNoIcon = 9999;

// The map mark group alone over the packet fakes.
class MapMarkTest : public PacketGroupTest<game::MapMarkPackets> {
protected:
    MapMarkTest() { SetNetLog([this](const std::string& line) { netLog.push_back(line); }); }
    ~MapMarkTest() override { SetNetLog(nullptr); }

    std::vector<std::string> netLog;
};

TEST_F(MapMarkTest, CompassMarksFollowTheirKind) {
    Receive(packets::CompassMark(kKeeper, 0, 40, 25, 1, 0x00FF8000));
    ASSERT_EQ(state.m_compassMarks.count(1), 1u);
    const MINIMAP_MARK first = state.m_compassMarks[1];
    EXPECT_EQ(first.x, 40);
    EXPECT_EQ(first.y, 25);
    EXPECT_EQ(first.colour, 0xFFFF8000u);  // made opaque
    EXPECT_FALSE(first.keep);              // kind 0 goes after 15 s
    EXPECT_EQ(first.setTime, clock.NowMs());

    clock.Advance(9000);  // set again: a new place and a new start
    Receive(packets::CompassMark(kKeeper, 7, 12, 30, 1, 0x12345678));
    EXPECT_EQ(state.m_compassMarks[1].x, 12);
    EXPECT_EQ(state.m_compassMarks[1].colour, 0xFF345678u);
    EXPECT_TRUE(state.m_compassMarks[1].keep);
    EXPECT_EQ(state.m_compassMarks[1].setTime, clock.NowMs());

    Receive(packets::CompassMark(kKeeper, 1, 5, 5, 200, 0xFF));
    Receive(packets::CompassMark(kKeeper, 2, 0, 0, 1, 0));
    Receive(packets::CompassMark(kKeeper, 2, 0, 0, 99, 0));  // no such mark
    ASSERT_EQ(state.m_compassMarks.size(), 1u);
    EXPECT_TRUE(state.m_compassMarks[200].keep);
}

TEST_F(MapMarkTest, QuestMarksKeepTheBitmapAndShowOnlyKnownIcons) {
    struct Case {
        const char* what;
        int16_t icon, bitmap;
        std::array<int16_t, 4> kept;
        bool logged;
    };
    const Case cases[] = {
        {"an icon", 1, 3, {40, 25, 1, 3}, false},
        {"the last effect kind", 17, 0, {40, 25, 17, 0}, false},
        {"no icon", kNoIcon, 3, {-1, -1, kNoIcon, 3}, false},
        {"past the effect kinds", 18, 3, {40, 25, kNoIcon, 3}, true},
        {"below them", -37, 0, {40, 25, kNoIcon, 0}, true},
    };
    for (const Case& c : cases) {
        state.m_questMarks.clear();
        netLog.clear();
        state.m_refusedQuestIconLogged = false;
        Receive(packets::QuestMark(kKeeper, 40, 25, c.icon, c.bitmap));
        const auto mark = state.m_questMarks.find(int32_t(kKeeper));
        ASSERT_NE(mark, state.m_questMarks.end()) << c.what;
        EXPECT_EQ(mark->second, c.kept) << c.what;
        EXPECT_EQ(netLog.size(), c.logged ? 1u : 0u) << c.what;
    }
    Receive(packets::QuestMark(kKeeper, 40, 25, 18, 0));  // a second refusal is not logged again
    EXPECT_EQ(netLog.size(), 1u);
}

TEST_F(MapMarkTest, ServerMusicPlaysOncePlainNamesOnly) {
    struct Case {
        const char* what;
        std::string name;
        bool musicOn;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"a plain name", "mill-pond_night@2", true, {"play bgm\\mill-pond_night@2.mp3 1"}},
        {"a name filling its field", std::string(24, 'a'), true, {"play bgm\\" + std::string(24, 'a') + ".mp3 1"}},
        {"music off", "mill_pond", false, {}},
        {"a folder climb", "..\\..\\tarn", true, {}},
        {"a dot", "tarn.wav", true, {}},
        {"a blank", "mill pond", true, {}},
        {"an empty name", "", true, {}},
    };
    for (const Case& c : cases) {
        support.music.clear();
        support.musicOn = c.musicOn;
        Receive(packets::ServerMusic(c.name));
        EXPECT_EQ(support.music, c.played) << c.what;
    }
    EXPECT_EQ(netLog.size(), 1u);  // the refused names, once
}

// Talked to in the local world, the lantern keeper marks the road east:
// the test server's answer to the contact reaches the minimap's records.
TEST_F(MapMarkTest, TheLocalWorldsKeeperMarksTheRoadEast) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    const packets::Bytes contact = {0x90, 0x00, uint8_t(kKeeper), uint8_t(kKeeper >> 8), uint8_t(kKeeper >> 16),
                                    uint8_t(kKeeper >> 24), 1};
    // The keeper's other answers (the gift) are other tests' concern.
    for (const packets::Bytes& answer : testserver::Answers(script->rules, contact))
        if (answer.size() > 2 && answer[0] == 0x44 && answer[1] == 0x01) Receive(answer);
    ASSERT_EQ(state.m_compassMarks.count(1), 1u);
    EXPECT_EQ(state.m_compassMarks[1].x, 23);
    EXPECT_EQ(state.m_compassMarks[1].y, 10);
    EXPECT_TRUE(state.m_compassMarks[1].keep);
}

} // namespace
