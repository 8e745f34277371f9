// The classic effects in the client: an effect an actor launches, and the
// primitives it launches, join the current game mode's world list; without
// a game mode nothing is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "../../../game/game_services_fixture.h"
#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "app/adapters/actors/client_actor_neighbours.h"
#include "app/adapters/effects/client_classic_effect_game.h"
#include "effects/classic/qvn_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "shell/mode_mgr.h"

namespace gametest {
namespace {

class ClassicEffectGameTest : public GameServicesTest {
protected:
    ClassicEffectGameTest()
    {
        shell::Install<IClassicEffectGame>(&classic);
        g_modeMgr.m_curMode = mode.get();
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;
    }
    ~ClassicEffectGameTest() override
    {
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        shell::Install<IClassicEffectGame>(nullptr);
    }
    bool InWorld(const CGameObject* object) const
    {
        const auto& objects = mode->World()->m_objects;
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }

    ClientClassicEffectGame classic;
    ClientActorNeighbours clientActors;
};

TEST_F(ClassicEffectGameTest, EffectsAndTheirPrimitivesJoinTheGameModesWorld)
{
    CQvnEffect effect;
    CEffectPrim* prim = effect.LaunchEffectPrim(prim_kind::kLifetimeOnly, 0, 0, 0);
    EXPECT_TRUE(InWorld(prim));
    // The actors' door to the world reaches the same list.
    auto* other = new CQvnEffect;
    EXPECT_TRUE(clientActors.AddWorldObject(other));
    EXPECT_TRUE(InWorld(other));
    mode->World()->m_objects.remove(prim);
    delete prim;

    g_modeMgr.m_curModeType = 0;  // no game mode: nothing is taken
    CEffectPrim* stray = effect.LaunchEffectPrim(prim_kind::kLifetimeOnly, 0, 0, 0);
    EXPECT_FALSE(InWorld(stray));
}

TEST_F(ClassicEffectGameTest, EffectSoundsAreHeardRelativeToTheWorldsPlayer)
{
    EXPECT_FLOAT_EQ(classic.PlayerPosition().x, 0);  // no player yet
    mode->World()->CreatePlayer();
    CPlayer* player = mode->World()->m_player;
    ASSERT_NE(player, nullptr);
    player->m_position[0] = 31;
    player->m_position[2] = -6;
    EXPECT_FLOAT_EQ(classic.PlayerPosition().x, 31);
    EXPECT_FLOAT_EQ(classic.PlayerPosition().z, -6);
    const std::string fire = classic.HitWaveName(3);
    EXPECT_TRUE(fire == "_enemy_hit_fire1.wav" || fire == "_enemy_hit_fire2.wav") << fire;
}

TEST_F(ClassicEffectGameTest, EffectsReadTheWorldNameTheMapWasEnteredWith)
{
    std::strncpy(mode->m_worldName, "tarn_meadow.rsw", sizeof mode->m_worldName - 1);
    EXPECT_EQ(classic.WorldName(), "tarn_meadow.rsw");
    // A name that fills the whole field is read to its end, not past it.
    std::memset(mode->m_worldName, 'a', sizeof mode->m_worldName);
    EXPECT_EQ(classic.WorldName(), std::string(sizeof mode->m_worldName, 'a'));
    g_modeMgr.m_curModeType = 0;  // no game mode: no name
    EXPECT_EQ(classic.WorldName(), "");
}

} // namespace
} // namespace gametest
