// The local world's party: once the map is loaded Rowan and Corwen Ashby
// form the Mill Wardens, Corwen's mark follows him on the minimap, and he
// leaves the party at 60 s and joins it again at 75 s, saying so each time.
#include <algorithm>

#include "../session/recording_session_windows.h"
#include "game_services_fixture.h"
#include "local_world_zone.h"
#include "testserver/script_rules.h"
#include "testserver/zone_party.h"

using namespace gametest;

namespace {

constexpr int32_t kRowan = 2000001, kCorwen = 2000010;

class PartyLocalWorldTest : public GameServicesTest {
protected:
    PartyLocalWorldTest() {
        shell::Install<ISessionWindows>(&sessionWindows);
        g_session.m_aid = kRowan;
        g_session.SetPlayerName("Rowan Fieldmarch");
        g_session.ClearPartyList();
        Leave();
        Enter("tarnwick01.rsw");
        SetGrid(24, 16);
    }
    ~PartyLocalWorldTest() override {
        shell::Install<ISessionWindows>(nullptr);
    }
    void Take(const std::vector<uint8_t>& packet) {
        Deliver(packet);
        mode->PumpPackets();
    }
    // The timed line of the script at `ms` that `is` picks.
    template <class Pick>
    std::vector<uint8_t> TimedAt(const testserver::ZoneScript& script, uint32_t ms, Pick is) {
        for (const testserver::ScriptTimed& t : script.rules.timed)
            if (t.ms == ms && is(t.packet.bytes)) return testserver::PacketBytes(t.packet);
        return {};
    }
    RecordingSessionWindows sessionWindows;
};

TEST_F(PartyLocalWorldTest, CorwenLeavesTheMillWardensAndJoinsAgain) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->party);

    Take(testserver::PartyStream(*script->party, "tarnwick01"));
    EXPECT_EQ(g_session.m_partyName, "Mill Wardens");
    ASSERT_EQ(g_session.m_partyList.size(), 2u);
    EXPECT_EQ(g_session.FindPartyMember(kCorwen).m_role, 0);
    EXPECT_EQ(g_session.m_isPartyLeader, 0);

    std::vector<uint8_t> mark = TimedAt(*script, 3000, [](const auto& b) { return testserver::PartyMarkActor(b); });
    ASSERT_FALSE(mark.empty());
    testserver::PlacePartyMark(mark, 4, 13);
    Take(mark);
    ASSERT_EQ(mode->m_partyMarks.count(kCorwen), 1u);
    EXPECT_EQ(mode->m_partyMarks.at(kCorwen).x, 4);

    chat.ui.clear();
    Take(TimedAt(*script, 60000, [](const auto& b) { return testserver::PartyLeaver(b); }));
    EXPECT_EQ(g_session.m_partyList.size(), 1u);
    EXPECT_EQ(mode->m_partyMarks.count(kCorwen), 0u);
    Take(TimedAt(*script, 75000, [](const auto& b) { return testserver::PartyJoiner(b); }));
    EXPECT_EQ(g_session.m_partyList.size(), 2u);
    EXPECT_EQ(g_session.FindPartyMember(kCorwen).m_name, "Corwen Ashby");
    EXPECT_EQ(g_session.m_partyName, "Mill Wardens");
}

} // namespace
