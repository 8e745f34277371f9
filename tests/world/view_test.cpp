// The camera: easing toward the destination angles and distance, the
// published view factors, shakes, the eye kept above the ground, the
// frustum's box tests and leaf lists, and the order of one drawn frame.
#include <cmath>
#include <memory>

#include "fake_ground_scene.h"
#include "fake_view_neighbours.h"
#include "ground_fixture.h"
#include "model_fixture.h"
#include "platform/core/project_rand.h"
#include "render/projection.h"
#include "render/reader_textures.h"
#include "world/camera/view.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildTrigTables();
        m_renderer.SetSize(640, 480);  // height ratio 1
        g_renderer = &m_renderer;
        m_view.ResetCamera();
        for (float& sign : g_viewShakeSign) sign = 1;
        g_viewFrameRendered = false;
    }
    void TearDown() override { g_renderer = nullptr; }

    CRenderer m_renderer;
    FakeViewNeighbours m_neighbours;
    CView m_view{m_neighbours};
};

TEST_F(ViewTest, StartsAtTheResetAngles) {
    EXPECT_EQ(m_view.m_latitude, -45.0f);
    EXPECT_EQ(m_view.m_destDistance, 300.0f);
    EXPECT_EQ(m_view.m_up.y, 1.0f);
    EXPECT_EQ(m_view.m_shaking, 0);
}

TEST_F(ViewTest, LongitudeTakesTheShortWayAndWraps) {
    const struct {
        float current, destination, after;
    } cases[] = {
        {10, 350, 8},     // -20 the short way: a tenth of it
        {0, 340, 358},    // below 0: wrapped
        {350, 10, 352},   // +20 across 360
        {100, -60, 84},   // the destination brought into 0..360 (300): -160
        {0, 720, 0},
    };
    for (const auto& c : cases) {
        m_view.m_longitude = c.current;
        m_view.m_destLongitude = c.destination;
        m_view.UpdateAngles();
        EXPECT_NEAR(m_view.m_longitude, c.after, 1e-4f) << c.current << " toward " << c.destination;
        EXPECT_GE(m_view.m_destLongitude, 0.0f);
        EXPECT_LT(m_view.m_destLongitude, 360.0f);
    }
}

TEST_F(ViewTest, LatitudeDistanceAndTargetEaseByATenth) {
    m_view.m_destLatitude = -35;
    m_view.m_destDistance = 200;
    m_view.m_destTarget = {50, -10, 100};
    m_view.UpdateAngles();
    EXPECT_FLOAT_EQ(m_view.m_latitude, -44);
    EXPECT_FLOAT_EQ(m_view.m_distance, 290);
    EXPECT_FLOAT_EQ(m_view.m_target.x, 5);
    EXPECT_FLOAT_EQ(m_view.m_target.z, 10);
    m_neighbours.fixedCamera = true;
    m_view.UpdateAngles();
    EXPECT_FLOAT_EQ(m_view.m_target.x, 50);
    EXPECT_FLOAT_EQ(m_view.m_target.y, -10);
}

TEST_F(ViewTest, PublishedViewFactors) {
    const struct {
        float latitude, distance, tan, cot, depthScale, depthBias;
    } cases[] = {
        {-45, 300, 0.16f, 0.16f, 0.000009f, 0.000036f},
        // 30 degrees at half the reference distance: tan 30 = 0.57735,
        // sin 30 / sin 45 = 0.70711.
        {-30, 150, 0.092376f, 0.277128f, 0.0000127279f, 0.000072f},
    };
    for (const auto& c : cases) {
        m_view.m_latitude = m_view.m_destLatitude = c.latitude;
        m_view.m_distance = m_view.m_destDistance = c.distance;
        m_view.UpdateAngles();
        EXPECT_NEAR(g_viewTanFactor, c.tan, 1e-5f);
        EXPECT_NEAR(g_viewCotFactor, c.cot, 1e-5f);
        EXPECT_NEAR(g_viewDepthScale, c.depthScale, 1e-9f);
        EXPECT_NEAR(g_viewDepthBias, c.depthBias, 1e-9f);
    }
    // A screen twice as high halves the slopes.
    m_renderer.SetSize(1280, 960);
    m_view.UpdateAngles();
    EXPECT_NEAR(g_viewTanFactor, 0.092376f / 2, 1e-5f);
}

TEST_F(ViewTest, ShakesLastTheirDurationThenSnapToTheDestinations) {
    const struct {
        int duration;
        uint32_t lasts;
    } cases[] = {{1, 200}, {0, 650}, {40, 40}};
    for (const auto& c : cases) {
        m_neighbours.now = 1000;
        m_view.m_destDistance = 250;
        m_view.StartShake(1, c.duration, 1.0f, 0.24f, 0.2f);
        EXPECT_EQ(m_view.m_shakeDuration, c.lasts);
        m_neighbours.now = 1000 + c.lasts - 1;
        m_view.UpdateShake();
        EXPECT_EQ(m_view.m_shaking, 1) << c.duration;
        m_neighbours.now = 1000 + c.lasts;
        m_view.UpdateShake();
        EXPECT_EQ(m_view.m_shaking, 0) << c.duration;
        EXPECT_EQ(m_view.m_distance, 250.0f);
    }
}

TEST_F(ViewTest, ShakeStepsMoveByTheirAmplitudesWithAlternatingSigns) {
    // One step per drawn frame, with a jitter of (r - 2) / 10 or / 15 for
    // each of four draws of the project's rand; the signs carry on from one
    // shake to the next.
    const struct {
        float amp[3];
    } shakes[] = {{{1.0f, 0.24f, 0.2f}}, {{3.0f, 0.5f, 0.1f}}};
    float sign = 1;
    m_view.m_longitude = 0;  // cos 1, sin 0: the position moves in x only
    for (const auto& shake : shakes) {
        m_view.StartShake(1, 1000, shake.amp[0], shake.amp[1], shake.amp[2]);
        for (int step = 0; step < 3; ++step) {
            qv::SeedRand(uint32_t(77 + step));
            int r[4];
            for (int& v : r) v = qv::Rand() % 5 - 2;
            qv::SeedRand(uint32_t(77 + step));
            const C3dVector target = m_view.m_target;
            const float distance = m_view.m_distance, latitude = m_view.m_latitude;
            g_viewFrameRendered = true;
            m_view.UpdateShake();
            EXPECT_NEAR(m_view.m_target.x - target.x, r[0] / 10.0f + sign * shake.amp[0], 1e-4f);
            EXPECT_NEAR(m_view.m_target.z, target.z, 1e-4f);
            EXPECT_NEAR(m_view.m_distance - distance, r[2] / 10.0f + sign * shake.amp[1], 1e-4f);
            EXPECT_NEAR(m_view.m_latitude - latitude, r[3] / 15.0f + sign * shake.amp[2], 1e-4f);
            sign = -sign;
            // Without a drawn frame in between, no step.
            const float still = m_view.m_distance;
            m_view.UpdateShake();
            EXPECT_EQ(m_view.m_distance, still);
        }
    }
}

TEST_F(ViewTest, FrustumBoxTests) {
    // A camera at the origin looking along +z, side slopes 1 (|x| <= z).
    CViewFrustum frustum;
    frustum.Build(C3dMatrix::Identity(), 1, 1);
    const struct {
        const char* what;
        C3dVector centre, half;
        int answer;
    } cases[] = {
        {"ahead", {0, 0, 100}, {5, 5, 5}, CViewFrustum::kInside},
        {"before the near plane", {0, 0, 5}, {1, 1, 1}, CViewFrustum::kOutside},
        {"across the near plane", {0, 0, 10}, {1, 1, 1}, CViewFrustum::kCrossing},
        {"beyond the far plane", {0, 0, 1600}, {5, 5, 5}, CViewFrustum::kOutside},
        {"across the far plane", {0, 0, 1500}, {5, 5, 5}, CViewFrustum::kCrossing},
        {"off to the side", {200, 0, 100}, {5, 5, 5}, CViewFrustum::kOutside},
        {"across a side", {100, 0, 100}, {5, 5, 5}, CViewFrustum::kCrossing},
        {"behind", {0, 0, -100}, {5, 5, 5}, CViewFrustum::kOutside},
    };
    for (const auto& c : cases) EXPECT_EQ(frustum.TestBox(c.centre, c.half), c.answer) << c.what;

    // Turned to look along -x: the planes follow into world space.
    C3dMatrix view;
    view.MakeLookAt({0, 0, 0}, {-1, 0, 0}, {0, 1, 0});
    frustum.Build(view, 1, 1);
    EXPECT_EQ(frustum.TestBox({-100, 0, 0}, {5, 5, 5}), CViewFrustum::kInside);
    EXPECT_EQ(frustum.TestBox({100, 0, 0}, {5, 5, 5}), CViewFrustum::kOutside);

    // An oriented box: a rod along x turned 45 degrees about y reaches out
    // of the side planes only when turned.
    frustum.Build(C3dMatrix::Identity(), 1, 1);
    C3dObject rod;
    rod.m_obbCenter = {0, 0, 100};
    rod.m_obbHalf = {90, 1, 1};
    rod.m_obbAxes[0] = {1, 0, 0};
    rod.m_obbAxes[1] = {0, 1, 0};
    rod.m_obbAxes[2] = {0, 0, 1};
    EXPECT_EQ(frustum.TestObject(rod), CViewFrustum::kInside);
    const float s = std::sqrt(0.5f);
    rod.m_obbAxes[0] = {s, 0, s};
    rod.m_obbAxes[2] = {-s, 0, s};
    EXPECT_EQ(frustum.TestObject(rod), CViewFrustum::kCrossing);
}

TEST_F(ViewTest, LeavesWhollyInViewAreCollectedWithoutTests) {
    // A tree over -160 .. 160 (leaves of 10) between heights -1 and 1, seen
    // from 1000 above with slopes 8: |x| and |z| up to about 125 in view.
    CWorldQuadNode root;
    root.m_min = {-160, 0, -160};
    root.m_max = {160, 0, 160};
    root.Subdivide(0);
    std::function<void(CWorldQuadNode&)> flatten = [&](CWorldQuadNode& node) {
        node.m_min.y = -1;
        node.m_max.y = 1;
        node.m_center.y = 0;
        node.m_half = node.m_max - node.m_center;
        for (auto& child : node.m_children)
            if (child) flatten(*child);
    };
    flatten(root);
    C3dMatrix view;
    view.MakeLookAt({0, -1000, 0}, {0, 0, 0}, {0, 0, 1});
    CViewFrustum frustum;
    frustum.Build(view, 8, 8);
    frustum.CollectLeaves(root);
    // 26 x 26 leaves touch the view; the 24 x 24 inner ones lie wholly in it.
    EXPECT_EQ(frustum.m_inside.size(), 576u);
    EXPECT_EQ(frustum.m_partial.size(), 100u);
    frustum.Clear();
    EXPECT_TRUE(frustum.m_inside.empty());
}

// A world over a flat 32 x 32-tile ground at height 0, seen from straight
// above as in the leaf test.
class ViewRenderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        BuildTrigTables();
        m_render = std::make_unique<RenderSystem>();
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());
        g_texMgr->SetBitmapLoader([](const char*, TexBitmap& out) {
            out.width = out.height = 8;
            out.pixels.assign(64, 0xFF808080);
            return true;
        });
        m_renderer.SetSize(640, 480);
        m_renderer.m_cullSlopeX = m_renderer.m_cullSlopeY = 8;
        m_renderer.m_frameCount = 1;
        g_renderer = &m_renderer;
        ASSERT_TRUE(m_gnd.ReadFrom(maps::WriteGnd(GroundTest::Flat(32, 32, 0))));
        m_world.m_ground = std::make_unique<C3dGround15>();
        m_world.m_ground->Build(m_gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
        m_world.m_ground->m_scene = &m_scene;
        models::RsmModel model;
        model.textures = {"stone.bmp"};
        model.mainNode = "slab";
        model.nodes.resize(1);
        model.nodes[0].name = "slab";
        model.nodes[0].vertices = {{-1, -2, -1}, {1, -2, -1}, {-1, 0, 1}};  // 2 x 2 x 2
        model.nodes[0].texVertices = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        model.nodes[0].faces.push_back(models::Face{{0, 1, 2}, {0, 1, 2}, 0, 1, 0});
        const std::vector<uint8_t> bytes = models::WriteRsm(model);
        ASSERT_TRUE(m_slab.ReadFrom(bytes.data(), bytes.size()));
        m_view.m_world = &m_world;
        m_view.m_eye = {0, -1000, 0};
        m_view.m_target = {0, 0, 0};
        m_view.m_view.MakeLookAt(m_view.m_eye, m_view.m_target, {0, 0, 1});
    }
    void TearDown() override {
        m_world.Unload();
        g_renderer = nullptr;
        shell::Install<IReaderTextures>(nullptr);
        m_render.reset();
        WorldTest::TearDown();
    }
    // A slab standing on the ground at (x, z) that moves one frame per
    // Animate.
    C3dObject* AddSlab(float x, float z) {
        auto object = std::make_unique<C3dObject>();
        object->SetPosition(x, 0, z);
        object->SetModel(&m_slab);
        object->SetAnimSpeed(0.03f);
        object->m_animLength = 1000;
        m_world.m_models.push_back(std::move(object));
        return m_world.m_models.back().get();
    }
    int LeavesHolding(const C3dObject* model, const CWorldQuadNode& node, int depth = 0) {
        if (depth == CWorldQuadNode::kLeafDepth)
            return int(std::count(node.m_models.begin(), node.m_models.end(), model));
        int count = 0;
        for (const auto& child : node.m_children) count += LeavesHolding(model, *child, depth + 1);
        return count;
    }
    bool TileDrawn(int x, int z) { return m_world.m_ground->Tile(x, z)->drawnFrame == int32_t(m_renderer.m_frameCount); }
    void NextFrame() {
        m_renderer.ClearRenderList();
        ++m_renderer.m_frameCount;
    }

    std::unique_ptr<RenderSystem> m_render;
    CRenderer m_renderer;
    FakeGroundScene m_scene;
    CGndRes m_gnd;
    C3dModelRes m_slab;
    FakeViewNeighbours m_viewNeighbours;
    CView m_view{m_viewNeighbours};
};

// Logs its drawing into the neighbours' list.
class LoggedObject final : public CGameObject {
public:
    LoggedObject(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Render(const C3dMatrix&) override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST_F(ViewRenderTest, OneFrameDrawsEachModelOnceThenGroundObjectsAndEffects) {
    C3dObject* centre = AddSlab(55, 55);        // a leaf wholly in view
    C3dObject* border = AddSlab(-0.5f, 55);     // across the root's middle
    // Beyond the view's edge at x about -125 but in leaves that cross it,
    // on the border of two of them.
    C3dObject* culled = AddSlab(-128.5f, 0);
    C3dObject* away = AddSlab(-150, -150);      // leaves out of view
    m_world.BuildQuadTree();
    ASSERT_EQ(LeavesHolding(border, m_world.m_quadRoot), 2);
    ASSERT_EQ(LeavesHolding(culled, m_world.m_quadRoot), 2);
    m_world.m_objects.push_back(new LoggedObject(m_viewNeighbours.log, "first object"));
    m_world.m_objects.push_back(new LoggedObject(m_viewNeighbours.log, "second object"));

    m_view.Render();
    EXPECT_TRUE(g_viewFrameRendered);
    EXPECT_EQ(m_viewNeighbours.log,
              (std::vector<std::string>{"route", "first object", "second object", "effects"}));
    const uint32_t frame = m_renderer.m_frameCount;
    // Every model in a visible leaf is stamped and animated once, drawn or
    // culled; the one out of view is not touched.
    for (C3dObject* model : {centre, border, culled}) {
        EXPECT_EQ(model->m_drawnFrame, frame);
        EXPECT_EQ(model->m_frame, 1);
    }
    EXPECT_EQ(away->m_drawnFrame, 0u);
    EXPECT_EQ(away->m_frame, 0);
    // The ground draws the tiles of the leaves in view only.
    EXPECT_TRUE(TileDrawn(16, 16));
    EXPECT_TRUE(TileDrawn(5, 16));   // x about -105
    EXPECT_FALSE(TileDrawn(1, 16));  // x about -145
    EXPECT_FALSE(TileDrawn(16, 30));
    EXPECT_NEAR(m_renderer.m_viewDir.y, 1.0f, 1e-6f);
    EXPECT_TRUE(m_view.m_frustum.m_inside.empty());  // emptied for the next frame

    // A frame without a logic step draws without animating.
    NextFrame();
    m_viewNeighbours.logicSteps = 0;
    m_view.Render();
    EXPECT_EQ(centre->m_drawnFrame, m_renderer.m_frameCount);
    EXPECT_EQ(centre->m_frame, 1);
}

TEST_F(ViewRenderTest, CellMarkersUnlessHiddenTheSecondOnlyOffTheZeroLines) {
    m_world.BuildQuadTree();
    const auto quadsOf = [this](uint32_t color) {
        int count = 0;
        for (const auto& keyed : m_renderer.m_blendList)
            count += static_cast<CRenderQuad*>(keyed.second)->m_quadVertices[0].diffuse == color;
        return count;
    };
    const struct {
        bool cursor, second;
        int32_t secondX, secondY;
        int cursorQuads, secondQuads;
    } cases[] = {
        {false, false, 20, 20, 0, 0},
        {true, false, 20, 20, 1, 0},
        {false, true, 20, 20, 0, 1},
        {false, true, 20, 0, 0, 0},  // a zero coordinate: no second marker
        {false, true, 0, 20, 0, 0},
    };
    for (const auto& c : cases) {
        NextFrame();
        m_viewNeighbours.cursorShown = c.cursor;
        m_viewNeighbours.secondShown = c.second;
        m_viewNeighbours.secondCell[0] = c.secondX;
        m_viewNeighbours.secondCell[1] = c.secondY;
        m_view.Render();
        EXPECT_EQ(quadsOf(0xFF00FF00), c.cursorQuads) << c.cursor << c.second << c.secondX << c.secondY;
        EXPECT_EQ(quadsOf(CView::kSecondMarkerColor), c.secondQuads) << c.cursor << c.second << c.secondX << c.secondY;
    }
}

TEST_F(ViewRenderTest, TheEyeNeverGoesUnderTheGround) {
    // A grid of 200 x 200 cells of 5 (-500 .. 500) at one height.
    maps::GatData grid;
    grid.width = grid.height = 200;
    for (float ground : {-10.0f, 10.0f}) {
        maps::GatCell cell;
        for (float& h : cell.heights) h = ground;
        grid.cells.assign(40000, cell);
        C3dAttr attr;
        const std::vector<uint8_t> bytes = maps::WriteGat(grid);
        ASSERT_TRUE(attr.ReadFrom(bytes.data(), bytes.size()));
        m_world.m_attr = &attr;
        // Level with the target at y 0, 300 behind it.
        m_view.m_target = {};
        m_view.m_latitude = 0;
        m_view.m_longitude = 0;
        m_view.m_distance = 300;
        m_view.m_up = {0, 1, 0};
        m_view.UpdateView();
        EXPECT_NEAR(m_view.m_eye.z, -300.0f, 1e-3f);
        // y grows downward: ground at -10 lies above the eye and lifts it.
        EXPECT_FLOAT_EQ(m_view.m_eye.y, ground < 0 ? ground : 0.0f);
        m_world.m_attr = nullptr;
    }
}

} // namespace
