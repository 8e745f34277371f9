// An arrow on a real OpenGL device, seen through a fixed camera: at the
// start, halfway and at the end of its flight it shows red where it should
// be by then, and nothing where it was or will be.
#include <cstdlib>
#include <string>
#include <vector>

#include "../render/gl_fixture.h"
#include "actors/projectiles.h"
#include "fake_actor_neighbours.h"
#include "fake_sprite_draw_neighbours.h"
#include "shell/math/math3d.h"
#include "sprite_files.h"

namespace {

constexpr uint8_t kGrey = 0x80;
const std::string kArrow = "\xb8\xf3\xbd\xba\xc5\xcd\\skel_archer_arrow";  // 몬스터\.

class ArrowPixelTest : public GlDeviceTest {
protected:
    // Whether a red pixel lies within `radius` of (x, y).
    static bool RedNear(const std::vector<uint32_t>& px, int x, int y, int radius)
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int sx = x + dx, sy = y + dy;
                if (sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight) continue;
                if (Near(px[size_t(sy) * kWidth + size_t(sx)] & 0xFFFFFF, 255, 0, 0, 40)) return true;
            }
        return false;
    }
    FakeActorNeighbours m_res;
    FakeSpriteDrawNeighbours m_draw;
};

TEST_F(ArrowPixelTest, TheArrowIsWhereItsFlightHasBroughtIt)
{
    BuildTrigTables();
    m_renderer->SetSize(kWidth, kHeight);
    m_res.AddAct(kArrow + ".act", OneClip(-16, -16, 255));
    AddSprite(m_res, kArrow + ".spr", SolidSprite(32, 32, 255, 0, 0));
    C3dMatrix view;
    view.MakeLookAt({0, -100, -200}, {0, 0, 0}, {0, -1, 0});
    m_draw.renderer = m_renderer;
    m_draw.factors = {0.0000001f, 0.0000001f, 0.0005f, 0.0005f, 56};
    m_renderer->m_backgroundColor = 0xFF000000u | kGrey << 16 | kGrey << 8 | kGrey;

    // 40 apart: a flight of 8 frames, 5 units a frame; the start and the
    // target are lowered by 10 to the ground.
    const float from[3] = {-20, 10, 0}, to[3] = {20, 10, 0};
    CArrowEffect arrow;
    arrow.SendMsg(nullptr, CArrowEffect::kMsgToPos, reinterpret_cast<intptr_t>(from), reinterpret_cast<intptr_t>(to));
    const uint32_t start = m_res.now;
    struct Point {
        int x, y;
    };
    std::vector<Point> screen;
    for (float x : {-20.0f, 0.0f, 20.0f}) {
        D3DTLVERTEX v;
        m_renderer->ProjectVertex({x, 0, 0}, view, &v);
        ASSERT_TRUE(v.x >= 4 && v.x < kWidth - 4 && v.y >= 4 && v.y < kHeight - 4) << x;
        screen.push_back({int(v.x), int(v.y)});
    }
    ASSERT_GT(std::abs(screen[1].x - screen[0].x), 16);

    const int frames[] = {0, 4, 8};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(frames[i]);
        m_res.now = start + uint32_t(frames[i]) * 24;
        ASSERT_TRUE(arrow.OnProcess());
        m_renderer->ClearToBackground();
        arrow.Render(view);
        ASSERT_TRUE(m_renderer->DrawScene());
        const auto px = ReadBack();
        for (size_t j = 0; j < 3; ++j)
            EXPECT_EQ(RedNear(px, screen[j].x, screen[j].y, 3), i == j) << "point " << j;
    }
    m_res.now = start + 9 * 24;
    EXPECT_FALSE(arrow.OnProcess());
}

} // namespace
