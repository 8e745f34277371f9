// A thrown bottle and the song's light column round a writer-sprite actor
// on the sample map, on a real screen, drawn with the sample world's own
// pictures: the bottle shows above the straight line from the thrower to the
// target in mid-arc, the green column shows in front of the actor, and the
// ground well beyond both is the scene's own.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clip_pixel_fixture.h"
#include "effect_probe.h"
#include "effects/classes/throw_item_effect.h"
#include "effects/classes/yersk_song_effect.h"
#include "effects/particles/particle.h"
#include "render/texture.h"
#include "sample-world/sample_fight_effects.h"
#include "sample-world/sample_thrown_items.h"

namespace {

constexpr float kScale = 4;
constexpr int kCellX = 12, kCellY = 8;  // the map's middle
constexpr int kTargetId = 990001;

class ThrownSongPixelTest : public ClipPixelTest {
protected:
    void SetUp() override
    {
        ClipPixelTest::SetUp();
        std::vector<sampleworld::SampleFile> files = sampleworld::SampleThrownItems();
        for (sampleworld::SampleFile& file : sampleworld::SampleFightEffects()) files.push_back(std::move(file));
        UseSampleTextures(std::move(files));
        for (int id : {298, CYerskSongEffect::kEffectId})
            m_effects->Manager().ReplaceAllocator(id, id == 298 ? std::unique_ptr<CAllocator>(
                                                                      std::make_unique<CEffectAllocator<CThrowItemEffect>>())
                                                                : std::make_unique<CEffectAllocator<CYerskSongEffect>>());
    }
    void TearDown() override
    {
        m_effects->Manager().ClearEffects();
        ClipPixelTest::TearDown();
    }
    // The actor in the middle of the map, the camera on it; its feet.
    C3dVector PlaceActor(CView& view, int& owner)
    {
        TestActor* actor = PlaceBlockActor(view, kScale);
        if (!actor) return {};
        m_mode.CellToWorld(kCellX, kCellY, actor->m_position[0], actor->m_position[2]);
        actor->m_position[1] = m_world.m_attr->GetHeight(actor->m_position[0], actor->m_position[2]);
        std::copy(actor->m_position, actor->m_position + 3, m_world.m_player->m_position);
        AimFixedCamera(view);
        actor->OnProcess();
        owner = int(actor->m_id);
        const C3dVector feet{actor->m_position[0], actor->m_position[1], actor->m_position[2]};
        FakeEffectScene& scene = m_effects->scene;
        scene.owners[owner] = feet;
        scene.viewCenter = feet;
        scene.camera = EffectCamera{m_renderer, &view.m_view, view.m_longitude, view.m_latitude};
        return feet;
    }
    // The middle of a drawn particle's quad on the screen.
    static ScreenPoint Middle(const CParticle& p)
    {
        ScreenPoint m{0, 0, 1};
        for (const D3DTLVERTEX& v : p.m_quad.m_quadVertices) m.x += v.x / 4, m.y += v.y / 4;
        return m;
    }
    bool OnTheScreen(const ScreenPoint& p) const { return p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight; }
};

TEST_F(ThrownSongPixelTest, ABottleInMidArcShowsAboveItsLine)
{
    CView view(m_viewNeighbours);
    int owner = 0;
    const C3dVector feet = PlaceActor(view, owner);
    ASSERT_NE(owner, 0);
    const C3dVector target{feet.x + 40, feet.y, feet.z};
    m_effects->scene.owners[kTargetId] = target;
    const std::vector<uint32_t> without = FrameWithEffects(view);

    auto* bottle = dynamic_cast<CThrowItemEffect*>(m_effects->Manager().SpawnEffect(owner, 298, feet.x, feet.y, feet.z, kTargetId));
    ASSERT_NE(bottle, nullptr);
    ASSERT_NE(bottle->m_particles[0]->m_texture, nullptr);
    EXPECT_EQ(bottle->m_particles[0]->m_texture->m_imageWidth, sampleworld::kEffectTextureSize);
    for (int step = 0; step < 13; ++step) m_effects->Manager().Process();
    const std::vector<uint32_t> with = FrameWithEffects(view);

    const CParticle& lead = *bottle->m_particles[0];
    const ScreenPoint drawn = Middle(lead);
    ASSERT_TRUE(OnTheScreen(drawn)) << drawn.x << " " << drawn.y;
    EXPECT_NE(At(with, int(drawn.x), int(drawn.y)), At(without, int(drawn.x), int(drawn.y)));
    // The straight line 8 units up at the same point lies lower on the screen.
    const float onLine[3] = {lead.m_offset.x, lead.m_offset.y, lead.m_offset.z};
    const ScreenPoint line = Project(view, onLine, 1);
    EXPECT_LT(drawn.y, line.y - 10) << "the arc does not lift the bottle";
    // Behind the thrower the ground is the scene's own.
    const float beyond[3] = {feet.x - 20, feet.y, feet.z};
    const ScreenPoint far = Project(view, beyond, 1);
    ASSERT_TRUE(OnTheScreen(far));
    EXPECT_EQ(At(with, int(far.x), int(far.y)), At(without, int(far.x), int(far.y)));
}

TEST_F(ThrownSongPixelTest, TheSongsColumnShowsGreenInFrontOfTheActor)
{
    CView view(m_viewNeighbours);
    int owner = 0;
    const C3dVector feet = PlaceActor(view, owner);
    ASSERT_NE(owner, 0);
    const std::vector<uint32_t> without = FrameWithEffects(view);
    auto* song = dynamic_cast<CYerskSongEffect*>(
        m_effects->Manager().SpawnEffect(owner, CYerskSongEffect::kEffectId, feet.x, feet.y, feet.z, 0));
    ASSERT_NE(song, nullptr);
    for (int step = 0; step < 60; ++step) m_effects->Manager().Process();  // risen to about 85 units
    const std::vector<uint32_t> with = FrameWithEffects(view);

    // The wall segment nearest the camera: above the actor it adds its green.
    const CParticle* nearest = nullptr;
    float nearestDepth = 1e9f;
    for (const CParticle* segment : song->m_particles) {
        if (segment->m_index < 1 || segment->m_index > 20) continue;
        float depth = 0;
        for (const D3DTLVERTEX& v : segment->m_quad.m_quadVertices) depth += v.z / 4;
        if (depth < nearestDepth) nearest = segment, nearestDepth = depth;
    }
    ASSERT_NE(nearest, nullptr);
    const D3DTLVERTEX* v = nearest->m_quad.m_quadVertices;  // 0 and 1 the top edge, 2 and 3 the foot
    const ScreenPoint top{(v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2, 1};
    const ScreenPoint foot{(v[2].x + v[3].x) / 2, (v[2].y + v[3].y) / 2, 1};
    int greener = 0, onScreen = 0;
    for (int i = 0; i <= 50; ++i) {
        const ScreenPoint p{foot.x + (top.x - foot.x) * float(i) / 50, foot.y + (top.y - foot.y) * float(i) / 50, 1};
        if (!OnTheScreen(p)) continue;
        ++onScreen;
        const uint32_t before = At(without, int(p.x), int(p.y)), after = At(with, int(p.x), int(p.y));
        greener += int(after >> 8 & 255) > int(before >> 8 & 255) + 8;
    }
    ASSERT_GT(onScreen, 10) << foot.x << " " << foot.y << " " << top.x << " " << top.y;
    EXPECT_GT(greener, 5);
    // Far to either side the ground is the scene's own.
    for (float side : {-20.0f, 20.0f}) {
        const float beyond[3] = {feet.x + side, feet.y, feet.z};
        const ScreenPoint p = Project(view, beyond, 1);
        ASSERT_TRUE(OnTheScreen(p)) << side;
        EXPECT_EQ(At(with, int(p.x), int(p.y)), At(without, int(p.x), int(p.y))) << side;
    }
}

} // namespace
