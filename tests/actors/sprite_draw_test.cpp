// Sprite drawing: clips placed against the screen's edges, mirrored clips
// and the pick box, depths and colours, the object's screen position when
// nothing is drawn, the shadow, the upside-down view, the monster view and
// the layers of a mercenary.
#include <cmath>

#include "data/tables/champion_monster_mgr.h"
#include "files/formats/act_res.h"
#include "render/projection.h"
#include "sprite_fixture.h"

namespace {

// Checks the path from a clip to the quad in the render list on a 256 x 256 screen. The first
// tests call ProjectClip directly with a hand-made ClipFrame and compare its edges, depths and
// colour. The later ones give a CRenderObject its sprite files, call RenderBody, RenderShadow or
// Render, and read the queued vertices. m_draw stands for the surroundings: ground height and
// light, day, and view options. Where one test draws several times, the render list is cleared in
// between so that old quads are not counted.
constexpr float kFootDepth = 100;
constexpr float kCentre = 128;  // the foot point on the screen

class SpriteDrawTest : public SpriteTest {
protected:
    // The on-screen scale at the foot point.
    float P() { return r->GetScreenScale(1 / kFootDepth); }
};

// The tests at the edges are strict: a clip is kept only if its smaller x and its top lie below
// 256 and its larger x and its bottom lie above 0.
TEST_F(SpriteDrawTest, ClipsAgainstTheScreenEdges)
{
    const CSprImage* image = AddSprite("x.spr", {{4, 4}})->GetImage(0, 0);
    CRenderObject object;
    struct Case {
        float sx, sy;
        uint32_t flags;
        bool kept;
    };
    // A 4 x 4 image at (-2, -4): top = sy - 4, bottom = sy + 1, x from
    // sx - 2 to sx + 3 (mirrored: from sx + 2 to sx - 1).
    const Case cases[] = {
        {128, 260, 0, false},  // top at the screen height
        {128, 259, 0, true},   {128, 0, 0, true},  // bottom at 1
        {128, -1, 0, false},   // bottom at 0
        {258, 128, 0, false},  // left edge at the screen width
        {-3, 128, 0, false},   // right edge at 0
        {-2, 128, 0, true},    {-2, 128, 1, false},  // mirrored: its larger x is 0
        {257, 128, 1, false},  {254, 128, 1, true},
    };
    // The scale of 1 makes an image pixel a screen pixel. At sx -3 the right edge is -3 + 3 = 0
    // and the clip is dropped; at -2 it is 1 and the clip stays. Mirrored at 257, the smaller x is
    // 257 - 1 = 256, which is off the screen.
    for (const Case& c : cases) {
        CActLayer clip;
        clip.x = -2;
        clip.y = -4;
        clip.flags = c.flags;
        ClipFrame frame;
        frame.scale = 1;
        frame.screenX = c.sx;
        frame.screenY = c.sy;
        frame.depth = kFootDepth;
        ClipPlacement placed;
        EXPECT_EQ(object.ProjectClip(View(), frame, clip, *image, placed), c.kept) << c.sx << " " << c.sy;
    }
}

TEST_F(SpriteDrawTest, DepthsOfEachDepthMode)
{
    const CSprImage* image = AddSprite("x.spr", {{4, 4}})->GetImage(0, 0);
    struct Case {
        const char* mode;
        float bottom, top;
    };
    // Factors: depth step 0.0001, scale-depth step 0.001, slopes 0.002 and
    // 0.003; depth index 2 raises by 5 x 0.0001 + 0.001. Edges 129 and 124
    // against the foot point at 128, depth 100.
    const Case cases[] = {
        {"plain", 0.0114998f, 0.0115008f},   // 1 / (100 + 1 x 0.002), 1 / (100 - 4 x 0.002)
        {"fixed", 0.0115003f, 0.0114988f},   // 1 / (100 - 1 x 0.003), 1 / (100 + 4 x 0.003)
        {"flat", 0.0114940f, 0.0115241f},    // 1 / (100 + 0.06), 1 / (100 - 0.24)
        {"screen", 0.0983f, 0.0983f},        // 0.1 + 0.0001 x (3 - 20)
    };
    for (const Case& c : cases) {
        CRenderObject object;
        const std::string mode = c.mode;
        // Two modes are switches on the object and one is a switch on the frame; the plain mode is
        // what is left when none of them is set.
        object.m_fixedDepth = mode == "fixed";
        object.m_screenSpace = mode == "screen";
        CActLayer clip;
        clip.y = -4;
        ClipFrame frame;
        frame.index = 3;
        frame.depthIndex = 2;
        frame.scale = 1;
        frame.screenX = frame.screenY = kCentre;
        frame.depth = kFootDepth;
        frame.altDepth = mode == "flat";
        ClipPlacement placed;
        ASSERT_TRUE(object.ProjectClip(View(), frame, clip, *image, placed));
        // Depths are reciprocals, so a larger value is nearer. Plain bottom: 1 / 100.002 =
        // 0.0099998, plus the raise of 0.0015, gives 0.0114998. The expected values are rounded to
        // seven places, which the tolerance of 1e-7 covers.
        EXPECT_NEAR(placed.quad.bottomDepth, c.bottom, 1e-7) << c.mode;
        EXPECT_NEAR(placed.quad.topDepth, c.top, 1e-7) << c.mode;
    }
}

TEST_F(SpriteDrawTest, ClipColourFromObjectColourGroundLightAndOverride)
{
    const CSprImage* image = AddSprite("x.spr", {{4, 4}})->GetImage(0, 0);
    struct Case {
        uint8_t useOverride;
        uint32_t override;
        bool lit;
        uint32_t colour;
    };
    // Object colour 0x80402010 over a white clip; the ground light halves red.
    const Case cases[] = {
        {0, 0x11223344, true, 0x80202010},
        {1, 0xFFFF0000, true, 0x80202010},  // the "no override" value is never used
        {1, 0x11223344, true, 0x11223344},
        {0, 0x11223344, false, 0x80402010},
    };
    // Index 0 is red: the object's 0x40 becomes 0x20, while alpha, green and blue stay as they
    // are.
    m_draw.light[0] = 0.5f;
    for (const Case& c : cases) {
        CRenderObject object;
        object.m_color = 0x80402010;
        object.m_useOverrideColor = c.useOverride;
        object.m_overrideColor = c.override;
        m_draw.groundLit = c.lit;
        ClipFrame frame;
        frame.scale = 1;
        frame.screenX = frame.screenY = kCentre;
        frame.depth = kFootDepth;
        ClipPlacement placed;
        ASSERT_TRUE(object.ProjectClip(View(), frame, CActLayer{}, *image, placed));
        // An override replaces the colour as it stands, without the ground light: 0x11223344 comes
        // out unchanged although the ground is lit. With 0xFFFF0000 the object's own lit colour is
        // used, even with the override switched on.
        EXPECT_EQ(placed.quad.color, c.colour) << std::hex << c.override;
    }
}

TEST_F(SpriteDrawTest, MirroredClipAndThePickBoxOfBothClips)
{
    // The fourth argument mirrors a clip. The second clip's offset of 1 and width of 4 put its
    // edges at 1 and 5 from the foot point.
    AddBody(OneMotion({Clip(-2, -4), Clip(1, -4, 0, 1)}), {{4, 4}});
    ProbeObject object;
    object.m_position[2] = kFootDepth;
    object.m_pickable = 1;
    object.RenderBody(View(), false);

    const float p = P();
    EXPECT_FLOAT_EQ(object.m_screenScale, p / g_spriteScale);
    const auto quads = Early();  // render flags 257
    ASSERT_EQ(quads.size(), 2u);
    const D3DTLVERTEX* plain = quads[0]->m_quadVertices;
    // Vertices are shifted by half a pixel, and the far edge has one more pixel added, hence 0.5
    // on one side and 1.5 on the other.
    EXPECT_NEAR(plain[0].x, kCentre - 2 * p + 0.5f, 1e-3);
    EXPECT_NEAR(plain[1].x, kCentre + 2 * p + 1.5f, 1e-3);
    EXPECT_NEAR(plain[0].y, kCentre - 4 * p + 0.5f, 1e-3);
    EXPECT_NEAR(plain[2].y, kCentre + 1.5f, 1e-3);
    // The mirrored clip's first x (its right edge) is the larger.
    const D3DTLVERTEX* mirrored = quads[1]->m_quadVertices;
    EXPECT_NEAR(mirrored[0].x, kCentre + 5 * p + 0.5f, 1e-3);
    EXPECT_NEAR(mirrored[1].x, kCentre + p + 1.5f, 1e-3);

    ASSERT_EQ(object.boxes.size(), 1u);
    // Left, top, right and bottom of both clips together, then the foot point. The left edge comes
    // from the plain clip and the right one from the mirrored clip. The bottom is 128 - 4p + 4p +
    // 1 = 129 at any scale.
    const std::vector<int> box = {int(kCentre - 2 * p), int(kCentre - 4 * p), int(kCentre + 5 * p), 129, 128, 128};
    EXPECT_EQ(object.boxes[0], box);
    // The separate screen position call is only needed when no clip was drawn.
    EXPECT_EQ(object.screenPosCalls, 0);
}

TEST_F(SpriteDrawTest, ObjectWithNothingOnTheScreenKeepsItsScreenPosition)
{
    AddBody(OneMotion({Clip(-2, -4)}), {{4, 4}});
    ProbeObject object;
    object.m_position[0] = 30;  // 30 / 100 of the focal length right of the centre
    object.m_position[2] = kFootDepth;
    // Cleared first, so that the 1 checked at the end must have been set by RenderBody.
    object.m_drawn = 0;
    object.RenderBody(View(), false);
    EXPECT_EQ(QueuedCount(), 0u);
    EXPECT_TRUE(object.boxes.empty());
    EXPECT_EQ(object.screenPosCalls, 1);
    // x over depth is 30 / 100 = 0.3, and that times the focal length is the distance from the
    // centre. The clip there is off the screen, yet the position is still updated.
    EXPECT_EQ(object.m_screenX, int(kCentre + 0.3f * r->m_focalX));
    EXPECT_EQ(object.m_screenY, 128);
    EXPECT_EQ(object.m_drawn, 1);
}

TEST_F(SpriteDrawTest, ObjectBehindTheCameraIsNotDrawn)
{
    AddBody(OneMotion({Clip(-2, -4)}), {{4, 4}});
    ProbeObject object;
    object.m_position[2] = -kFootDepth;
    object.m_drawn = 0;
    object.RenderBody(View(), false);
    EXPECT_EQ(QueuedCount(), 0u);
    EXPECT_EQ(object.screenPosCalls, 0);
    // Unlike an object beside the screen, one behind the camera changes nothing: no screen
    // position is set and m_drawn keeps its old value.
    EXPECT_EQ(object.m_drawn, 0);
}

TEST_F(SpriteDrawTest, ObjectAlmostAtTheCameraKeepsItsPlacesWithinTheIntegers)
{
    // Edges and the foot point land far beyond what an int holds; the pick
    // box and the screen position are held at the integers' edge instead.
    AddBody(OneMotion({Clip(-2, -4)}), {{4, 4}});
    ProbeObject object;
    // Dividing by this depth gives about 1e20, far above the two thousand million an int holds.
    // C++ leaves such a conversion undefined, so the values must be limited before they become
    // ints.
    object.m_position[2] = 1e-20f;
    object.m_pickable = 1;
    object.RenderBody(View(), false);
    ASSERT_EQ(object.boxes.size(), 1u);
    EXPECT_LT(object.boxes[0][0], 0);
    EXPECT_LT(object.boxes[0][1], 0);
    EXPECT_GT(object.boxes[0][2], 256);
    // The object is on the camera's axis, so its foot point stays at the centre however near it
    // is.
    EXPECT_EQ(object.boxes[0][4], 128);

    ProbeObject away;
    away.m_position[0] = 1;
    away.m_position[1] = -1e-10f;
    // 1 / 1e-30 still fits a float, so the position is huge but finite. The object lies off the
    // screen, which takes the path without a box.
    away.m_position[2] = 1e-30f;
    away.RenderBody(View(), false);
    EXPECT_EQ(away.screenPosCalls, 1);
    EXPECT_GT(away.m_screenX, 256);
}

TEST_F(SpriteDrawTest, ClipNamingAnImageTheSpriteLacksIsLeftOut)
{
    AddBody(OneMotion({Clip(0, 0, 7), Clip(0, 0, 0), Clip(0, 0, -1)}), {{4, 4}});
    ProbeObject object;
    object.m_position[2] = kFootDepth;
    object.RenderBody(View(), false);
    // The sprite has the single image 0, so 7 and -1 name nothing. Each bad clip is skipped by
    // itself, and the good one between them is still drawn.
    EXPECT_EQ(QueuedCount(), 1u);
    EXPECT_EQ(object.boxes.size(), 1u);
}

TEST_F(SpriteDrawTest, UpsideDownViewMirrorsEachClipThroughTheFootPoint)
{
    AddBody(OneMotion({Clip(-2, -6), Clip(3, -1, 0, 1)}), {{4, 4}});
    ProbeObject object;
    // Moves the foot point off the screen's centre, so that mirroring through the centre by
    // mistake would give other numbers.
    object.m_position[0] = 5;
    object.m_position[2] = kFootDepth;
    object.RenderBody(View(), false);
    const auto upright = Early();
    ASSERT_EQ(upright.size(), 2u);
    // The vertices are copied, because clearing the render list gives up the quads they belong to.
    std::vector<D3DTLVERTEX> expected;
    for (CRenderQuad* q : upright) expected.insert(expected.end(), q->m_quadVertices, q->m_quadVertices + 4);

    r->ClearRenderList();
    m_draw.upsideDown = true;
    object.RenderBody(View(), false);
    const auto turned = Early();
    ASSERT_EQ(turned.size(), 2u);
    const float sx = kCentre + 0.05f * r->m_focalX, sy = kCentre;
    for (size_t q = 0; q < 2; ++q)
        for (int i = 0; i < 4; ++i) {
            const D3DTLVERTEX& v = turned[q]->m_quadVertices[i];
            const D3DTLVERTEX& e = expected[q * 4 + size_t(i)];
            // (x + 0.5) mirrored through (sx, sy), then + 0.5 again.
            EXPECT_NEAR(v.x, 2 * sx - e.x + 1, 1e-3) << q << " " << i;
            EXPECT_NEAR(v.y, 2 * sy - e.y + 1, 1e-3) << q << " " << i;
            // Turning the view moves the corners only; each vertex keeps the depth it had upright.
            EXPECT_EQ(v.rhw, e.rhw);
        }
}

TEST_F(SpriteDrawTest, ShadowLiesOnTheGroundBelowTheObject)
{
    m_res.AddAct("shadow.act", OneMotion({Clip(-3, -2)}));
    AddSprite("shadow.spr", {{6, 4}});
    // The y axis points down, so a ground height of 10 lies below the camera. The foot point on
    // the screen is 10 / 100 of the focal length under the centre.
    m_draw.groundHeight = 10;
    CRenderObject object;
    object.m_position[1] = -20;  // the object floats; its shadow stays on the ground
    object.m_position[2] = kFootDepth;
    object.m_shadowVisible = 1;
    object.m_shadowScale = 0.5f;
    object.m_xShift = 3;
    object.RenderShadow(View(), 1.0f);

    const auto quads = Early();
    ASSERT_EQ(quads.size(), 1u);
    const float p = P(), d = 0.5f;
    const float sx = kCentre, sy = kCentre + 10 / kFootDepth * r->m_focalY;
    // The shadow's 6 x 4 image shrinks with the shadow scale, so its edges are 3 and 2 halves from
    // the foot point, times the screen scale.
    const float top = sy - 2 * d * p, bottom = sy + 2 * d * p + 1;
    const D3DTLVERTEX* v = quads[0]->m_quadVertices;
    // The x shift is added in screen pixels after scaling, so it stays 3 whatever the shadow's
    // size or distance.
    EXPECT_NEAR(v[0].x, sx - 3 * d * p + 3 + 0.5f, 1e-3);
    EXPECT_NEAR(v[1].x, sx + 3 * d * p + 1 + 3 + 0.5f, 1e-3);
    EXPECT_NEAR(v[0].y, top + 0.5f, 1e-3);
    EXPECT_NEAR(v[2].y, bottom + 0.5f, 1e-3);
    // The top edge is above the foot point, so top - sy is negative and the divisor grows: the far
    // side of the shadow is deeper, as on flat ground. The 0.00001 brings both edges slightly
    // nearer.
    EXPECT_NEAR(v[0].rhw, 1 / (kFootDepth - (top - sy) * 0.003f) + 0.00001f, 1e-7);
    EXPECT_NEAR(v[2].rhw, 1 / (kFootDepth - (bottom - sy) * 0.003f) + 0.00001f, 1e-7);
    EXPECT_EQ(v[0].diffuse, 0xFFFFFFFFu);

    struct Case {
        int job;
        uint8_t visible;
        float shadowScale, scale;
    };
    // Each row spoils one condition and leaves the others good: the job 565, the visible switch,
    // the object's shadow scale, and the scale passed in. The object drew a shadow above, so
    // missing files are not the reason.
    const Case none[] = {{565, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 0}};
    for (const Case& c : none) {
        r->ClearRenderList();
        object.m_tableJob = c.job;
        object.m_shadowVisible = c.visible;
        object.m_shadowScale = c.shadowScale;
        object.RenderShadow(View(), c.scale);
        EXPECT_EQ(QueuedCount(), 0u) << c.job << " " << int(c.visible) << " " << c.shadowScale << " " << c.scale;
    }
}

TEST_F(SpriteDrawTest, RenderDrawsShadowThenBodyOnlyWhenVisible)
{
    m_res.AddAct("shadow.act", OneMotion({Clip(-3, -2)}));
    AddSprite("shadow.spr", {{6, 4}});
    AddBody(OneMotion({Clip(-2, -4)}), {{4, 4}});
    CRenderObject object;
    object.m_position[2] = kFootDepth;
    object.m_shadowVisible = 1;
    object.Render(m_view);
    EXPECT_EQ(Early().size(), 2u);

    r->ClearRenderList();
    // The object's visibility also rules its shadow: m_shadowVisible is still 1, and nothing is
    // queued.
    object.m_visible = 0;
    object.Render(m_view);
    EXPECT_EQ(QueuedCount(), 0u);
}

TEST_F(SpriteDrawTest, MonsterViewDrawsTheMonsterOfTheDay)
{
    AddBody(OneMotion({Clip(0, 0)}), {{4, 4}});
    const std::string folder = "\xb8\xf3\xbd\xba\xc5\xcd\\";  // the monster folder
    m_draw.jobNames = {{1312, "mossling"}, {1389, "grumblet"}, {1272, "pebblor"}};
    const char* names[] = {"mossling", "grumblet", "pebblor"};
    for (int i = 0; i < 3; ++i) {
        // The images are 8, 10 and 12 wide and the object's own body is 4, so the width of the
        // drawn quad tells which sprite was taken.
        m_res.AddAct(folder + names[i] + ".act", OneMotion({Clip(0, 0)}));
        AddSprite(folder + names[i] + ".spr", {{8 + 2 * i, 8}});
    }
    struct Case {
        bool asked, on;
        int day;
        int width;  // of the image drawn
    };
    // The day modulo 3 picks the monster: 3 gives 0, 4 gives 1 and 29 gives 2. The last two rows
    // show that both the caller's request and the option are needed; otherwise the object's own
    // body is drawn.
    const Case cases[] = {{true, true, 3, 8}, {true, true, 4, 10}, {true, true, 29, 12},
                          {false, true, 3, 4}, {true, false, 3, 4}};
    for (const Case& c : cases) {
        r->ClearRenderList();
        m_draw.monsterView = c.on;
        m_draw.day = c.day;
        CRenderObject object;
        object.m_position[2] = kFootDepth;
        object.RenderBody(View(), c.asked);
        const auto quads = Early();
        ASSERT_EQ(quads.size(), 1u);
        const float width = quads[0]->m_quadVertices[1].x - quads[0]->m_quadVertices[0].x;
        // The 1 is the extra pixel at the far edge, which does not grow with the scale.
        EXPECT_NEAR(width, float(c.width) * P() + 1, 1e-3) << c.day;
    }
}

TEST_F(SpriteDrawTest, MonsterSizeTableAndTheFlatJob)
{
    AddBody(OneMotion({Clip(0, 0)}), {{4, 4}});
    ASSERT_TRUE(CChampionMonsterMgr::CreateInstance());
    // Doubles the size of job 1500 only; 1499 has no entry and must come out at size 1.
    CChampionMonsterMgr::GetInstance()->SetData(1500, 2.0f, -1);
    struct Case {
        int job;
        float size;
        float depthDrop;
    };
    // The order matters: 1499 comes first because its depth is the plain value that 565 is
    // compared with at the end.
    const Case cases[] = {{1499, 1, 0}, {1500, 2, 0}, {565, 1, 0.0000003f}};
    float plainDepth = 0;
    for (const Case& c : cases) {
        r->ClearRenderList();
        CRenderObject object;
        object.m_position[2] = kFootDepth;
        object.m_tableJob = c.job;
        object.RenderBody(View(), false);
        const auto quads = Early();
        ASSERT_EQ(quads.size(), 1u);
        const D3DTLVERTEX* v = quads[0]->m_quadVertices;
        EXPECT_NEAR(v[1].x - v[0].x, 4 * P() * c.size + 1, 1e-3) << c.job;
        EXPECT_NEAR(object.m_screenScale, P() * c.size / g_spriteScale, 1e-5) << c.job;
        if (c.job == 1499) plainDepth = v[2].rhw;
        // The drop of 3e-7 is six times the tolerance, so a missing drop would be noticed.
        if (c.job == 565) EXPECT_NEAR(v[2].rhw, plainDepth - c.depthDrop, 5e-8);
    }
    // The manager is a global instance, so it is removed here to keep the doubled size out of
    // later tests.
    CChampionMonsterMgr::DestroyInstance();
}

TEST_F(SpriteDrawTest, QuadVerticesTextureBlendAndTurn)
{
    const CSprRes* spr = AddSprite("x.spr", {{4, 4}});
    const CSprImage* image = spr->GetImage(0, 0);
    SpriteQuad quad;
    quad.top = 10;
    quad.x1 = 20;
    quad.bottom = 30;
    quad.x2 = 60;
    quad.bottomDepth = 0.05f;
    quad.topDepth = 0.02f;
    quad.color = 0x80FF0000;
    quad.image = image;
    // The flags pick both the list and the blending. These put the quad in the preset list and add
    // its colour to the screen; the early flags further down use the usual alpha blending.
    DrawSpriteQuad(*r, quad, spr->m_palette, kSpriteAddFlags, 0, 0);
    ASSERT_EQ(r->m_presetList.size(), 1u);
    const auto* prim = static_cast<CRenderQuad*>(r->m_presetList[0]);
    EXPECT_EQ(prim->m_srcBlend, RenderBlend::SrcAlpha);
    EXPECT_EQ(prim->m_destBlend, RenderBlend::One);
    EXPECT_NE(prim->m_texture, nullptr);
    const D3DTLVERTEX* v = prim->m_quadVertices;
    const float xs[4] = {20.5f, 60.5f, 20.5f, 60.5f}, ys[4] = {10.5f, 10.5f, 30.5f, 30.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(v[i].y, ys[i]) << i;
        // Vertices 0 and 1 are the top edge and take the top depth; 2 and 3 are the bottom edge.
        // The z value is derived from the same number, so the two always agree.
        EXPECT_FLOAT_EQ(v[i].rhw, i < 2 ? 0.02f : 0.05f);
        EXPECT_FLOAT_EQ(v[i].z, CalcZValue(v[i].rhw));
        EXPECT_EQ(v[i].diffuse, 0x80FF0000u);
    }
    EXPECT_EQ(v[0].tu, v[2].tu);
    EXPECT_LT(v[0].tu, v[1].tu);
    EXPECT_LT(v[0].tv, v[2].tv);

    // A quarter turn about the centre (40, 20): the top-left corner goes to
    // the top right of the turned quad.
    r->ClearRenderList();
    // The corner (20, 10) is (-20, -10) from the centre. A quarter turn clockwise on the screen
    // makes that (10, -20), which is the point (50, 0), and the half pixel is added after the
    // turn.
    quad.rotation = 90;
    DrawSpriteQuad(*r, quad, spr->m_palette, kSpriteEarlyFlags, 0, 0);
    ASSERT_EQ(Early().size(), 1u);
    const D3DTLVERTEX* t = Early()[0]->m_quadVertices;
    EXPECT_NEAR(t[0].x, 50.5f, 1e-3);
    EXPECT_NEAR(t[0].y, 0.5f, 1e-3);
    EXPECT_EQ(Early()[0]->m_destBlend, RenderBlend::InvSrcAlpha);
}

} // namespace
