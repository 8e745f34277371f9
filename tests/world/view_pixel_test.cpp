// The camera on a real OpenGL device: the sample map loaded into a world,
// followed and drawn through the camera's view, frustum and draw order;
// tile centres read back in the colours of their textures at the places the
// view projects them to, and ground beyond the map's edge left clear.
#include <algorithm>
#include <memory>
#include <string>

#include "../actors/fake_sprite_draw_neighbours.h"
#include "sample_map_pixel_fixture.h"
#include "world/camera/view.h"

namespace {

// The ground alone: the character is not drawn (no camera for sprites).
class ViewPixelTest : public SampleMapPixelTest {
protected:
    FakeSpriteDrawNeighbours m_noSprites;
};

TEST_F(ViewPixelTest, TheCameraShowsTheSampleMapsGround) {
    m_world.Load();
    ASSERT_TRUE(m_worldNeighbours.errors.empty());
    ASSERT_NE(m_world.m_ground, nullptr);
    C3dGround15& ground = *m_world.m_ground;
    ShowTexturesAlone();

    // Behind the player at the origin, 400 away, looking down at 45
    // degrees from the south (low z) toward the north, past the map's end.
    CView view(m_viewNeighbours);
    view.m_world = &m_world;
    view.ResetCamera();
    view.m_distance = view.m_destDistance = 400;
    m_viewNeighbours.fixedCamera = true;
    view.OnUpdate();
    EXPECT_NEAR(view.m_eye.z, -282.84f, 0.01f);
    EXPECT_NEAR(view.m_eye.y, -282.84f, 0.01f);

    ++m_renderer->m_frameCount;
    m_renderer->Clear(true);
    view.Render();
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();

    // Tile centres: the path runs along tile row 4 (z 0..10), the cliff
    // down tile column 8 (x 20..30), grass elsewhere; tiles lower than the
    // water level (y down) show the water blended over their texture.
    const struct {
        const char* what;
        int tileX, tileZ;
        Rgb texture;
        bool underWater;
    } tiles[] = {
        {"grass", 9, 3, kGrass, false}, {"path", 7, 4, kPath, false}, {"cliff", 8, 3, kCliff, false},
        {"grass under water", 5, 3, kGrass, true}, {"path under water", 5, 4, kPath, true},
    };
    constexpr float kWaterAlpha = 0x90 / 255.0f;
    int checked = 0;
    for (const auto& t : tiles) {
        const C3dGroundTile* tile = ground.Tile(t.tileX, t.tileZ);
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(tile->top, nullptr);
        float y = 0, lowest = -1e9f;
        for (const C3dGroundVertex& v : tile->top->v) {
            y += v.y / 4;
            lowest = std::max(lowest, v.y);
        }
        ASSERT_EQ(lowest > ground.m_waterLevel, t.underWater) << t.what;
        const Rgb expected = !t.underWater ? t.texture
                                           : Rgb{int(kWater.r * kWaterAlpha + t.texture.r * (1 - kWaterAlpha)),
                                                 int(kWater.g * kWaterAlpha + t.texture.g * (1 - kWaterAlpha)),
                                                 int(kWater.b * kWaterAlpha + t.texture.b * (1 - kWaterAlpha))};
        const C3dVector centre{float(t.tileX - 6) * 10 + 5, y, float(t.tileZ - 4) * 10 + 5};
        D3DTLVERTEX at;
        m_renderer->ProjectVertex(centre, view.m_view, &at);
        ASSERT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight) << t.what << " " << at.x << "," << at.y;
        const uint32_t pixel = At(px, int(at.x), int(at.y));
        EXPECT_TRUE(Near(pixel, expected.r, expected.g, expected.b, 14))
            << t.what << " tile " << t.tileX << "," << t.tileZ << " at " << at.x << "," << at.y << ": " << std::hex
            << pixel;
        ++checked;
    }
    EXPECT_EQ(checked, 5);
    // Past the map's north edge nothing is drawn.
    D3DTLVERTEX beyond;
    m_renderer->ProjectVertex({0, 0, 60}, view.m_view, &beyond);
    ASSERT_TRUE(beyond.x >= 0 && beyond.x < kWidth && beyond.y >= 0 && beyond.y < kHeight) << beyond.x << "," << beyond.y;
    EXPECT_TRUE(Near(At(px, int(beyond.x), int(beyond.y)), 0, 0, 0, 4));
}

} // namespace
