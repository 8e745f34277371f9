// The actors' neighbours in the client: the camera an actor faces by is
// the running game mode's, and the combo timings its poses last are the
// ones the server gave the session.
#include <gtest/gtest.h>

#include "../../../game/game_services_fixture.h"
#include "actors/game_object.h"
#include "app/adapters/actors/client_actor_action_neighbours.h"
#include "app/adapters/actors/client_actor_neighbours.h"
#include "app/adapters/actors/client_game_actor_neighbours.h"
#include "actors/game_actor.h"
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

// An actor that only stands where it is put.
class StandingActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// Any actor's change of state ends the companions' waits: the rest the
// homunculus was told to take (code 29) and the mercenary's are both over.
TEST_F(ClientActorNeighboursTest, AnActorsNewStateEndsTheCompanionsWaits)
{
    ClientGameActorNeighbours client;
    shell::ScopedInstall<IGameActorNeighbours> real(&client);
    auto* actor = new StandingActor;
    actor->m_id = 110001;
    mode->World()->AddActor(actor);
    g_session.m_homunWaitCode = 29;
    g_session.m_merWaitCode = 5;
    actor->SetState(1, 1);
    EXPECT_EQ(g_session.m_homunWaitCode, 0);
    EXPECT_EQ(g_session.m_merWaitCode, 0);
}

} // namespace
} // namespace gametest
