// The game mode's input neighbours in the client: the map's party-war,
// guild-war and player-kill rules come from the map-property table for the
// current map type, and without a game mode there is no destination.
#include <gtest/gtest.h>

#include "data/tables/map_property_mgr.h"
#include "session/session.h"
#include "app/adapters/game/client_game_input.h"
#include "ui/manager/ui_window_mgr.h"
#include "world/pick/actor_pick_node.h"
#include "support/scoped_session.h"

namespace {

class ClientGameInputTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    ClientGameInputTest() { CMapPropertyMgr::CreateInstance(); }
    ~ClientGameInputTest() override {
        CMapPropertyMgr::DestroyInstance();
    }
    CActorPickNode pickTree;
    ClientGameInput input{g_windowMgr, pickTree};
};

TEST_F(ClientGameInputTest, MapRulesFollowTheCurrentMapTypesProperties) {
    CMapPropertyMgr& properties = *CMapPropertyMgr::GetInstance();
    properties.SetProperty(3, 7, 1);
    properties.SetProperty(4, 8, 1);
    properties.SetProperty(4, 16, 2);
    const struct {
        int32_t mapType;
        bool party, guild, playerKill;
    } cases[] = {{0, false, false, false}, {3, true, false, false}, {4, false, true, true}};
    for (const auto& c : cases) {
        g_session.m_mapType = c.mapType;
        const game::MapRules rules = input.CurrentMapRules();
        EXPECT_EQ(rules.property7, c.party) << c.mapType;
        EXPECT_EQ(rules.property8, c.guild) << c.mapType;
        EXPECT_EQ(rules.property16, c.playerKill) << c.mapType;
    }
    // Without the table every map is peaceful.
    CMapPropertyMgr::DestroyInstance();
    EXPECT_FALSE(input.CurrentMapRules().property8);
}

TEST_F(ClientGameInputTest, NoGameModeNoDestination) { EXPECT_FALSE(input.PlayerWalk().hasDestination); }

} // namespace
