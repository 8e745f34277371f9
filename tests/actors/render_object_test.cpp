// Game and render objects: facing directions seen from the camera, colour
// channels and the colour lock, action delays, resources held with exactly
// one lock, and the step of an object that does not override it.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/render_object.h"
#include "shell/math/math3d.h"
#include "data/tables/champion_monster_mgr.h"
#include "data/tables/sprite_data_info_mgr.h"
#include "render/renderer.h"
#include "fake_actor_neighbours.h"

namespace {

// Checks render objects one rule at a time: a test sets up the fake neighbours (camera, clock,
// replay state, action files, positions), calls a method and reads the object's public fields. The
// neighbours must be set before the call that reads them, and some are read as early as
// construction, such as the clock. The last test needs no object and covers two free functions
// that consult table singletons, which it creates and destroys itself.
class RenderObjectTest : public ::testing::Test {
protected:
    FakeActorNeighbours m_neighbours;
};

// The angle is negated, turned by the camera, wrapped into 0 to 360 and cut into sectors of 45
// degrees. Angle 1 becomes 359 and falls in sector 7; camera 90 with angle 0 gives 270, sector 6.
TEST_F(RenderObjectTest, DirectionsFromTheCameraAngle)
{
    CRenderObject object;
    struct Case {
        float camera, angle;
        int direction;
    };
    const Case cases[] = {{0, -45, 1}, {0, 1, 7}, {0, -720, 0}, {0, 0, 0}, {90, 0, 6}, {0, 180, 4}};
    for (const Case& c : cases) {
        m_neighbours.camera = c.camera;
        EXPECT_EQ(object.GetDirection(c.angle), c.direction) << c.camera << " " << c.angle;
    }
    m_neighbours.hasGameMode = false;
    // Without a game mode the answer is 0, although -45 with the camera at 0 gave 1 above.
    EXPECT_EQ(object.GetDirection(-45), 0);
}

TEST_F(RenderObjectTest, CentredDirections)
{
    // a = -angle with the camera at 0.
    struct Case {
        float a;
        int plain, centred;
    };
    // Centring shifts the sectors by half their width: 22.5 + 22.5 = 45 is already sector 1, and
    // 337.5 + 22.5 = 360 wraps to 0. The plain form just cuts at multiples of 45. Values on both
    // sides of a border pin down where it lies.
    const Case cases[] = {{22.4f, 0, 0}, {22.5f, 0, 1}, {67.5f, 1, 2}, {337.4f, 7, 7}, {337.5f, 7, 0}, {359.9f, 7, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetDirectionCentred(-c.a, false), c.plain) << c.a;
        EXPECT_EQ(GetDirectionCentred(-c.a, true), c.centred) << c.a;
    }
}

TEST_F(RenderObjectTest, ColourChannelsAndLock)
{
    CRenderObject object;
    EXPECT_EQ(object.m_color, 0xFFFFFFFFu);
    // The arguments run alpha, red, green, blue, and -1 leaves a channel as it is.
    object.SetColor(-1, 0x12, -1, -1);
    EXPECT_EQ(object.m_color, 0xFF12FFFFu);
    // Sums are held to 0..255 per channel, so a large negative step stops at 0 and does not borrow
    // from a neighbouring channel.
    object.AddColor(-300, 0, 0, 0);
    EXPECT_EQ(object.GetAlpha(), 0);
    object.AddColor(10, 300, -5, 0);
    // Alpha 0 + 10 is 0x0A, red 0x12 + 300 stops at 0xFF, green 0xFF - 5 is 0xFA, and blue is
    // unchanged.
    EXPECT_EQ(object.m_color, 0x0AFFFAFFu);

    object.m_colorLocked = 1;
    object.AddColor(100, -100, -100, -100);
    EXPECT_EQ(object.m_color, 0x0AFFFAFFu);
    // The lock holds off AddColor only; SetColor still replaces the colour.
    object.SetColor(1, 2, 3, 4);
    EXPECT_EQ(object.m_color, 0x01020304u);
}

TEST_F(RenderObjectTest, SetActionTakesTheActionDelay)
{
    sprites::ActData data = MakeActData(3, 2);
    // One delay per action, chosen to cover the three cases: zero, below one tick, and an ordinary
    // value.
    data.intervals = {0.0f, 0.5f, 6.0f};
    m_neighbours.AddAct("NPC\\villager.act", data);
    CRenderObject object;
    ASSERT_NE(object.GetActRes(), nullptr);

    object.SetAction(2, 0, 1);
    EXPECT_FLOAT_EQ(object.m_motionDelay, 6.0f);
    object.SetAction(0, 0, 0);  // delay 0 keeps the previous one
    EXPECT_FLOAT_EQ(object.m_motionDelay, 6.0f);
    object.SetAction(1, 0, 0);  // below one tick becomes one
    EXPECT_FLOAT_EQ(object.m_motionDelay, 1.0f);

    // The speed factor serves a single SetAction: the delay becomes 6 * 2 = 12, and the factor
    // then returns to 1.
    object.m_nextSpeedFactor = 2.0f;
    // These fields are given stale values first, so the checks below show that a new action
    // restarts the motion, drops the hold and ends a motion range.
    object.m_motion = 5;
    object.m_holdMotion = 1;
    object.m_motionSeq.rangeOn = 1;
    object.SetAction(2, 0, 1);
    EXPECT_FLOAT_EQ(object.m_motionDelay, 12.0f);
    EXPECT_FLOAT_EQ(object.m_nextSpeedFactor, 1.0f);
    EXPECT_EQ(object.m_baseAction, 2);
    EXPECT_EQ(object.m_motion, 0);
    EXPECT_EQ(object.m_holdMotion, 0);
    EXPECT_EQ(object.m_motionSeq.rangeOn, 0);
    EXPECT_EQ(object.m_playMode, 1);

    // A replay at half speed doubles the delay.
    m_neighbours.replaying = true;
    m_neighbours.replayFactor = 2.0f;
    object.SetAction(2, 0, 0);
    EXPECT_FLOAT_EQ(object.m_motionDelay, 24.0f);
}

// Each change of action file must release the old resource as it takes the new one. A missed
// release shows as a count left at 1, a double release as a count below 0.
TEST_F(RenderObjectTest, ResourcesHeldWithExactlyOneLock)
{
    CActRes* first = m_neighbours.AddAct("NPC\\villager.act", MakeActData(1, 1));
    CActRes* second = m_neighbours.AddAct("other.act", MakeActData(1, 1));
    {
        CRenderObject object;
        EXPECT_EQ(object.GetActRes(), first);
        EXPECT_EQ(first->m_lockCount.load(), 1);
        object.SetActName("other.act");
        EXPECT_EQ(first->m_lockCount.load(), 0);
        EXPECT_EQ(second->m_lockCount.load(), 1);
        // A name that cannot be loaded still releases the old resource and leaves the object with
        // neither resource nor name.
        object.SetActName("missing.act");
        EXPECT_EQ(object.GetActRes(), nullptr);
        EXPECT_EQ(object.GetActName(), nullptr);
        EXPECT_EQ(second->m_lockCount.load(), 0);
        // Takes the lock again, so that the check after the block tests the release by the
        // destructor.
        object.SetActName("other.act");
        EXPECT_EQ(object.GetSprRes(), nullptr);  // no default sprite file
    }
    EXPECT_EQ(second->m_lockCount.load(), 0);
    // The sprite was asked for under its default name although none was registered, which is why
    // GetSprRes answered null.
    EXPECT_EQ(m_neighbours.requested.front(), "NPC\\villager.spr");
}

TEST_F(RenderObjectTest, ConstructionGivesDefinedValues)
{
    // Set before the object is built, because construction copies the clock into both time fields.
    m_neighbours.now = 4242;
    CRenderObject object;
    EXPECT_EQ(object.m_createTime, 4242u);
    EXPECT_EQ(object.m_motionStartTime, 4242u);
    EXPECT_EQ(object.m_overrideColor, 0xFFFF0000u);
    EXPECT_EQ(object.m_visible, 1);
    EXPECT_EQ(object.m_drawn, 1);
    EXPECT_EQ(object.m_motionSeq.framesPerStep, 10);
    EXPECT_EQ(object.m_id, 0u);
}

TEST_F(RenderObjectTest, AnObjectWithoutItsOwnStepEnds)
{
    m_neighbours.world.push_back(new CRenderObject);
    m_neighbours.world.push_back(new CGameObject);
    // One step must remove exactly one of the two, so the two classes' default steps answer
    // differently.
    m_neighbours.StepWorld();
    EXPECT_EQ(m_neighbours.world.size(), 1u);
}

TEST_F(RenderObjectTest, AnglesAndDistances)
{
    CRenderObject object;
    object.m_position[0] = 1;
    object.m_position[2] = 1;
    // Only x and z count here: offsets 3 and 4 give 5. With the height offset of 12 added, the
    // next check gives 13.
    EXPECT_FLOAT_EQ(object.DistanceTo(4, 5), 5.0f);
    EXPECT_FLOAT_EQ(object.Distance3d(4, 12, 5), 13.0f);
    // Angle 0 points towards negative z and 90 towards positive x. Results stay within a full
    // turn, so negative x gives 270 and not -90.
    EXPECT_NEAR(AngleToPoint(0, 0, 0, -10), 0.0f, 1e-4);
    EXPECT_NEAR(AngleToPoint(0, 0, 10, 0), 90.0f, 1e-3);
    EXPECT_NEAR(AngleToPoint(0, 0, -10, 0), 270.0f, 1e-3);
    object.FaceToward(1, 11);
    EXPECT_NEAR(object.m_rotation, 180.0f, 1e-3);
    object.SetScreenPos(10.9f, -3.7f);
    EXPECT_EQ(object.m_screenX, 10);
    // Fractions are cut towards zero; rounding down would give -4.
    EXPECT_EQ(object.m_screenY, -3);
}

// --- Targets and the screen position ---
TEST_F(RenderObjectTest, TargetIsThePlayerAnActorOrTheMirrorPoint)
{
    CRenderObject object;
    object.m_position[0] = 10;
    object.m_position[1] = -2;
    object.m_position[2] = 4;
    m_neighbours.player[0] = 16;
    m_neighbours.player[1] = 0;
    m_neighbours.player[2] = -6;
    m_neighbours.actorPositions[77] = {1, 2, 3};
    struct Case {
        int32_t id;
        bool found;
        float x, y, z;
    };
    const Case cases[] = {
        {m_neighbours.playerId, true, 16, 0, -6},  // the user's own character
        {77, true, 1, 2, 3},                       // a world actor
        {78, false, 4, -4, 14},                    // none: 2 x own - player
    };
    for (const Case& c : cases) {
        // Filled with -1 so that a coordinate left unwritten shows. The position is written even
        // when the answer is false: for id 78, x is 2 * 10 - 16 = 4.
        float at[3] = {-1, -1, -1};
        EXPECT_EQ(object.GetTargetPosOrMirror(c.id, at), c.found) << c.id;
        EXPECT_FLOAT_EQ(at[0], c.x) << c.id;
        EXPECT_FLOAT_EQ(at[1], c.y) << c.id;
        EXPECT_FLOAT_EQ(at[2], c.z) << c.id;
    }
}

TEST_F(RenderObjectTest, ScreenPositionIsTheProjectedFootPoint)
{
    CRenderObject object;
    object.m_position[0] = 3;
    object.m_position[2] = 5;
    // A marker value: it must survive the call without a renderer and be replaced once there is
    // one.
    object.m_screenX = object.m_screenY = 7;
    C3dMatrix view;
    view.MakeLookAt({0, -50, -60}, {0, 0, 0}, {0, -1, 0});
    object.UpdateScreenPos(view);  // no renderer: nothing changes
    EXPECT_EQ(object.m_screenX, 7);

    CRenderer renderer;
    renderer.SetSize(640, 480);
    // The global points at a local object, so it must be cleared before the test returns. Only
    // EXPECT checks stand in between; a failing ASSERT would return early and leave it dangling.
    g_renderer = &renderer;
    float x = 0, y = 0, rhw = 0;
    renderer.ProjectPoint({3, 0, 5}, view, &x, &y, &rhw);
    object.UpdateScreenPos(view);
    EXPECT_EQ(object.m_screenX, int(x));
    EXPECT_EQ(object.m_screenY, int(y));
    EXPECT_NE(object.m_screenX, 7);

    // A point on the camera's own plane projects to infinity: the screen
    // position stays within the integer range.
    object.m_position[0] = 10;
    // Seen from the eye at (0, -50, -60) this point is offset by (10, 0, 0), at right angles to
    // the view direction, so its depth is 0. Converting an infinite float to int is undefined in
    // C++, so the value has to be limited first.
    object.m_position[1] = -50;
    object.m_position[2] = -60;
    object.UpdateScreenPos(view);
    EXPECT_TRUE(object.m_screenX == INT32_MAX || object.m_screenX == INT32_MIN || object.m_screenX == 0);
    g_renderer = nullptr;
}
// --- end of targets and the screen position ---

// The actors' use of the tables: once-played motion counts and the
// champion scale.
TEST(ActorTableRules, MotionCountAndChampionScale)
{
    // Must run before the table is created, as it checks that the caller's own count of 7 comes
    // back without one.
    EXPECT_EQ(OnceMotionCount("x.act", 0, 7), 7);  // no table yet
    ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
    CSpriteDataInfoMgr::GetInstance()->Init();
    EXPECT_EQ(OnceMotionCount("tovasen_\xb3\xb2.act", 8, 7), 8);
    // An action without an entry falls back to the given count, even for a listed file.
    EXPECT_EQ(OnceMotionCount("tovasen_\xb3\xb2.act", 200, 7), 7);
    CSpriteDataInfoMgr::DestroyInstance();

    ASSERT_TRUE(CChampionMonsterMgr::CreateInstance());
    CChampionMonsterMgr::GetInstance()->SetData(1002, 2.0f, -1);
    // The champion factor multiplies the given scale, 2.0 * 0.75 = 1.5, while the unlisted 1003
    // keeps its 0.75.
    EXPECT_FLOAT_EQ(ChampionDrawScale(1002, 0.75f), 1.5f);
    EXPECT_FLOAT_EQ(ChampionDrawScale(1003, 0.75f), 0.75f);
    // Singletons outlive a test, so both are destroyed here to keep their entries out of later
    // tests in the same process.
    CChampionMonsterMgr::DestroyInstance();
}

}  // namespace
