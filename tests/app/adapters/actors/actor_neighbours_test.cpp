// The actors' neighbours in the client: the camera an actor faces by is
// the running game mode's, and the combo timings its poses last are the
// ones the server gave the session.
#include <gtest/gtest.h>

#include "../../../game/game_services_fixture.h"
#include "actors/game_object.h"
#include "app/adapters/actors/client_actor_action_neighbours.h"
#include "app/adapters/actors/client_actor_neighbours.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "world/camera/view.h"

namespace gametest {
namespace {

class ClientActorNeighboursTest : public GameServicesTest {
protected:
    ClientActorNeighboursTest()
    {
        g_modeMgr.m_curMode = mode.get();
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;
    }
    ~ClientActorNeighboursTest() override
    {
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        g_session.m_motionByKeyTable.clear();
    }
    ClientActorNeighbours client;
};

// An actor's direction is its turn seen from the camera: as the camera
// goes round, the same actor shows another side.
TEST_F(ClientActorNeighboursTest, ActorsFaceByTheGameModesCamera)
{
    ASSERT_NE(mode->View(), nullptr);
    shell::ScopedInstall<IActorNeighbours> real(&client);
    struct Case {
        float camera, turn;
        int direction;
    };
    const Case cases[] = {{0, 0, 0}, {0, -90, 2}, {0, -180, 4}, {90, -90, 0}, {90, 0, 6}, {45, -180, 3}};
    for (const Case& c : cases) {
        mode->View()->m_longitude = c.camera;
        float longitude = -1;
        EXPECT_TRUE(client.GetCameraLongitude(longitude));
        EXPECT_FLOAT_EQ(longitude, c.camera);
        EXPECT_EQ(GetDirectionCentred(c.turn, false), c.direction) << "camera " << c.camera << ", turn " << c.turn;
    }
    // Without a game mode there is no camera: every actor faces 0.
    g_modeMgr.m_curModeType = 0;
    float longitude = -1;
    EXPECT_FALSE(client.GetCameraLongitude(longitude));
    EXPECT_EQ(longitude, 0);
    EXPECT_EQ(GetDirectionCentred(-90, false), 0);
}

TEST_F(ClientActorNeighboursTest, ComboTimingsAreTheSessionsPerActor)
{
    ClientActorActionNeighbours actions;
    EXPECT_EQ(actions.GetActorTiming(110001), -1);
    g_session.SetMotionByKey(110001, 320);
    g_session.SetMotionByKey(110002, 900);
    g_session.SetMotionByKey(110001, 450);
    EXPECT_EQ(actions.GetActorTiming(110001), 450);
    EXPECT_EQ(actions.GetActorTiming(110002), 900);
    EXPECT_EQ(actions.GetActorTiming(110003), -1);
}

} // namespace
} // namespace gametest
