// A move inside the current map: every object of the world goes and a new
// user's character, placed and dressed from the session, stands under the
// camera with a new mouse pointer.
#include <algorithm>

#include "actors/ground_item.h"
#include "actors/skills/skill.h"
#include "actors/msg_effect.h"
#include "game/plain_test_actor.h"
#include "actors/player.h"
#include "game_services_fixture.h"
#include "world/camera/view.h"

using namespace gametest;

namespace {

class WorldResetTest : public GameServicesTest {
protected:
    CWorld& World() { return *mode->World(); }
    void AddActor(int32_t id) {
        auto* actor = new NpcActorPlaceholder;
        actor->m_id = uint32_t(id);
        World().AddActor(actor);
    }
};

TEST_F(WorldResetTest, EveryObjectGoesAndANewCharacterStandsUnderTheCamera) {
    World().CreatePlayer();
    AddActor(70100);
    AddActor(70101);
    auto* item = new CItem;
    item->m_id = 501;
    World().AddItem(item);
    auto* unit = new CSkill;
    unit->m_id = 601;
    World().AddSkill(unit);
    const float at[3] = {5, 0, 5};
    ASSERT_NE(mode->CreateMsgEffect(1, at, 70100, 1), nullptr);
    mode->LaunchEffectAtPos(at, 312, 0, 0);
    ASSERT_GE(World().m_objects.size(), 7u);

    // The session now has the character on another cell, in another look.
    playerFakes.player.cellX = 31;
    playerFakes.player.cellY = 42;
    playerFakes.player.look.job = 4;
    playerFakes.player.look.head = 9;
    mode->View()->m_target = mode->View()->m_destTarget = C3dVector{-300, 7, 900};
    const int forgotten = client.weatherForgotten;  // entering forgot it too

    mode->ResetWorldForSameMap();

    EXPECT_TRUE(World().m_actors.empty());
    EXPECT_TRUE(World().m_items.empty());
    EXPECT_TRUE(World().m_skills.empty());
    EXPECT_EQ(World().GetGameActorById(70100), nullptr);
    // The character first, the pointer after it, nothing else.
    ASSERT_EQ(World().m_objects.size(), 2u);
    CPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(World().m_objects.front(), player);
    EXPECT_EQ(World().m_objects.back(), mode->m_mousePointer);
    EXPECT_EQ(player->GetJob(), 4);
    EXPECT_EQ(player->m_head, 9);
    float x = 0, z = 0;
    mode->CellToWorld(31, 42, x, z);
    EXPECT_EQ(player->m_position[0], x);
    EXPECT_EQ(player->m_position[2], z);
    const CView& view = *mode->View();
    for (const C3dVector& target : {view.m_target, view.m_destTarget}) {
        EXPECT_EQ(target.x, x);
        EXPECT_EQ(target.y, player->m_position[1]);
        EXPECT_EQ(target.z, z);
    }
    EXPECT_EQ(client.weatherForgotten, forgotten + 1);

    // The world steps on with what is left; the pointer marks still reach it.
    World().ProcessObjects();
    mode->PlacePointerMark(x, z, 0);
    EXPECT_EQ(World().m_objects.size(), 2u);
}

TEST_F(WorldResetTest, AWorldWithoutAPlayerGetsOneAndNoWorldGetsNothing) {
    const int forgotten = client.weatherForgotten;
    mode->ResetWorldForSameMap();
    ASSERT_NE(World().m_player, nullptr);
    EXPECT_EQ(World().m_objects.size(), 2u);
    Leave();
    mode->ResetWorldForSameMap();
    EXPECT_EQ(mode->World(), nullptr);
    EXPECT_EQ(client.weatherForgotten, forgotten + 1);
}

} // namespace
