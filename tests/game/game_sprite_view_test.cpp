// The client draws actors' sprites through the running game mode's camera:
// asked for each time, so a camera dropped with its map is never used.
#include "game_fakes.h"

#include "../world/fake_view_neighbours.h"

#include "app/adapters/actors/client_sprite_draw_neighbours.h"
#include "shell/mode_mgr.h"
#include "world/camera/view.h"

using namespace gametest;

namespace {

class SpriteViewTest : public GameModeTest {
protected:
    ~SpriteViewTest() override {
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = CModeMgr::kLoginMode;
    }
    void Run(int modeType) {
        g_modeMgr.m_curMode = mode.get();
        g_modeMgr.m_curModeType = modeType;
    }
    ClientSpriteDrawNeighbours sprites;
};

TEST_F(SpriteViewTest, ActorsDrawThroughTheGameModesCameraWhileItHasOne) {
    Run(CModeMgr::kGameMode);
    EXPECT_EQ(sprites.GetView(), nullptr);  // no map entered yet
    Enter();
    ASSERT_NE(mode->View(), nullptr);
    EXPECT_EQ(sprites.GetView(), mode->View());
    mode->OnExit();
    EXPECT_EQ(sprites.GetView(), nullptr);

    Enter();
    Run(CModeMgr::kLoginMode);  // not the game mode: no camera of it
    EXPECT_EQ(sprites.GetView(), nullptr);
}

TEST_F(SpriteViewTest, ACameraSetByItsOwnerComesFirst) {
    Run(CModeMgr::kGameMode);
    Enter();
    FakeViewNeighbours neighbours;
    CView own(neighbours);
    sprites.SetView(&own);
    EXPECT_EQ(sprites.GetView(), &own);
    sprites.SetView(nullptr);
    EXPECT_EQ(sprites.GetView(), mode->View());
}

}  // namespace
