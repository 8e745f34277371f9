// Projectiles and ground markers: an arrow's flight time and path to a
// place or an actor (also one that leaves), the bullet sprites by shooter,
// a target sprite's delay and single play, and the ground marker's area,
// lifetime, turning and texture coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/projectiles.h"
#include "fake_skill_unit_neighbours.h"
#include "recording_actor_game_mode.h"
#include "shell/math/math3d.h"

namespace {

// Steps projectiles and ground markers by hand against a fake clock and checks when they land,
// show, turn and leave. A test launches an object with SendMsg, then moves the clock 24 ms a frame
// and calls OnProcess until it answers false. Target positions come from the fake neighbours' map,
// so editing that map between launch and step moves or removes a target. Sprite names are checked
// through static functions that need no object.
const std::string kMob = "\xb8\xf3\xbd\xba\xc5\xcd\\";  // 몬스터

// The fakes are built anew for each test, but the clock runs on through the cases of one test, so
// expected frames count from each launch.
class ProjectileTest : public ::testing::Test {
protected:
    // Frames of 24 ms until the object leaves (at most `limit`).
    static int FramesUntilRemoved(CGameObject& object, FakeActorNeighbours& res, int limit = 100)
    {
        // The clock moves before the step, so frame 1 is processed 24 ms after the launch.
        for (int frame = 1; frame <= limit; ++frame) {
            res.now += 24;
            if (!object.OnProcess()) return frame;
        }
        // No expected count is negative, so an object that outlives the limit fails the comparison
        // instead of hanging the test.
        return -1;
    }
    FakeActorNeighbours m_res;
    FakeGameActorNeighbours m_session;
    // Installs itself as the game mode when built and uninstalls when destroyed, which covers the
    // whole test body.
    RecordingActorGameMode m_mode;
};

// The flight takes distance / 5 frames but at most 8: 20 units take 4 frames, while 400 units take
// 8 at 50 units a frame. Delay frames come on top, so 3 + 8 lands on frame 11 and leaves on frame
// 12.
TEST_F(ProjectileTest, AnArrowNeedsEightFramesOrFlies5UnitsAFrame)
{
    struct Case {
        const char* what;
        float distance, delay;
        int removedOnFrame;
    };
    const Case cases[] = {
        {"short flight", 20, 0, 5},
        {"just at the threshold", 40, 0, 9},
        {"long flight", 400, 0, 9},
        {"delayed long flight", 400, 3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArrowEffect arrow;
        const float from[3] = {0, 10, 0}, to[3] = {c.distance, 10, 0};
        // Both points and the delay travel as addresses cast to intptr_t, so they must be alive
        // during the call. The delay is a float counted in frames.
        arrow.SendMsg(nullptr, CArrowEffect::kMsgToPos, reinterpret_cast<intptr_t>(from),
                      reinterpret_cast<intptr_t>(to), reinterpret_cast<intptr_t>(&c.delay));
        EXPECT_EQ(arrow.m_visible, 0);
        // Lands on the frame d = flight, leaves on the next.
        EXPECT_EQ(FramesUntilRemoved(arrow, m_res), c.removedOnFrame);
        // The leaving step still moves the arrow, so it ends one step beyond the target: 20 * 5 /
        // 4 = 25 for the short flight, 400 * 9 / 8 = 450 for the delayed one.
        EXPECT_NEAR(arrow.m_position[0], c.distance * float(c.removedOnFrame - c.delay) /
                                             float(c.removedOnFrame - 1 - c.delay), 1e-3);
        EXPECT_FLOAT_EQ(arrow.m_position[1], 0);
    }
}

// The launch distance of 80 would need 16 frames at 5 units each, so the limit of 8 applies. A
// moved target changes the landing point but not the frame count; a lost one leaves the arrow
// heading for its last known position.
TEST_F(ProjectileTest, AnArrowFollowsItsTargetUntilItLeaves)
{
    constexpr int32_t kTarget = 110050;
    struct Case {
        const char* what;
        bool stays;
        float landX;
    };
    // The target stood at x 80 at the launch and moved to x 160.
    const Case cases[] = {{"the target moved", true, 160}, {"the target left", false, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, since the case before leaves the target at x 160.
        m_res.actorPositions[kTarget] = {80, 0, 0};
        CArrowEffect arrow;
        const float from[3] = {0, 0, 0};
        arrow.SendMsg(nullptr, CArrowEffect::kMsgToActor, reinterpret_cast<intptr_t>(from), kTarget, 0, 1016);
        EXPECT_EQ(arrow.m_targetId, kTarget);
        if (c.stays)
            m_res.actorPositions[kTarget] = {160, 0, 0};
        else
            m_res.actorPositions.erase(kTarget);
        // Eight steps reach the landing frame; a ninth would remove the arrow.
        for (int frame = 1; frame <= 8; ++frame) {
            m_res.now += 24;
            ASSERT_TRUE(arrow.OnProcess());
        }
        EXPECT_FLOAT_EQ(arrow.m_position[0], c.landX);
        EXPECT_FLOAT_EQ(arrow.m_position[1], -10);
        EXPECT_EQ(arrow.m_frameCount, 8);
    }
}

TEST_F(ProjectileTest, AnArrowWithNowhereToGoLeavesAtOnce)
{
    CArrowEffect arrow;
    const float at[3] = {5, 0, 5};
    // Start and end coincide, so the flight has no length, and dividing by its frame count would
    // turn the position into NaN.
    arrow.SendMsg(nullptr, CArrowEffect::kMsgToPos, reinterpret_cast<intptr_t>(at), reinterpret_cast<intptr_t>(at));
    EXPECT_EQ(FramesUntilRemoved(arrow, m_res), 1);
    EXPECT_TRUE(std::isfinite(arrow.m_position[0]));
}

// The two choices are independent: 1410 changes only the arrow, 1709 only the ground attack, and 0
// takes both defaults.
TEST_F(ProjectileTest, SpritesByShooter)
{
    struct Case {
        int job;
        const char* arrow;
        const char* groundAttack;
    };
    const Case cases[] = {
        {1410, "PEACH_TREE_BULLET", "mandragora_atk"}, {1531, "GINSENG_BULLET", "mandragora_atk"},
        {1667, "CANON_BULLET_3", "mandragora_atk"},    {2475, "MG_CORRUPTION_ROOT_BULLET", "mandragora_atk"},
        {1068, "skel_archer_arrow", "hydra_atk"},       {1709, "skel_archer_arrow", "sor_odium_ef"},
        {1959, "skel_archer_arrow", "KORSAVELM_BULLET"}, {1962, "skel_archer_arrow", "mandragora_atk"},
        {0, "skel_archer_arrow", "mandragora_atk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        EXPECT_EQ(CArrowEffect::BulletSpriteName(c.job), kMob + c.arrow + ".spr");
        EXPECT_EQ(CMandraAttackEffect::SpriteName(c.job), kMob + c.groundAttack + ".spr");
    }
}

TEST_F(ProjectileTest, ATargetSpriteWaitsItsDelayThenPlaysOnce)
{
    constexpr int32_t kTarget = 110060;
    m_res.AddAct(kMob + "mandragora_atk.act", MakeActData(1, 4, 2.0f));
    struct Case {
        const char* what;
        bool targetThere;
        float delay;
        int lastShownFrame;  // 0: never shown
    };
    // 4 motions of 2 frames after a delay of 10 frames (240 ms).
    const Case cases[] = {{"delayed", true, 10, 17}, {"at once", true, 0, 7}, {"no target", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.targetThere) m_res.actorPositions[kTarget] = {30, 0, 40};
        else m_res.actorPositions.erase(kTarget);
        CMandraAttackEffect sprite;
        sprite.SendMsg(nullptr, CMandraAttackEffect::kMsgLaunch, kTarget, reinterpret_cast<intptr_t>(&c.delay), 1002);
        int frame = 0, lastShown = 0;
        std::vector<int> motions;
        // The step comes before the clock moves, so frame 0 is the launch moment and a delay of 10
        // shows frames 10 to 17. The cap of 40 stops a sprite that never leaves.
        while (frame < 40) {
            const bool kept = sprite.OnProcess();
            if (!kept) break;
            if (sprite.m_visible) {
                lastShown = frame;
                motions.push_back(sprite.m_motion);
            }
            EXPECT_EQ(sprite.m_visible != 0, float(frame) >= c.delay) << frame;
            ++frame;
            m_res.now += 24;
        }
        EXPECT_EQ(lastShown, c.lastShownFrame);
        if (c.targetThere) {
            // Exactly eight entries also show that the motions do not start over.
            EXPECT_EQ(motions, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
            EXPECT_EQ(sprite.m_position[2], 40);
        } else {
            // A lastShown of 0 could also mean shown on frame 0, so the empty list is what proves
            // the sprite never appeared.
            EXPECT_TRUE(motions.empty());
        }
    }
}

TEST_F(ProjectileTest, GroundMarkerAreaByTheSkill)
{
    struct Case {
        int skillId, size;
    };
    const Case cases[] = {{11, 5}, {2261, 5}, {17, 7}, {5013, 9}, {5004, 11}, {85, 13}, {2213, 20}, {1, 2}, {-5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillId);
        CGroundScope scope;
        scope.SendMsg(nullptr, CGroundScope::kMsgSkill, c.skillId);
        EXPECT_EQ(scope.m_size, c.size);
        // Larger markers turn more slowly: 0.25 a draw at size 2, 0.025 at size 20.
        EXPECT_FLOAT_EQ(scope.m_angleStep, 0.5f / float(c.size));
    }
}

TEST_F(ProjectileTest, AGroundMarkerOutsideTheTableCoversTwoByTwoCellsAndTurns)
{
    FakeSkillUnitNeighbours ground;
    CGroundScope scope;
    scope.SendMsg(nullptr, CGroundScope::kMsgCell, 50, 60);
    scope.SendMsg(nullptr, CGroundScope::kMsgOwner, 7);
    scope.SendMsg(nullptr, CGroundScope::kMsgEndTime, m_res.now + 100);
    scope.SendMsg(nullptr, CGroundScope::kMsgSkill, 9999);
    scope.Render(C3dMatrix{});
    ASSERT_EQ(ground.decals.size(), 4u);
    const std::pair<int, int> cells[] = {{49, 59}, {50, 59}, {49, 60}, {50, 60}};
    // The area starts size / 2 cells before the centre, so centre (50, 60) with size 2 begins at
    // (49, 59); x runs fastest.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ground.decals[i].cx, cells[i].first);
        EXPECT_EQ(ground.decals[i].cz, cells[i].second);
    }
    // At angle 0 the first cell holds the texture's first quarter.
    const float first[4][2] = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(ground.decals[0].uv[k][0], first[k][0]);
        EXPECT_FLOAT_EQ(ground.decals[0].uv[k][1], first[k][1]);
    }
    EXPECT_FLOAT_EQ(scope.m_angle, 0.25f);  // turned once for the frame
    // The alpha swings around 128 with the angle; here 40 * sin(0.25) is about 9.9, cut to 9,
    // which gives 137.
    EXPECT_EQ(scope.MarkAlpha(), 128 + int(40 * std::sin(0.25f)));
    // A quarter turn maps the first cell's low corner to the texture's
    // (1, 0) corner: the texture turns with the marker.
    scope.m_angle = float(M_PI / 2);
    float uv[4][2];
    scope.CellCorners(0, 0, uv);
    // Turning about the texture's centre (0.5, 0.5) takes the offset (-0.5, -0.5) to (-0.5, 0.5),
    // hence u 0 and v 1.
    EXPECT_NEAR(uv[0][0], 0, 1e-6);
    EXPECT_NEAR(uv[0][1], 1, 1e-6);

    EXPECT_TRUE(scope.OnProcess());
    // The end time itself still counts as alive; the marker leaves 1 ms later.
    m_res.now += 100;
    EXPECT_TRUE(scope.OnProcess());
    m_res.now += 1;
    EXPECT_FALSE(scope.OnProcess());
}

} // namespace
