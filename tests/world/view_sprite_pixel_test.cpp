// The camera and sprite drawing joined on a real OpenGL device: the sample
// map loaded into a world, the user's character (a writer-made red
// villager with its shadow) standing on a known cell, and one frame drawn
// through the camera's view and draw order with the client's sprite
// drawing neighbours answering from that camera and its world. The body
// shows tinted by its cell's light while the lightmap switch is on, the
// shadow darkens the grass at the ground's height, and the grass nearer
// the camera keeps its colour.
#include "../actors/sprite_files.h"
#include "../actors/sprite_spots.h"
#include "actors/player.h"
#include "actors/able_to_make_effect.h"
#include "sample_map_sprite_fixture.h"
#include "session/session.h"

namespace {

using ViewSpritePixelTest = SampleMapSpritePixelTest;

// A plain sprite object of the default job: the villager.
class Villager final : public CAbleToMakeEffect {
public:
    bool OnProcess() override { return true; }
};

TEST_F(ViewSpritePixelTest, TheCameraShowsTheSampleMapWithASpriteOnIt)
{
    // Four times the usual villager: the camera keeps its distance.
    constexpr int kSize = 4;
    AddRedVillagerAndShadow(m_actors, kSize);
    m_world.Load();
    ASSERT_TRUE(m_worldNeighbours.errors.empty());
    ASSERT_NE(m_world.m_ground, nullptr);
    ASSERT_NE(m_world.m_attr, nullptr);
    ASSERT_NE(m_world.m_player, nullptr);
    ShowTexturesAlone();

    // The character at the centre of cell (3, 2) of the 24 x 16 grid of
    // 5-unit cells, on the ground there (raised: y points down). The cell
    // lies on the grass tile (1, 1) of the dry rise west of the pond, one
    // of the flattest: a slope would hide part of the flat shadow behind the
    // ground.
    constexpr int kCellX = 3, kCellZ = 2;
    const float x = (kCellX - 12) * 5 + 2.5f, z = (kCellZ - 8) * 5 + 2.5f;
    const float groundY = m_world.m_attr->GetHeight(x, z);
    ASSERT_LT(groundY, -2.0f);  // a ground at 0 would put the shadow elsewhere
    // The camera follows the user's character; a plain villager stands in
    // its place (the character's own layers are not under test here).
    CPlayer& player = *m_world.m_player;
    auto* villager = new Villager;
    m_world.m_objects.push_back(villager);
    for (CRenderObject* object : {static_cast<CRenderObject*>(&player), static_cast<CRenderObject*>(villager)}) {
        object->m_position[0] = x;
        object->m_position[1] = groundY;
        object->m_position[2] = z;
        object->m_shadowVisible = 0;
    }
    villager->m_shadowVisible = 1;
    // The cell's light: half red, so the body's red halves under it.
    m_world.m_ground->m_cellColors.at(size_t(kCellX + kCellZ * 24)) = {0.5f, 1.0f, 1.0f};

    // The camera follows the character from its start: 300 away (the
    // distance its sprite depths are made for), 45 degrees above.
    CView view(m_viewNeighbours);
    AimFixedCamera(view);

    const float ground[3] = {x, groundY, z};
    const ScreenPoint foot = Project(view, ground, kSize);
    // Screen pixels per pixel of the usual villager.
    const float p = foot.pixelsPerPixel;
    ASSERT_GT(p, 0.75f);  // the body is at least 12 pixels wide
    const Rgb shaded{kGrass.r / 2, kGrass.g / 2, kGrass.b / 2};
    const struct {
        int lightmapOn;
        int bodyRed;
    } cases[] = {{1, 127}, {0, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lightmapOn ? "lightmaps on" : "lightmaps off");
        g_lightmapOn = c.lightmapOn;
        DrawFrame(view);
        ExpectSpriteSpots(ReadBack(), kWidth, kHeight, int(foot.x), int(foot.y), p,
                          {
                              {"body", 0, -16, c.bodyRed, 0, 0},
                              {"body top", -6, -30, c.bodyRed, 0, 0},
                              {"shadow left", -16, 0, shaded.r, shaded.g, shaded.b},
                              {"shadow right", 16, 1, shaded.r, shaded.g, shaded.b},
                              {"grass below the shadow", 0, 12, kGrass.r, kGrass.g, kGrass.b},
                          });
    }
}

} // namespace
