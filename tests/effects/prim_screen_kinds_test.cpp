// The screen-space kinds over the recording renderer: the status icon's
// seconds and clocks, the absolute position, the diamond's corners, the
// ring's segments and gap, the wedge turning back and the colour channels.
#include <gtest/gtest.h>

#include "prim_kind_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

// One id shared by the icon's layer, the status list and the timer list, so that the lookups
// match.
constexpr int kStatus = 46;

// Tests of movement and counting go through Step, which works out the position from the offset
// and, without flag 4, the anchor. Tests of a drawn shape write m_pos by hand and call Draw with
// no step between, so the chosen centre stays in place.
class ScreenKindTest : public PrimKindTest {
protected:
    // Builds a screen sprite that acts as a status icon: flag 4 pins it at (300, 150), and the
    // first layer, active as 'b', carries the status id in its m_angle. A step then leaves the
    // seconds in that layer's m_count.
    CEffectPrim* StatusIcon()
    {
        CEffectPrim* icon = Launch(prim_kind::kScreenSprite);
        icon->m_flags = 4;
        icon->m_ownerOffset = {300, 150, 0};
        icon->m_width = icon->m_height = 16;
        icon->m_layer[0].m_active = 'b';
        icon->m_layer[0].m_angle = kStatus;
        return icon;
    }
};

TEST_F(ScreenKindTest, StatusIconCountsTheSecondsLeftAndPutsTheClocksOnIt)
{
    struct Case {
        const char* what;
        // In milliseconds, as are the clock and the play time; 0 and 999999 both stand for no end.
        uint32_t end;
        bool replay;
        // Counts only while replay is set; the other cases run on clock.now.
        int32_t playTime;
        bool timer, hidden;
        int count;
        // How many clocks drawing the icon must queue: one needs a running end, a timer for the id
        // and clocks that are not hidden.
        size_t clocks;
    };
    const Case cases[] = {
        {"no end: 999 and no clock", 999999, false, 0, true, false, 999, 0},
        {"end 0: no end either", 0, false, 0, true, false, 999, 0},
        {"seconds left by the system clock", 95'400, false, 0, true, false, 95 - 12, 1},
        {"no timer for the id: no clock", 95'400, false, 0, false, false, 95 - 12, 0},
        {"the own character hides the clocks", 95'400, false, 0, true, true, 95 - 12, 0},
        {"ended: 999, no clock", 12'000, false, 0, true, false, 999, 0},
        {"during a replay by its play time", 95'400, true, 60'000, true, false, 35, 1},
        {"a replay past the end: none left", 95'400, true, 99'000, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both times are cut to whole seconds before subtracting: 95'400 and 12'900 give 95 - 12 =
        // 83, where cutting the difference of 82'500 would give 82.
        clock.now = 12'900;
        clock.replay = c.replay;
        clock.playTime = c.playTime;
        // Starts from an empty state, so clocks queued by the previous case are not counted again.
        statusGame = {};
        // The first entry with the right id decides. Id 7 must be skipped, and the later duplicate
        // ending at 1 must be ignored, or the count would be 999.
        statusGame.statuses = {{7, 50'000, {}}, {kStatus, c.end, {}}, {kStatus, 1, {}}};
        if (c.timer) statusGame.timers = {kStatus};
        statusGame.hidden = c.hidden;
        CEffectPrim* icon = StatusIcon();
        // Set off zero so that the check after drawing shows it was put back to 0.
        icon->m_curMotion = 1;
        ASSERT_TRUE(Step(icon));
        EXPECT_EQ(icon->m_layer[0].m_count, c.count);
        ASSERT_EQ(Draw(icon).size(), 2u);  // the icon itself, always
        EXPECT_EQ(icon->m_curMotion, 0);
        ASSERT_EQ(statusGame.queued.size(), c.clocks);
        EXPECT_TRUE(statusGame.collected.empty());
        if (c.clocks) {
            EXPECT_EQ(statusGame.queued[0].x, 300);
            EXPECT_EQ(statusGame.queued[0].y, 150);
        }
    }
}

TEST_F(ScreenKindTest, StatusIconStepsInFramesWithoutTicks)
{
    CEffectPrim* icon = StatusIcon();
    // With the tick count held at 0, the age still grows by one a step.
    scope.game.ticks = 0;
    ASSERT_TRUE(Step(icon, 3));
    EXPECT_EQ(icon->m_age, 3);
}

TEST_F(ScreenKindTest, AbsolutePositionIgnoresTheOwner)
{
    CEffectPrim* sprite = Launch(prim_kind::kScreenDiamond);
    sprite->m_flags = 4;
    sprite->m_ownerOffset = {40, 70, 0};
    // An anchor far from the offset makes any use of it show: x would be 540 instead of 40.
    effect->m_screenAnchor[0] = 500;
    effect->m_screenAnchor[1] = 400;
    ASSERT_TRUE(Step(sprite));
    EXPECT_FLOAT_EQ(sprite->m_pos.x, 40);
    EXPECT_FLOAT_EQ(sprite->m_pos.y, 70);
    // Without the flag it sits on the anchor plus the offset.
    CEffectPrim* follower = Launch(prim_kind::kScreenDiamond);
    follower->m_ownerOffset = {40, 70, 0};
    ASSERT_TRUE(Step(follower));
    EXPECT_FLOAT_EQ(follower->m_pos.x, 540);
    EXPECT_FLOAT_EQ(follower->m_pos.y, 470);
}

TEST_F(ScreenKindTest, DiamondCornersAndItsWhiteTip)
{
    CEffectPrim* diamond = Launch(prim_kind::kScreenDiamond);
    diamond->m_pos = {100, 100, 0};
    // Half of each size gives the reach: 40 puts the side points 20 from the centre, 60 puts the
    // tips 30 from it.
    diamond->m_width = 40;
    diamond->m_height = 60;
    diamond->m_color = 0x80102030u;
    const auto& queued = Draw(diamond);
    ASSERT_EQ(queued.size(), 2u);
    const D3DTLVERTEX* left = queued[0].copy.vertices;
    const D3DTLVERTEX* right = queued[1].copy.vertices;
    EXPECT_NEAR(left[0].x, 80, 1e-3);  // side point (-20, -5)
    EXPECT_NEAR(left[0].y, 95, 1e-3);
    EXPECT_NEAR(right[0].x, 120, 1e-3);  // side point (20, 5)
    EXPECT_NEAR(right[0].y, 105, 1e-3);
    EXPECT_NEAR(left[1].y, 130, 1e-3);  // tips (0, 30) and (0, -30)
    EXPECT_NEAR(left[2].y, 70, 1e-3);
    // The tip is white with full alpha whatever m_color holds; the side point keeps m_color, alpha
    // included.
    EXPECT_EQ(left[1].diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(left[0].diffuse, 0x80102030u);
    EXPECT_FLOAT_EQ(left[0].z, 0.000001f);
    EXPECT_FLOAT_EQ(left[0].rhw, 0.999999f);
    EXPECT_EQ(queued[0].flags, 1u);
}

TEST_F(ScreenKindTest, RingSegmentsByTheSpreadWithAGapWhereTheyDoNotDivide)
{
    struct Case {
        float spread;
        size_t triangles;
        int lastStart;  // the start angle of the last segment
    };
    // Only whole segments are drawn, two triangles each: 360 / 50 gives 7, the last from 300 to
    // 350, with a gap up to 360. A spread of 0 or less steps by one degree and stops at 255
    // segments, which is 510 triangles. A spread of 400 leaves no whole segment.
    const Case cases[] = {{36, 20, 324}, {50, 14, 300}, {10, 72, 350}, {0, 510, 254}, {-5, 510, 254}, {400, 0, 0}};
    for (const Case& c : cases) {
        CEffectPrim* ring = Launch(prim_kind::kScreenRing);
        ring->m_pos = {200, 200, 0};
        ring->m_radius = 50;
        ring->m_size = 10;
        ring->m_spread = c.spread;
        const auto& queued = Draw(ring);
        ASSERT_EQ(queued.size(), c.triangles) << c.spread;
        // An empty queue has no last entry to read.
        if (!c.triangles) continue;
        // The last segment's inner start point: (x + ri cos a, y - ri sin a).
        const D3DTLVERTEX& start = queued.back().copy.vertices[0];
        // The inner radius is 50 - 10 = 40, and y is subtracted because it grows down the screen.
        EXPECT_NEAR(start.x, 200 + 40 * CosDeg(c.lastStart), 1e-3) << c.spread;
        EXPECT_NEAR(start.y, 200 - 40 * SinDeg(c.lastStart), 1e-3) << c.spread;
    }
}

TEST_F(ScreenKindTest, RingBandFollowsTheRadiusUpToItsCap)
{
    CEffectPrim* ring = Launch(prim_kind::kScreenRing);
    ring->m_radiusSpeed = 5;
    ring->m_sizeLimit = 12;
    ASSERT_TRUE(Step(ring, 2));
    // Two steps bring the radius to 10, still under the cap of 12; the third brings 15, so the
    // band is held at 12.
    EXPECT_FLOAT_EQ(ring->m_size, 10);
    ASSERT_TRUE(Step(ring));
    EXPECT_FLOAT_EQ(ring->m_size, 12);
    ring->m_flags = 1;  // a disc: the band is the whole radius
    ASSERT_TRUE(Step(ring));
    // The fourth step makes the radius 20, and flag 1 lets the band pass the cap.
    EXPECT_FLOAT_EQ(ring->m_size, 20);
}

TEST_F(ScreenKindTest, WedgeTurnsBackOutUnlessItStops)
{
    struct Case {
        int kind;
        uint32_t flags;
        float height, speed;  // after the second frame
    };
    // Past 0 the height comes back out at the opposite speed; with flag 1
    // a wedge that has shrunk to nothing stays so.
    for (const Case c : {Case{prim_kind::kScreenWedge, 0, 6, 6}, Case{prim_kind::kSecondScreenWedge, 0, 6, 6},
                         Case{prim_kind::kScreenWedge, 1, 0, 0}}) {
        CEffectPrim* wedge = Launch(c.kind);
        wedge->m_flags = c.flags;
        wedge->m_height = 4;
        wedge->m_heightSpeed = -6;
        ASSERT_TRUE(Step(wedge));
        // The height may stay below 0 for one frame: 4 - 6 = -2. The next step acts on it,
        // starting from 0 rather than from -2, so it reaches 6 and not 4.
        EXPECT_FLOAT_EQ(wedge->m_height, -2);
        ASSERT_TRUE(Step(wedge));
        EXPECT_FLOAT_EQ(wedge->m_height, c.height) << c.kind << " " << c.flags;
        // Only the size of the speed is compared; the height of 6 already proves the direction.
        EXPECT_FLOAT_EQ(std::fabs(wedge->m_heightSpeed), c.speed) << c.kind << " " << c.flags;
    }
    // Drawn: the anchor and two points at the wedge's length either side.
    CEffectPrim* wedge = Launch(prim_kind::kScreenWedge);
    wedge->m_pos = {50, 50, 0};
    wedge->m_height = 30;
    wedge->m_angle = 90;
    wedge->m_spread = 30;
    const auto& queued = Draw(wedge);
    ASSERT_EQ(queued.size(), 1u);
    // The spread counts to each side of the angle, so 90 with spread 30 has edges at 60 and 120.
    EXPECT_NEAR(queued[0].copy.vertices[1].x, 50 + 30 * CosDeg(60), 1e-3);
    EXPECT_NEAR(queued[0].copy.vertices[2].y, 50 - 30 * SinDeg(120), 1e-3);
}

TEST_F(ScreenKindTest, RedWrapsWhileGreenAndBlueSaturate)
{
    CEffectPrim* sprite = Launch(prim_kind::kScreenSprite);
    sprite->m_red = 250, sprite->m_green = 250, sprite->m_blue = 5;
    sprite->m_redSpeed = 4, sprite->m_greenSpeed = 4, sprite->m_blueSpeed = -4;
    ASSERT_TRUE(Step(sprite));
    EXPECT_EQ(sprite->m_red, 254);
    ASSERT_TRUE(Step(sprite));
    // 254 + 4 is 258, which sends red to 0, while green at the same values is held at 255. Blue
    // goes 5, 1, then -3, held at 0.
    EXPECT_EQ(sprite->m_red, 0);  // past 255: 0
    EXPECT_EQ(sprite->m_green, 255);
    EXPECT_EQ(sprite->m_blue, 0);
    sprite->m_redSpeed = -4;
    ASSERT_TRUE(Step(sprite));
    EXPECT_EQ(sprite->m_red, 255);  // below 0: 255
    // The step also packs the channels into m_color; the mask leaves alpha out of the comparison.
    EXPECT_EQ(sprite->m_color & 0x00FFFFFFu, 0x00FFFF00u);
}

TEST_F(ScreenKindTest, ScreenSpriteTravelsUpTheScreenAndEndsAfterAPlayOnceRun)
{
    CEffectPrim* sprite = Launch(prim_kind::kScreenSprite);
    sprite->m_speed = 3;  // angle 0: up the screen
    sprite->m_texFrameCount = 2;
    sprite->m_texList.push_back(scope.game.GetTexture("effect\\white02.bmp"));
    sprite->m_loopFrames = 0;
    sprite->m_frameDelay = 2;
    ASSERT_TRUE(Step(sprite, 2));
    // Two steps at speed 3, negative because up the screen is falling y.
    EXPECT_NEAR(sprite->m_offset.y, -6, 1e-4);
    EXPECT_EQ(sprite->m_curMotion, 1);
    // Wrapped in a string so that the characters are compared, not addresses.
    EXPECT_EQ(std::string(Draw(sprite)[0].copy.texture->m_name), "effect\\white02.bmp");
    EXPECT_FALSE(Step(sprite));  // age 2: past the second frame
}

TEST_F(ScreenKindTest, OrbitCirclesTheAnchorAndStandsOnItWithFlagOne)
{
    CEffectPrim* orbit = Launch(prim_kind::kScreenOrbit);
    effect->m_screenAnchor[0] = 100;
    effect->m_screenAnchor[1] = 100;
    orbit->m_radius = 20;
    orbit->m_angleSpeed = 90;
    orbit->m_width = 4;
    orbit->m_height = 6;
    orbit->m_flags = 1;
    ASSERT_TRUE(Step(orbit));
    // One step turns the angle to 90, so the radius of 20 lies wholly along x.
    EXPECT_NEAR(orbit->m_pos.x, 120, 1e-3);  // 90: right of the anchor
    EXPECT_NEAR(orbit->m_pos.y, 100, 1e-3);
    const DrawBounds b = BoundsOf(Draw(orbit));
    // m_width is half the drawn width: 120 - 4 and 120 + 4, both moved back by half a pixel.
    EXPECT_NEAR(b.minX, 115.5f, 1e-3);
    EXPECT_NEAR(b.maxX, 123.5f, 1e-3);
    EXPECT_NEAR(b.minY, 87.5f, 1e-3);  // rising 2 x 6 from the anchor
    EXPECT_NEAR(b.maxY, 99.5f, 1e-3);
}

} // namespace
