// The top-level aura round a writer-sprite actor on the sample map, on a
// real screen: spawned the way an actor's status asks for it, it draws with
// the sample world's own textures; its ribbon rings change the picture where
// they lie, and beyond what its discs and rings cover the picture is the
// scene's own.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "clip_pixel_fixture.h"
#include "effect_probe.h"
#include "effects/classes/level99_effect.h"
#include "effects/particles/particle.h"
#include "files/formats/bitmap_res.h"
#include "render/texture.h"
#include "sample-world/sample_aura_effects.h"
#include "sample-world/sample_fight_effects.h"
#include "sample-world/sample_square_effects.h"

namespace {

constexpr float kScale = 4;
constexpr int kSteps = 10;
// At most how far the rings reach out from the feet: the widest radius
// and the widest ribbon, in world units.
constexpr float kReach = 4.3f + 15.0f;
constexpr int kCellX = 12, kCellY = 8;  // the map's middle: ground all round, well inside the screen

class AuraPixelTest : public ClipPixelTest {
protected:
    void SetUp() override
    {
        ClipPixelTest::SetUp();
        std::vector<sampleworld::SampleFile> files;
        for (const auto& writer : {sampleworld::SampleAuraEffects, sampleworld::SampleSquareEffects,
                                   sampleworld::SampleFightEffects})
            for (sampleworld::SampleFile& file : writer()) files.push_back(std::move(file));
        for (const sampleworld::SampleFile& file : files) m_files.insert(SampleTextureName(file.path));
        UseSampleTextures(std::move(files), &m_asked);
        m_effects->Manager().ReplaceAllocator(CLevel99Effect::kEffectId,
                                              std::make_unique<CEffectAllocator<CLevel99Effect>>());
    }
    void TearDown() override
    {
        m_effects->Manager().ClearEffects();
        ClipPixelTest::TearDown();
    }

    // The names of the sample world's pictures, and the names asked for.
    std::set<std::string> m_files;
    std::set<std::string> m_asked;
};

// Where a drawn particle's quad lies on the screen.
struct ScreenQuad {
    float left, top, right, bottom, middleX, middleY, depth;
};

ScreenQuad OnScreen(const CParticle& particle)
{
    const D3DTLVERTEX* v = particle.m_quad.m_quadVertices;
    ScreenQuad q{v[0].x, v[0].y, v[0].x, v[0].y, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        q.left = std::min(q.left, v[i].x), q.right = std::max(q.right, v[i].x);
        q.top = std::min(q.top, v[i].y), q.bottom = std::max(q.bottom, v[i].y);
        q.middleX += v[i].x / 4, q.middleY += v[i].y / 4, q.depth += v[i].z / 4;
    }
    return q;
}

TEST_F(AuraPixelTest, TheAurasRingsShowRoundTheActorAndNothingBeyondIt)
{
    CView view(m_viewNeighbours);
    TestActor* actor = PlaceBlockActor(view, kScale);
    ASSERT_NE(actor, nullptr);
    // Moved, with the hidden user's character the camera follows, to the
    // middle of the map.
    m_mode.CellToWorld(kCellX, kCellY, actor->m_position[0], actor->m_position[2]);
    actor->m_position[1] = m_world.m_attr->GetHeight(actor->m_position[0], actor->m_position[2]);
    std::copy(actor->m_position, actor->m_position + 3, m_world.m_player->m_position);
    AimFixedCamera(view);
    ASSERT_TRUE(actor->OnProcess());
    const int owner = int(actor->m_id);
    const C3dVector feet{actor->m_position[0], actor->m_position[1], actor->m_position[2]};
    FakeEffectScene& scene = m_effects->scene;
    scene.owners[owner] = feet;
    scene.viewCenter = feet;
    scene.camera = EffectCamera{m_renderer, &view.m_view, view.m_longitude, view.m_latitude};
    const std::vector<uint32_t> without = FrameWithEffects(view);

    m_effects->Manager().SpawnMaxLevelAura(actor, true, false);
    auto* aura = dynamic_cast<CLevel99Effect*>(m_effects->Manager().FindOwnerEffect(owner, CLevel99Effect::kEffectId));
    ASSERT_NE(aura, nullptr);
    ASSERT_EQ(aura->m_glowParticles.size(), size_t(CLevel99Effect::kGlows));
    ASSERT_EQ(aura->m_ringParticles.size(), size_t(CLevel99Effect::kRings * CLevel99Effect::kSegments));
    // The pictures the aura takes (its own, then the one the spawner gives
    // it) are the sample world's, and its particles hold the last (not the
    // blank texture of a missing file).
    for (const char* name : {CLevel99Effect::kGlowTexture, CLevel99Effect::kRingTexture, CEffectMgr::kMaxLevelAuraTexture})
        EXPECT_TRUE(m_asked.count(name) && m_files.count(name)) << name;
    for (const auto* list : {&aura->m_glowParticles, &aura->m_ringParticles})
        for (const CParticle* particle : *list) {
            ASSERT_NE(particle->m_texture, nullptr);
            EXPECT_EQ(particle->m_texture->m_imageWidth, sampleworld::kEffectTextureSize);
        }

    for (int step = 0; step < kSteps; ++step) m_effects->Manager().Process();
    const std::vector<uint32_t> with = FrameWithEffects(view);

    // Each ring's middle segments (where the texture is brightest across the
    // ribbon): the one nearest the camera lies in front of the actor, and
    // the blue ring is added to the picture there.
    for (int ring = 0; ring < CLevel99Effect::kRings; ++ring) {
        const CParticle* nearest = nullptr;
        for (const CParticle* segment : aura->m_ringParticles)
            if (segment->m_state == ring && segment->m_index >= 8 && segment->m_index <= 13 &&
                (!nearest || OnScreen(*segment).depth < OnScreen(*nearest).depth))
                nearest = segment;
        ASSERT_NE(nearest, nullptr);
        const ScreenQuad q = OnScreen(*nearest);
        ASSERT_GT(q.right - q.left, 1.0f) << ring << ": the segment was not put on the screen";
        ASSERT_TRUE(q.middleX >= 0 && q.middleX < kWidth && q.middleY >= 0 && q.middleY < kHeight)
            << ring << ": " << q.middleX << " " << q.middleY;
        const int x = int(q.middleX), y = int(q.middleY);
        const uint32_t before = At(without, x, y), after = At(with, x, y);
        EXPECT_GT(int(after & 255), int(before & 255) + 16) << ring << std::hex << " " << before << " " << after;
        for (int shift : {16, 8, 0}) EXPECT_GE(int(after >> shift & 255), int(before >> shift & 255)) << ring;
    }

    // What the discs and rings cover on the screen, and a pixel's margin
    // for the edges' rounding.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    std::vector<const CParticle*> drawn(aura->m_glowParticles.begin(), aura->m_glowParticles.end());
    for (const CParticle* segment : aura->m_ringParticles)
        if (segment->m_index > 0) drawn.push_back(segment);  // the first only seeds its ribbon
    for (const CParticle* particle : drawn) {
        const ScreenQuad q = OnScreen(*particle);
        left = std::min(left, q.left - 1), right = std::max(right, q.right + 1);
        top = std::min(top, q.top - 1), bottom = std::max(bottom, q.bottom + 1);
    }
    ASSERT_LT((right - left) * (bottom - top), 0.5f * float(kWidth * kHeight)) << "the aura fills the screen";
    // The ground twice the rings' reach to either side of the feet is the
    // scene's own.
    for (float side : {-2 * kReach, 2 * kReach}) {
        const float beyond[3] = {feet.x + side, feet.y, feet.z};
        const ScreenPoint p = Project(view, beyond, 1);
        ASSERT_TRUE(p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) << side;
        EXPECT_EQ(At(with, int(p.x), int(p.y)), At(without, int(p.x), int(p.y))) << side;
    }
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (At(with, x, y) == At(without, x, y)) continue;
            const bool inside = float(x) >= left && float(x) <= right && float(y) >= top && float(y) <= bottom;
            (inside ? changedInside : changedOutside) += 1;
        }
    EXPECT_GT(changedInside, 100);
    EXPECT_EQ(changedOutside, 0) << left << " " << top << " " << right << " " << bottom;
}

} // namespace
