// Services about the user's character: the pointer effect's pulse, the
// gauges of the player's hit points and the gauge's place, the see-through
// step's ray, and the name balloons made on first need.
#include <utility>

#include "actors/player.h"
#include "actors/player.h"
#include "effects/classic/qvn_effect.h"
#include "game_balloon_fixture.h"
#include "render/overlays.h"
#include "world/c3d_object.h"
#include "world/camera/view.h"
#include "world/quad/world_quad_node.h"

using namespace gametest;

namespace {
constexpr int32_t kPlayerAid = 2000001;
} // namespace

class GamePlayerTest : public GameBalloonTest {
protected:
    GamePlayerTest() {
        g_session.m_aid = kPlayerAid;
        mode->World()->CreatePlayer();
        player = mode->World()->m_player;
        player->m_id = uint32_t(kPlayerAid);
    }
    CPlayer* player = nullptr;
};

TEST_F(GamePlayerTest, ThePointerEffectPulsesOnThePlayersOwnStatusChanges) {
    actorNeighbours.effectOption = true;
    auto* pointer = static_cast<CQvnEffect*>(std::exchange(player->m_cursorEffect, nullptr));
    ASSERT_NE(pointer, nullptr) << "the user's character launches its pointer effect";
    mode->PulsePlayerEffect(kPlayerAid);  // no pointer effect: nothing to tell
    player->m_cursorEffect = pointer;
    // A pulse gives the effect the value 1.
    const auto pulsed = [&] { return std::exchange(pointer->m_level, 0) == 1; };

    mode->PulsePlayerEffect(kPlayerAid + 1);
    EXPECT_FALSE(pulsed());
    mode->PulsePlayerEffect(kPlayerAid);
    EXPECT_TRUE(pulsed());
    names.playerEffectMode = 2;  // the window manager relaunches it itself
    mode->PulsePlayerEffect(kPlayerAid);
    EXPECT_FALSE(pulsed());
}

TEST_F(GamePlayerTest, HitPointChangesReachTheGaugeAndThePartyWindow) {
    windows.windowMsgs.clear();
    mode->RefreshPlayerGauges();  // no gauge: the party window alone
    EXPECT_EQ(windows.windowMsgs, (std::vector<std::pair<int, int>>{{34, 6}}));

    UITransBalloonText* gauge = names.MakeTransBalloon(60, 9);
    gauge->m_isDirty = 0;
    mode->m_playerGauge = gauge;
    mode->RefreshPlayerGauges();
    EXPECT_EQ(gauge->m_isDirty, 1);
    EXPECT_EQ(windows.windowMsgs.size(), 2u);
    mode->m_playerGauge = nullptr;
}

// k = H x 12 / 480 pixels, scaled by the player's screen scale, under the
// feet; over them while the view is upside down.
TEST_F(GamePlayerTest, TheGaugeFollowsThePlayerOnEveryPass) {
    UITransBalloonText* gauge = names.MakeTransBalloon(60, 9);
    mode->m_playerGauge = gauge;
    player->m_screenX = 400;
    player->m_screenY = 300;
    player->m_screenScale = 1.5f;
    struct Row {
        int height;
        bool upsideDown;
        int x, y;
    };
    const Row rows[] = {{600, false, 370, 322}, {600, true, 370, 278}, {480, false, 370, 318}, {100, false, 370, 303}};
    for (const Row& row : rows) {
        names.height = row.height;
        g_distortionCycles = row.upsideDown ? 1 : 0;
        g_distortionMode = 2;
        mode->UpdateBalloons();
        EXPECT_EQ(gauge->m_x, row.x) << row.height;
        EXPECT_EQ(gauge->m_y, row.y) << row.height << row.upsideDown;
    }
    g_distortionCycles = 0;
    g_distortionMode = 0;
    mode->m_playerGauge = nullptr;
}

// The ray aims 23 lines (of 480) over the player's feet and reaches the
// camera's distance plus the player's height less 16.
TEST_F(GamePlayerTest, TheSeeThroughRayAimsAboveThePlayersFeet) {
    player->m_screenX = 400;
    player->m_screenY = 300;
    player->m_position[1] = -4.0f;
    mode->View()->m_distance = 250.0f;
    mode->UpdateSeeThrough();  // no renderer: nothing more
    names.pickRay = std::make_unique<C3dRay>();
    names.pickRay->direction = {0, 0, 1};
    mode->UpdateSeeThrough();
    ASSERT_EQ(names.pickPoints.size(), 2u);
    EXPECT_EQ(names.pickPoints[1], (std::pair<float, float>{400.0f, 271.0f}));  // 300 - 23 x 1.25

    mode->World()->m_player = nullptr;  // no player: no ray
    mode->UpdateSeeThrough();
    mode->World()->m_player = player;
    EXPECT_EQ(names.pickPoints.size(), 2u);
}

TEST_F(GamePlayerTest, NameBalloonsAreMadeOnceIntoTheirSlot) {
    UINameBalloonText* slot = nullptr;
    mode->CreateNameBalloon(slot);
    ASSERT_NE(slot, nullptr);
    UINameBalloonText* first = slot;
    mode->CreateNameBalloon(slot);
    EXPECT_EQ(slot, first);
    EXPECT_EQ(names.made, std::vector<UIWindow*>{first});
    EXPECT_EQ(first->m_w, 8);
}

// A fading model 140 to 160 units along the ray shows through while the
// ray reaches it: the camera's distance plus the player's height less 16.
TEST_F(GamePlayerTest, ModelsWithinTheRaysReachShowThrough) {
    CWorldQuadNode& root = mode->World()->m_quadRoot;
    root.Destroy();
    root.m_min = {-100, 0, -100};
    root.m_max = {100, 0, 100};
    root.Subdivide(0);
    C3dObject model;
    model.m_root = std::make_unique<C3dNode>(&model);
    model.m_obbCenter = {0, 0, 50};
    model.m_obbHalf = {10, 10, 10};
    model.m_obbAxes[0] = {1, 0, 0};
    model.m_obbAxes[1] = {0, 1, 0};
    model.m_obbAxes[2] = {0, 0, 1};
    root.InsertModel(&model, 0);
    names.pickRay = std::make_unique<C3dRay>();
    // Slightly askew: a ray parallel to the leaves' sides passes few of them.
    C3dVector direction{0.05f, 0.05f, 1.0f};
    direction.Normalize();
    *names.pickRay = C3dRay{{-3, 0, -100}, direction, 0};

    struct Row {
        float distance, playerHeight;
        int32_t mayFade;
        bool shows;
    };
    const Row rows[] = {{250, 0, 1, true}, {150, -4, 1, false}, {170, -4, 1, true}, {250, 0, 0, false}};
    for (const Row& row : rows) {
        model.m_root->m_seeThrough = 0;
        model.m_mayFade = row.mayFade;
        mode->View()->m_distance = row.distance;
        player->m_position[1] = row.playerHeight;
        mode->UpdateSeeThrough();
        EXPECT_EQ(model.m_root->m_seeThrough != 0, row.shows) << row.distance << " " << row.mayFade;
    }
    root.Destroy();
}
