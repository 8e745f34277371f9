// Primitives of the classic effects on the sample map, on a real screen: a
// red cone band, a crown ring and a cast's cylinder band round a monster
// (and an arc chain of two links over the ground beside it, and a magic
// circle laid on the ground cells) drawn with the writer's action blocks, and a green status icon in screen
// space that counts its seconds. Inside what each covers the picture
// changes; outside it is the one without it. A ray burst stands over a
// monster the same way, its rays changing the picture and the gaps between
// them not; so do a shockwave's ray star and a fog field over the ground.
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../actors/action_sprites.h"
#include "../actors/game_actor_fixture.h"
#include "../world/sample_map_sprite_fixture.h"
#include "app/adapters/effects/client_classic_effect_game.h"
#include "app/adapters/effects/client_prim_scene.h"
#include "app/adapters/effects/client_status_icon_game.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/explosion_routines.h"
#include "effects/classic/routines/column_beams.h"
#include "effects/classic/routines/drifting_fields.h"
#include "effects/classic/routines/glow_rings.h"
#include "effects/classic/routines/ground_marks.h"
#include "effects/classic/routines/heal_routines.h"
#include "effects/classic/routines/hit_routines.h"
#include "effects/classic/routines/screen_glows.h"
#include "effects/classic/routines/shockwave_rays.h"
#include "effects/classic/routines/shrinking_rings.h"
#include "effects/classic/routines/skill_sprites.h"
#include "effects/classic/routines/particle_bursts.h"
#include "effects/classic/routines/picture_launchers.h"
#include "effects/classic/routines/textured_effects.h"
#include "effects/classic/routines/scattered_bursts.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/reduced_effects.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "sample-world/sample_blasts.h"
#include "trail_sprite.h"
#include "sample-world/sample_magic_circle.h"
#include "sample-world/sample_skill_sprites.h"
#include "sample-world/sample_water_clouds.h"
#include "sample-world/sample_festival_pictures.h"
#include "../windows/quest/fake_cooltimer_clock.h"
#include "windows/quest/cooltimer.h"

namespace {

constexpr int kMapWidth = 24, kMapHeight = 16;

// The game mode as the primitives see it: the test's world takes them.
class PixelEffectGame final : public IClassicEffectGame {
public:
    explicit PixelEffectGame(CWorld& world) : m_world(world) {}
    int FrameTicks() override { return 1; }
    bool AddWorldObject(CGameObject* object) override
    {
        m_world.m_objects.push_back(object);
        return true;
    }
    void SendModeMsg(int, intptr_t, intptr_t, intptr_t) override {}
    uint32_t OwnAccountId() override { return 0; }
    void PlayWave(const std::string&, float, float, float) override {}
    CTexture* GetTexture(const std::string& name) override
    {
        const auto found = named.find(name);
        return found != named.end() ? found->second : &g_defaultTexture;
    }
    C3dVector PlayerPosition() override { return player; }
    std::string HitWaveName(int) override { return {}; }
    std::string WorldName() override { return {}; }

    // Textures by name; any other is the blank one.
    std::map<std::string, CTexture*> named;
    C3dVector player{};

private:
    CWorld& m_world;
};

class PrimPixelTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        g_lightmapOn = 0;
        shell::Install<IClassicEffectGame>(&m_game);
        shell::Install<IPrimRenderer>(&m_primRenderer);
        shell::Install<IStatusClock>(&m_clock);
        shell::Install<IStatusIconGame>(&m_statuses);
        AddActionBlockBody(m_actors);
        m_world.Load();
        ASSERT_TRUE(m_worldNeighbours.errors.empty());
        ShowTexturesAlone();
        m_mode.heights = m_world.m_attr;
        m_effect.SetLifetime(CQvnEffect::kEndless);
    }
    void TearDown() override
    {
        SampleMapSpritePixelTest::TearDown();
        shell::Install<IStatusIconGame>(nullptr);
        shell::Install<IStatusClock>(nullptr);
        shell::Install<IPrimRenderer>(nullptr);
        shell::Install<IClassicEffectGame>(nullptr);
    }

    static uint32_t At(const std::vector<uint32_t>& px, float x, float y)
    {
        return px[size_t(std::clamp(int(y), 0, kHeight - 1)) * kWidth + size_t(std::clamp(int(x), 0, kWidth - 1))] &
               0xFFFFFF;
    }
    static int Channel(uint32_t pixel, int shift) { return int(pixel >> shift & 255); }
    // The sample monster drawn by the writer's action blocks on cell (3, 2),
    // in the player's place, seen by the fixed camera; the effect stands
    // at its feet.
    void PlaceWriterActor(uint32_t id, float scale, CView& view)
    {
        auto* actor = new TestActor;
        actor->m_id = id;
        actor->m_job = 1002;
        actor->m_scale = scale;
        actor->m_shadowVisible = 0;
        m_mode.CellToWorld(3, 2, actor->m_position[0], actor->m_position[2]);
        AddActorInPlayersPlace(actor);
        AimFixedCamera(view);
        actor->SetState(0, 0);
        ASSERT_TRUE(actor->OnProcess());
        m_effect.m_pos = {actor->m_position[0], actor->m_position[1], actor->m_position[2]};
    }
    // A green status icon of status 46 on the screen at (60, 50), the fixed
    // camera aimed and the status clock at 12.9 s.
    CEffectPrim* LaunchGreenStatusIcon(CView& view)
    {
        AimFixedCamera(view);
        m_clock.now = 12'900;
        CEffectPrim* icon = m_effect.LaunchEffectPrim(prim_kind::kScreenSprite, 0, 0, 0);
        icon->m_flags = 4;
        icon->m_ownerOffset = {60, 50, 0};
        icon->m_width = icon->m_height = 10;
        icon->m_layer[0].m_active = 'b';
        icon->m_layer[0].m_angle = 46;
        icon->m_red = icon->m_blue = 40;
        return icon;
    }
    // The player, unseen, on the ground of cell (5, 4), the dry ground west
    // of the pond, the fixed camera aimed at it.
    CPlayer& HiddenPlayerOnDryGround(CView& view)
    {
        CPlayer& player = *m_world.m_player;
        m_mode.CellToWorld(5, 4, player.m_position[0], player.m_position[2]);
        player.m_position[1] = m_world.m_attr->GetHeight(player.m_position[0], player.m_position[2]);
        player.m_visible = 0;
        AimFixedCamera(view);
        return player;
    }
    // The picture with the primitive, then without it.
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> WithAndWithout(CView& view, CEffectPrim& prim)
    {
        DrawFrame(view);
        std::vector<uint32_t> with = ReadBack();
        prim.m_isVisible = 0;
        DrawFrame(view);
        prim.m_isVisible = 1;
        return {std::move(with), ReadBack()};
    }
    // The same for several primitives shown and hidden together.
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> WithAndWithout(CView& view,
                                                                           const std::vector<CEffectPrim*>& prims)
    {
        DrawFrame(view);
        std::vector<uint32_t> with = ReadBack();
        for (CEffectPrim* prim : prims) prim->m_isVisible = 0;
        DrawFrame(view);
        for (CEffectPrim* prim : prims) prim->m_isVisible = 1;
        return {std::move(with), ReadBack()};
    }

    // Drawn with and without the primitive: changed at its middle, `middleY`
    // above the feet, unchanged `reach` world units to either side.
    void ExpectDrawnRoundTheActor(CView& view, CEffectPrim& prim, float middleY, float reach)
    {
        const auto [with, without] = WithAndWithout(view, prim);
        const float middle[3] = {prim.m_pos.x, prim.m_pos.y + middleY, prim.m_pos.z};
        const ScreenPoint inside = Project(view, middle, 1);
        ASSERT_TRUE(inside.x > 4 && inside.x < kWidth - 4 && inside.y > 4 && inside.y < kHeight - 4);
        // Every changed pixel lies between the two points `reach` away on
        // either side (a ring is hollow: its middle may be the scene's).
        float left = 1e9f, right = -1e9f;
        for (float side : {-reach, reach}) {
            const float beyond[3] = {prim.m_pos.x + side, prim.m_pos.y + middleY, prim.m_pos.z};
            const ScreenPoint p = Project(view, beyond, 1);
            EXPECT_EQ(At(with, p.x, p.y), At(without, p.x, p.y)) << side;
            left = std::min(left, p.x), right = std::max(right, p.x);
        }
        int changedInside = 0, changedOutside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (At(with, float(x), float(y)) == At(without, float(x), float(y))) continue;
                (float(x) > left && float(x) < right ? changedInside : changedOutside) += 1;
            }
        EXPECT_GT(changedInside, 20);
        EXPECT_EQ(changedOutside, 0);
    }

    PixelEffectGame m_game{m_world};
    ClientPrimRenderer m_primRenderer;
    FakeStatusClock m_clock;
    FakeStatusIconGame m_statuses;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode{kMapWidth, kMapHeight};
    // The owner of the primitives; the world deletes them when it unloads.
    CQvnEffect m_effect;
};

TEST_F(PrimPixelTest, ConeBandRoundAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(41, 2, view);
    CEffectPrim* band = m_effect.LaunchEffectPrim(prim_kind::kConeBand, 0, 0, 0);
    band->m_sizeLimit = band->m_ringParam1 = 12;  // a cylinder round the actor
    band->m_height = 30;
    band->m_green = band->m_blue = 40;
    band->m_spread = 22.5f;
    band->m_alpha = 170;  // the actor shows through
    ASSERT_TRUE(band->OnProcess());

    const auto [with, without] = WithAndWithout(view, *band);
    // The band's axis half way up lies inside it: reddened.
    const float middle[3] = {band->m_pos.x, band->m_pos.y - 15, band->m_pos.z};
    const ScreenPoint inside = Project(view, middle, 1);
    ASSERT_TRUE(inside.x > 4 && inside.x < kWidth - 4 && inside.y > 4 && inside.y < kHeight - 4);
    const uint32_t red = At(with, inside.x, inside.y);
    EXPECT_NE(red, At(without, inside.x, inside.y));
    EXPECT_GT(Channel(red, 16), Channel(red, 8) + 60) << std::hex << red;
    // Beyond its widest point on either side, the scene alone.
    float left = 1e9f, right = -1e9f;
    for (int t = 0; t < 360; t += 10) {
        for (float y : {0.0f, -30.0f}) {
            const float rim[3] = {band->m_pos.x + 12 * CosDeg(t), band->m_pos.y + y, band->m_pos.z + 12 * SinDeg(t)};
            const ScreenPoint p = Project(view, rim, 1);
            left = std::min(left, p.x), right = std::max(right, p.x);
        }
    }
    ASSERT_GT(left, 6);
    ASSERT_LT(right, kWidth - 6);
    for (float x : {left - 4, right + 4})
        EXPECT_EQ(At(with, x, inside.y), At(without, x, inside.y)) << x;
}

TEST_F(PrimPixelTest, CrownRingUnderAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(42, 2, view);
    // A casting circle's dome, grown in full over 90 frames: walls of 20
    // leaning out from a ring of 12 at its feet, added in a pale red.
    CEffectPrim* ring = m_effect.LaunchEffectPrim(prim_kind::kGrowingDomes, 0, 0, 0);
    ring->m_lifetime = 1000;
    ring->m_size = 1;
    PrimLayer& layer = ring->m_layer[0];
    layer.m_active = 1;
    layer.m_arcSpan = 360;
    layer.m_radius = 12;
    layer.m_tilt = 60;
    layer.m_scale = 20;
    for (int frame = 0; frame < 90; ++frame) ASSERT_TRUE(ring->OnProcess());
    ASSERT_EQ(layer.m_alpha, 180);
    // Changed over the ring, the scene alone beyond its widest point.
    ExpectDrawnRoundTheActor(view, *ring, -8, 36);
}

// A cast's cylinder band: a burst column of walls of 16 leaning back from
// a ring of 4 at the actor's feet, in red.
TEST_F(PrimPixelTest, CastCylinderBandRoundAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(43, 2, view);
    CEffectPrim* band = m_effect.LaunchEffectPrim(prim_kind::kBurstColumns, 0, 0, 0);
    band->m_lifetime = 1000;
    band->m_size = 18;
    PrimLayer& layer = band->m_layer[0];
    layer.m_active = 1;
    layer.m_arcSpan = 360;
    layer.m_radius = 3.37f;
    layer.m_tilt = 74;
    layer.m_scale = 16;
    layer.m_alpha = 150;
    for (int frame = 0; frame < 9; ++frame) ASSERT_TRUE(band->OnProcess());
    ASSERT_EQ(layer.m_alpha, 240);
    ExpectDrawnRoundTheActor(view, *band, -7, 26);
    // What it covers turns red: redder than before and red above all.
    const auto [with, without] = WithAndWithout(view, *band);
    int changed = 0, reddened = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        const uint32_t a = with[i] & 0xFFFFFF, b = without[i] & 0xFFFFFF;
        if (a == b) continue;
        ++changed;
        reddened += Channel(a, 16) >= Channel(b, 16) && Channel(a, 16) > Channel(a, 8) + 60 &&
                    Channel(a, 16) > Channel(a, 0) + 60;
    }
    EXPECT_GT(reddened, 20);
    EXPECT_GT(reddened * 10, changed * 9) << reddened << " of " << changed;
}

// The blue cast circle (effect 441's rings): two pulsing rings of leaning
// bands at the actor's feet, added in their preset's blue. Inside the
// circle's reach the picture changes and turns bluer; beyond it the scene
// is its own.
TEST_F(PrimPixelTest, BlueCastCircleUnderAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(44, 2, view);
    m_effect.m_frame = 0;
    const size_t before = m_effect.m_prims.size();
    LaunchBlueCastRings(m_effect);
    ASSERT_EQ(m_effect.m_prims.size(), before + 2);
    CEffectPrim* outer = *std::next(m_effect.m_prims.begin(), long(before));
    CEffectPrim* inner = m_effect.m_prims.back();
    ASSERT_EQ(outer->m_kind, prim_kind::kBurstColumns);
    ASSERT_FLOAT_EQ(outer->m_size, 4);
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(outer->OnProcess());
        ASSERT_TRUE(inner->OnProcess());
    }
    inner->m_isVisible = 0;
    ExpectDrawnRoundTheActor(view, *outer, -8, 30);
    const auto [with, without] = WithAndWithout(view, *outer);
    int changed = 0, bluer = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        const uint32_t a = with[i] & 0xFFFFFF, b = without[i] & 0xFFFFFF;
        if (a == b) continue;
        ++changed;
        bluer += Channel(a, 0) - Channel(b, 0) > Channel(a, 16) - Channel(b, 16);
    }
    EXPECT_GT(bluer, 20);
    EXPECT_GT(bluer * 10, changed * 8) << bluer << " of " << changed;
}

// The test's statuses; the cool-down clocks are the client's, from the
// cool-down manager.
class ClientClocksStatusGame final : public IStatusIconGame {
public:
    std::vector<ActiveStatus> ActiveStatuses() override { return statuses; }
    std::string StatusIconName(int statusId, int group) override { return client.StatusIconName(statusId, group); }
    bool HasCooltimer(int statusId) override { return client.HasCooltimer(statusId); }
    void DrawCooltimer(int statusId, int x, int y) override { client.DrawCooltimer(statusId, x, y); }
    void FlushCooltimers(bool discard) override { client.FlushCooltimers(discard); }
    bool AreCooltimersHidden() override { return false; }
    std::vector<ActiveStatus> statuses;
    ClientStatusIconGame client;
};

// A status of ten minutes half gone: its 32 x 32 clock lights the right
// half of the green icon and leaves the left half green.
TEST_F(PrimPixelTest, StatusIconWithAGrowingClockAtHalf)
{
    ClientClocksStatusGame statuses;
    FakeCooltimerClock timerClock;
    shell::Install<IStatusIconGame>(&statuses);
    shell::Install<ICooltimerClock>(&timerClock);
    ASSERT_TRUE(CCooltimerMgr::CreateInstance());
    timerClock.now = 400'000;
    CCooltimerMgr::GetInstance()->SetTimer(46, 600'000, 100'000, 0);

    CView view(m_viewNeighbours);
    statuses.statuses = {{46, 95'400, {}}};
    CEffectPrim* icon = LaunchGreenStatusIcon(view);
    ASSERT_TRUE(icon->OnProcess());
    DrawFrame(view);
    const std::vector<uint32_t> with = ReadBack();
    CCooltimerMgr::DestroyInstance();
    shell::Install<ICooltimerClock>(nullptr);
    shell::Install<IStatusIconGame>(&m_statuses);

    for (float y : {46.0f, 50.0f, 55.0f}) {
        const uint32_t left = At(with, 55, y), right = At(with, 65, y);
        EXPECT_GT(Channel(left, 8), Channel(left, 16) + 60) << std::hex << left;  // the icon's green
        EXPECT_LT(Channel(left, 16), 80) << std::hex << left;
        EXPECT_GT(Channel(right, 16), 150) << std::hex << right;  // lit: white over green
        EXPECT_GT(Channel(right, 0), 150) << std::hex << right;
    }
}

TEST_F(PrimPixelTest, StatusIconWithItsSeconds)
{
    CView view(m_viewNeighbours);
    m_statuses.statuses = {{46, 95'400, {}}};
    CEffectPrim* icon = LaunchGreenStatusIcon(view);
    ASSERT_TRUE(icon->OnProcess());
    EXPECT_EQ(icon->m_layer[0].m_count, 95 - 12);

    const auto [with, without] = WithAndWithout(view, *icon);
    const uint32_t green = At(with, 60, 50);
    EXPECT_GT(Channel(green, 8), Channel(green, 16) + 60) << std::hex << green;
    EXPECT_GT(Channel(green, 8), Channel(green, 0) + 60) << std::hex << green;
    for (const auto& [x, y] : {std::pair{56.0f, 44.0f}, std::pair{64.0f, 57.0f}})
        EXPECT_EQ(At(with, x, y) & 0xFF00, green & 0xFF00) << x << " " << y;
    for (const auto& [x, y] : {std::pair{45.0f, 50.0f}, std::pair{75.0f, 50.0f}, std::pair{60.0f, 35.0f}})
        EXPECT_EQ(At(with, x, y), At(without, x, y)) << x << " " << y;
}

// --- a hit flash and a heal column over a writer actor ---
TEST_F(PrimPixelTest, HitFlashAndHealColumnOverAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(42, 1, view);
    // The flash of a blow: a ring across the facing, 10 above the feet.
    g_reducedEffects = 1;  // the ring alone
    qvn::HitSparks(m_effect, 0);
    g_reducedEffects = 0;
    ASSERT_EQ(m_effect.m_prims.size(), 1u);
    CEffectPrim* flash = m_effect.m_prims.back();
    ASSERT_TRUE(flash->OnProcess());
    ExpectDrawnRoundTheActor(view, *flash, -10, 40);
    flash->m_isVisible = 0;

    // The heal column at the feet, faded in over 30 frames.
    g_reducedEffects = 1;  // the column without motes
    m_effect.m_frame = 0;
    qvn::Heal(m_effect, 0);
    g_reducedEffects = 0;
    CEffectPrim* column = m_effect.m_prims.back();
    ASSERT_EQ(column->m_kind, prim_kind::kConeBand);
    for (int f = 0; f < 30; ++f) ASSERT_TRUE(column->OnProcess());
    ExpectDrawnRoundTheActor(view, *column, -15, 30);
}
// --- end of the hit flash and heal column ---

// --- the teleport's rings, its column and a footprint by a writer actor ---
TEST_F(PrimPixelTest, TeleportRingsColumnAndAFootprintByAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(43, 1, view);
    // The rings, grown in for 40 frames: walls round the feet, bluer than
    // the scene (their preset's blue).
    LaunchWarpRings(m_effect, "effect\\ring_purple.tga");
    CEffectPrim* rings = m_effect.m_prims.back();
    ASSERT_EQ(rings->m_kind, prim_kind::kWaveWalls);
    for (int f = 0; f < 40; ++f) ASSERT_TRUE(rings->OnProcess());
    ExpectDrawnRoundTheActor(view, *rings, -30, 12);
    {
        const auto [with, without] = WithAndWithout(view, *rings);
        const float middle[3] = {rings->m_pos.x, rings->m_pos.y - 30, rings->m_pos.z};
        const ScreenPoint p = Project(view, middle, 1);
        const uint32_t a = At(with, p.x, p.y), b = At(without, p.x, p.y);
        EXPECT_GT(Channel(a, 0) - Channel(b, 0), Channel(a, 16) - Channel(b, 16)) << std::hex << a << " " << b;
    }
    rings->m_isVisible = 0;

    // The column, half way up its swell (frame 45), the same way.
    m_effect.m_frame = 0;
    LaunchWarpColumn(m_effect, "effect\\Magic_Violet.tga", 0);
    CEffectPrim* column = m_effect.m_prims.back();
    ASSERT_EQ(column->m_kind, prim_kind::kSwellingColumns);
    for (int f = 0; f < 45; ++f) ASSERT_TRUE(column->OnProcess());
    ExpectDrawnRoundTheActor(view, *column, -30, 12);
    column->m_isVisible = 0;

    // The larger footprint, lit twice, on the ground at the feet.
    LaunchFootprint(m_effect, "effect\\foot_l2.tga", 1);
    CEffectPrim* print = m_effect.m_prims.back();
    ASSERT_EQ(print->m_kind, prim_kind::kFadingGroundSquare);
    ASSERT_TRUE(print->OnProcess());
    ExpectDrawnRoundTheActor(view, *print, 0, 10);
}
// --- end of the teleport's rings, column and footprint ---

// --- The turning magic circle under the conjurer ---
// A magic circle's square, 0.9 of its radius of 30 to each corner, on the
// ground at the actor's feet, turning a degree a frame: a point on the x
// axis 0.8 of the way to a corner lies outside the square while its
// corners point between the axes, inside once a corner points at it; past
// the corner the scene is always its own.
TEST_F(PrimPixelTest, TurningMagicCircleUnderAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(44, 1, view);
    LaunchTurningMagicCircle(m_effect, "effect\\mjin.tga", 0);
    CEffectPrim* circle = m_effect.m_prims.back();
    ASSERT_EQ(circle->m_kind, prim_kind::kTurningGroundSquare);
    const float reach = 0.9f * circle->m_layer[0].m_radius;
    const auto changedAt = [&](float along) {
        const auto [with, without] = WithAndWithout(view, *circle);
        const float at[3] = {circle->m_pos.x + along, circle->m_pos.y, circle->m_pos.z};
        const ScreenPoint p = Project(view, at, 1);
        EXPECT_TRUE(p.x > 2 && p.x < kWidth - 2 && p.y > 2 && p.y < kHeight - 2) << along;
        return At(with, p.x, p.y) != At(without, p.x, p.y);
    };
    for (int f = 0; f < 45; ++f) ASSERT_TRUE(circle->OnProcess());
    ASSERT_EQ(circle->m_layer[0].m_angle, 45);
    EXPECT_FALSE(changedAt(0.8f * reach)) << "an edge faces the point";
    EXPECT_FALSE(changedAt(-0.8f * reach));
    EXPECT_TRUE(changedAt(0.5f * reach)) << "well inside";
    for (int f = 0; f < 45; ++f) ASSERT_TRUE(circle->OnProcess());
    ASSERT_EQ(circle->m_layer[0].m_angle, 90);
    EXPECT_TRUE(changedAt(0.8f * reach)) << "a corner points at it";
    EXPECT_TRUE(changedAt(-0.8f * reach));
    EXPECT_FALSE(changedAt(1.15f * reach)) << "past the corner";
    EXPECT_FALSE(changedAt(-1.15f * reach));
}
// --- end of the turning magic circle ---

// --- The fire ring round a writer actor ---
// The spinning fire ring on the screen, 20 above the actor's feet, drawn
// with the sample world's ring: after two frames it is 21.4 pixels to its
// edge; the ring's band lies between 0.55 and 0.95 of that. On the band the
// picture changes in every direction; in the hollow middle and past the
// ring it is the scene's own.
TEST_F(PrimPixelTest, FireRingRoundAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(45, 1, view);
    const std::vector<uint32_t> pixels = sampleworld::FireRingPixels();
    CTexture ring(sampleworld::kBlastTextureSize, sampleworld::kBlastTextureSize, kPixelArgb8888);
    ring.Update(0, 0, sampleworld::kBlastTextureSize, sampleworld::kBlastTextureSize, pixels.data(), false, 0);
    m_game.named["effect\\FireRing.tga"] = &ring;
    const float feet[3] = {m_effect.m_pos.x, m_effect.m_pos.y, m_effect.m_pos.z};
    const ScreenPoint anchor = Project(view, feet, 1);
    m_effect.m_screenAnchor[0] = anchor.x;
    m_effect.m_screenAnchor[1] = anchor.y;
    m_effect.m_frame = 0;
    qvn::FireRing(m_effect, 0);
    CEffectPrim* fire = m_effect.m_prims.back();
    ASSERT_EQ(fire->m_kind, prim_kind::kScreenSprite);
    for (int f = 0; f < 2; ++f) ASSERT_TRUE(fire->OnProcess());
    ASSERT_NEAR(fire->m_width, 21.4f, 1e-3);
    const auto [with, without] = WithAndWithout(view, *fire);
    m_game.named.clear();
    const float cx = anchor.x, cy = anchor.y - 20, w = fire->m_width;
    ASSERT_TRUE(cx - 1.6f * w > 0 && cx + 1.6f * w < kWidth && cy - 1.6f * w > 0 && cy + 1.6f * w < kHeight);
    const float band = 0.5f * float(sampleworld::kFireRingInner + sampleworld::kFireRingOuter) * w;
    for (int degrees = 0; degrees < 360; degrees += 45) {
        const float c = std::cos(float(degrees) * 3.14159265f / 180), s = std::sin(float(degrees) * 3.14159265f / 180);
        const float onX = cx + band * c, onY = cy + band * s;
        EXPECT_NE(At(with, onX, onY), At(without, onX, onY)) << "on the ring at " << degrees;
        const float pastX = cx + 1.5f * w * c, pastY = cy + 1.5f * w * s;
        EXPECT_EQ(At(with, pastX, pastY), At(without, pastX, pastY)) << "past the ring at " << degrees;
    }
    EXPECT_EQ(At(with, cx, cy), At(without, cx, cy)) << "the hollow middle";
    EXPECT_EQ(At(with, cx + 0.2f * w, cy), At(without, cx + 0.2f * w, cy)) << "the hollow middle";
}
// --- end of the fire ring ---

// --- A sparkle cluster over a writer actor ---
// Two pairs of sparkles on opposite sides of the cluster's circle of 4, 8
// above the feet, across the camera's view: their squares face the camera
// and add the cluster's blue. Inside each square the picture turns bluer;
// the middle of the circle, the points past the squares and those above
// them are the scene alone.
TEST_F(PrimPixelTest, SparkleClusterOverAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(45, 1, view);
    FakePrimScene camera;  // the fixed camera's angles, for the facing step
    camera.longitude = view.m_longitude;
    camera.latitude = view.m_latitude;
    shell::Install<IPrimScene>(&camera);
    CEffectPrim* cluster = m_effect.LaunchEffectPrim(prim_kind::kSparkleCluster, 0, 0, 0);
    cluster->m_lifetime = 1000;
    PrimLayer& layer = cluster->m_layer[0];
    layer.m_active = 1;
    layer.m_radius = 3.5f;
    for (int q = 0; q < 4; ++q) {
        layer.m_param[4 * q] = 10;        // past its flare: it fades by 12
        layer.m_param[4 * q + 1] = 240;
        layer.m_vec[q].y = -8;
    }
    ASSERT_TRUE(cluster->OnProcess());
    shell::Install<IPrimScene>(nullptr);
    ASSERT_FLOAT_EQ(layer.m_param[1], 228);
    // The square's own x axis lies along the yaw: sparkles there and
    // opposite stand apart on the screen.
    const int across = ((cluster->m_layer[0].m_mode % 360) + 360) % 360;
    for (int q = 0; q < 4; ++q) layer.m_param[4 * q + 3] = float(q < 2 ? across : (across + 180) % 360);

    const auto [with, without] = WithAndWithout(view, *cluster);
    const auto screenAt = [&](float along, float up) {
        const float at[3] = {cluster->m_pos.x + along * CosDeg(across), cluster->m_pos.y - 8 - up,
                             cluster->m_pos.z + along * SinDeg(across)};
        const ScreenPoint p = Project(view, at, 1);
        EXPECT_TRUE(p.x > 2 && p.x < kWidth - 2 && p.y > 2 && p.y < kHeight - 2) << along << " " << up;
        return p;
    };
    for (float side : {-4.0f, 4.0f}) {
        const ScreenPoint p = screenAt(side, 0);
        const uint32_t a = At(with, p.x, p.y), b = At(without, p.x, p.y);
        EXPECT_NE(a, b) << side;
        EXPECT_GT(Channel(a, 0) - Channel(b, 0), Channel(a, 16) - Channel(b, 16)) << std::hex << a << " " << b;
    }
    for (const auto& [along, up] : {std::pair{0.0f, 0.0f}, std::pair{8.0f, 0.0f}, std::pair{-8.0f, 0.0f},
                                    std::pair{4.0f, 5.0f}, std::pair{-4.0f, -5.0f}}) {
        const ScreenPoint p = screenAt(along, up);
        EXPECT_EQ(At(with, p.x, p.y), At(without, p.x, p.y)) << along << " " << up;
    }
}
// --- end of the sparkle cluster ---

// --- An arc chain over the sample ground ---
// One arc of two links, from 6 beside a writer actor's feet outward across
// the camera's view: up by its radius and down again. The picture changes
// on the middle of each link and stays the scene's above the links, under
// the arc's top and past its far end.
TEST_F(PrimPixelTest, ArcChainOverTheSampleGround)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(45, 1, view);
    const C3dVector feet = m_effect.m_pos;
    // The ground direction that runs most nearly across the screen.
    auto screenOf = [&](const C3dVector& at) {
        const float p[3] = {at.x, at.y, at.z};
        return Project(view, p, 1);
    };
    int across = 0;
    float widest = -1;
    for (int tilt = 0; tilt < 360; tilt += 10) {
        const ScreenPoint a = screenOf(feet), b = screenOf(feet + C3dVector{CosDeg(tilt), 0, SinDeg(tilt)});
        if (b.x - a.x > widest) widest = b.x - a.x, across = tilt;
    }
    const C3dVector dir{CosDeg(across), 0, SinDeg(across)};
    const float r = 6;
    CEffectPrim* chain = m_effect.LaunchEffectPrim(prim_kind::kArcChain, 0, 0, 0);
    chain->m_lifetime = 1000;
    PrimLayer& layer = chain->m_layer[0];
    layer.m_active = 1;
    layer.m_alpha = 255;
    layer.m_count = 1;
    layer.m_mode = 0;
    layer.m_tilt = int16_t(across);
    layer.m_radius = r;
    layer.m_scale = 1.5f;
    layer.m_vec[1] = {1, 2, 0};
    layer.m_vec[0] = feet + C3dVector{6 * dir.x, 0, 6 * dir.z};
    layer.m_param[0] = 0, layer.m_param[1] = 90, layer.m_param[2] = 180;

    const auto [with, without] = WithAndWithout(view, *chain);
    // A point `along` the chain's ground direction from its start, `up`
    // above the start's height (the tube hangs 5 below its joints).
    const auto screenAt = [&](float along, float up) {
        const ScreenPoint p = screenOf(layer.m_vec[0] + C3dVector{along * dir.x, -up, along * dir.z});
        EXPECT_TRUE(p.x > 2 && p.x < kWidth - 2 && p.y > 2 && p.y < kHeight - 2) << along << " " << up;
        return p;
    };
    // The links' middles: halfway to joint 1 (r out, r up) and on to joint 2.
    for (float along : {0.5f * r, 1.5f * r}) {
        const ScreenPoint p = screenAt(along, 0.5f * r + 5);
        const uint32_t a = At(with, p.x, p.y), b = At(without, p.x, p.y);
        EXPECT_NE(a, b) << "on the link at " << along;
        EXPECT_GE(Channel(a, 16), Channel(b, 16)) << std::hex << a << " " << b;  // added, never darker
    }
    for (const auto& [along, up] : {std::pair{0.5f * r, 0.5f * r + 14}, std::pair{1.5f * r, 0.5f * r + 14},
                                    std::pair{r, 0.0f}, std::pair{2 * r + 6, 5.0f}}) {
        const ScreenPoint p = screenAt(along, up);
        EXPECT_EQ(At(with, p.x, p.y), At(without, p.x, p.y)) << "beside the chain at " << along << " " << up;
    }
}
// --- end of the arc chain ---

// --- A ghost copy behind a walking writer actor ---
// The actor walks east along a found path; where it set out, the ghost
// copies of the writer's trail sprite stand in its red motion, each with
// its green glow added 2 pixels round it. Inside the copy the picture
// turns redder while the actor walks on; west of the copy, past its glow,
// and above it the picture is the scene's.
TEST_F(PrimPixelTest, GhostCopyBehindAWalkingWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(48, 2, view);
    ASSERT_NE(AddTrailSprite(m_actors), nullptr);
    ClientPrimScene scene;
    const shell::ScopedInstall<IPrimScene> sceneInstalled(&scene);
    const C3dVector start = m_effect.m_pos;

    auto* actor = dynamic_cast<CGameActor*>(m_world.GetActorOrPlayerById(48));
    ASSERT_NE(actor, nullptr);
    m_mode.finder.SetAttr(m_world.m_attr);
    m_session.serverTime = m_actors.now = 80000;
    actor->m_pathStartTime = actor->m_lastServerTime = m_session.serverTime;
    ASSERT_TRUE(actor->FindPath(3, 2, 8, 8, 6, 2, 150));
    const std::vector<PATH_STEP> steps = actor->m_path.m_steps;
    ASSERT_GE(steps.size(), 3u);
    actor->SetState(1, 0);
    for (uint32_t t = m_session.serverTime + 24; t <= steps[2].time; t += 24) {
        m_session.serverTime = m_actors.now = t;
        ASSERT_TRUE(actor->OnProcess());
    }
    ASSERT_EQ(actor->m_state, 1);  // still on its way
    ASSERT_GT(actor->m_position[0], start.x + 4);

    CEffectPrim* ghosts = m_effect.LaunchEffectPrim(prim_kind::kGhostCopies, 0, 0, 0);
    ghosts->m_lifetime = 1000;
    ghosts->m_pos = start;
    ghosts->SetSprName(kTrailSprite);
    ghosts->SetActName(kTrailAction);
    ghosts->m_curMotion = 2;  // the first step turns to motion 0: red
    ghosts->m_frameDelay = 1000;
    ghosts->m_size = 10;
    ghosts->m_alpha = 200;
    PrimLayer& layer = ghosts->m_layer[0];
    layer.m_active = 1;
    layer.m_bytes[0] = 2;  // the greener glow
    ASSERT_TRUE(ghosts->OnProcess());
    ASSERT_EQ(ghosts->m_curMotion, 0);

    const auto [with, without] = WithAndWithout(view, *ghosts);
    const float feet[3] = {start.x, start.y, start.z};
    const ScreenPoint foot = Project(view, feet, ghosts->m_size);
    const float k = foot.pixelsPerPixel;  // screen pixels per sprite pixel
    ASSERT_GT(k, 1.5f);
    const float halfWidth = 0.5f * float(kTrailWidths[0]) * k, height = float(kTrailHeight) * k;
    const float middleY = foot.y - 0.5f * height;
    ASSERT_TRUE(foot.x - halfWidth > 12 && foot.y - height > 12 && foot.y < kHeight - 2);
    for (const auto& [x, y] : {std::pair{foot.x, middleY}, std::pair{foot.x - 0.5f * halfWidth, middleY}}) {
        const uint32_t a = At(with, x, y), b = At(without, x, y);
        EXPECT_NE(a, b) << x << " " << y;
        EXPECT_GT(Channel(a, 16), Channel(b, 16)) << std::hex << a << " " << b;
    }
    for (const auto& [x, y] : {std::pair{foot.x - halfWidth - 6, middleY}, std::pair{foot.x, foot.y - height - 6}})
        EXPECT_EQ(At(with, x, y), At(without, x, y)) << x << " " << y;
}
// --- end of the ghost copy ---

// --- A ray burst over a writer actor ---
// The twenty rays of a burst, 40 pixels above the actor's feet on the
// screen, five frames on (faded in halfway, longer, turned): each ray three
// pixels wide or more changes the picture along its middle; the
// angles between the rays and the points past the longest ray are the scene
// alone.
TEST_F(PrimPixelTest, RayBurstOverAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(46, 1, view);
    const float feet[3] = {m_effect.m_pos.x, m_effect.m_pos.y, m_effect.m_pos.z};
    const ScreenPoint anchor = Project(view, feet, 1);
    m_effect.m_screenAnchor[0] = anchor.x;
    m_effect.m_screenAnchor[1] = anchor.y;
    qv::SeedRand(215);
    m_effect.m_frame = 0;
    const size_t before = m_effect.m_prims.size();
    qvn::RayBurst(m_effect, 0);
    const std::vector<CEffectPrim*> rays(std::next(m_effect.m_prims.begin(), long(before)), m_effect.m_prims.end());
    ASSERT_EQ(rays.size(), 20u);
    for (int f = 0; f < 5; ++f)
        for (CEffectPrim* ray : rays) ASSERT_TRUE(ray->OnProcess());
    DrawFrame(view);
    const std::vector<uint32_t> with = ReadBack();
    for (CEffectPrim* ray : rays) ray->m_isVisible = 0;
    DrawFrame(view);
    const std::vector<uint32_t> without = ReadBack();

    const float cx = anchor.x, cy = anchor.y - 40;
    const auto onScreen = [](float x, float y) { return x > 2 && x < kWidth - 2 && y > 2 && y < kHeight - 2; };
    const auto wrap = [](int t) { return ((t % 360) + 360) % 360; };
    constexpr float kBetween = 30;  // the radius the gaps are sampled at
    const int margin = int(std::ceil(2.0f / kBetween * 180 / 3.14159265f)) + 1;  // two pixels
    bool nearARay[360] = {};
    float longest = 0;
    int inside = 0;
    for (const CEffectPrim* ray : rays) {
        const int right = prim::DegreesInTurn(ray->m_angle - ray->m_spread);
        int left = prim::DegreesInTurn(ray->m_angle + ray->m_spread);
        if (left < right) left += 360;
        for (int t = right - margin; t <= left + margin; ++t) nearARay[wrap(t)] = true;
        longest = std::max(longest, ray->m_height);
        const float reach = 0.8f * ray->m_height;
        if (reach * float(left - right) * 3.14159265f / 180 < 3) continue;  // too thin to be sure of a pixel
        const int middle = wrap((left + right) / 2);
        const float x = cx + reach * CosDeg(middle), y = cy - reach * SinDeg(middle);
        if (!onScreen(x, y)) continue;
        EXPECT_NE(At(with, x, y), At(without, x, y)) << "on the ray at " << middle;
        ++inside;
    }
    EXPECT_GE(inside, 3);
    int outside = 0;
    for (int t = 0; t < 360; t += 3) {
        for (const float reach : {kBetween, 1.2f * longest + 3}) {
            if (reach == kBetween && nearARay[t]) continue;
            const float x = cx + reach * CosDeg(t), y = cy - reach * SinDeg(t);
            if (!onScreen(x, y)) continue;
            EXPECT_EQ(At(with, x, y), At(without, x, y)) << "off the rays at " << t << ", " << reach;
            ++outside;
        }
    }
    EXPECT_GE(outside, 10);
}
// --- end of the ray burst ---


// --- The magic circle on the sample ground ---
// The scene the circle reads: the recording game mode's cells and the test
// world's ground, which draws the decals.
class GroundCellScene final : public IPrimScene {
public:
    GroundCellScene(CWorld& world, RecordingActorGameMode& mode) : m_world(world), m_mode(mode) {}
    float CameraLongitude() override { return 0; }
    float CameraLatitude() override { return -45; }
    float GroundHeight(float x, float z) override { return m_world.m_attr ? m_world.m_attr->GetHeight(x, z) : 0; }
    C3dVector ListenerPos() override { return {}; }
    bool ProjectPoint(const C3dVector&, const C3dMatrix&, float*, float*, float*, float*) override { return false; }
    float ScreenScale(float) override { return 1; }
    float BillboardDepthFactor() override { return 0; }
    int ScreenWidth() override { return GlDevice::kWidth; }
    int ScreenHeight() override { return GlDevice::kHeight; }
    void DrawSpriteClip(const SpriteQuad&, const uint32_t*, unsigned) override {}
    bool CellAt(float x, float z, int32_t* cellX, int32_t* cellZ) override
    {
        m_mode.WorldToCell(x, z, *cellX, *cellZ);
        return true;
    }
    void DrawCellDecal(const C3dMatrix& view, int32_t cellX, int32_t cellZ, uint32_t argb, CTexture* texture,
                       const float uv[4][2]) override
    {
        if (m_world.m_ground) m_world.m_ground->DrawCellDecal(view, cellX, cellZ, argb, texture, uv);
    }

private:
    CWorld& m_world;
    RecordingActorGameMode& m_mode;
};

// The sample world's magic circle at scale 1 and angle 0 on the 7 x 7
// cells (5 units each) round the dry ground west of the pond: the picture
// spans the block, so its outer ring stands 0.87 of the block's half-width
// from the middle. On the ring the ground turns bluer; in the clear middle,
// in the block's clear corners and past the block it is the ground's own.
TEST_F(PrimPixelTest, MagicCircleOnTheSampleGround)
{
    CView view(m_viewNeighbours);
    CPlayer& player = HiddenPlayerOnDryGround(view);
    GroundCellScene scene(m_world, m_mode);
    shell::Install<IPrimScene>(&scene);
    const std::vector<uint32_t> pixels = sampleworld::MagicCirclePixels();
    CTexture picture(sampleworld::kMagicCircleSize, sampleworld::kMagicCircleSize, kPixelArgb8888);
    picture.Update(0, 0, sampleworld::kMagicCircleSize, sampleworld::kMagicCircleSize, pixels.data(), false, 0);
    m_game.named["effect\\magic_target.tga"] = &picture;

    CEffectPrim* circle = m_effect.LaunchEffectPrim(prim_kind::kMagicCircle, 0, 0, 0);
    circle->m_lifetime = 1000;
    circle->m_pos = {player.m_position[0], player.m_position[1], player.m_position[2]};
    PrimLayer& layer = circle->m_layer[0];
    layer.m_active = 1;
    layer.m_scale = 1.0f;
    const auto [with, without] = WithAndWithout(view, *circle);
    m_game.named.clear();
    shell::Install<IPrimScene>(nullptr);

    const float half = 3.5f * 5.0f;  // the block's half-width
    const float ring = 0.5f * float(sampleworld::kMagicOuterInner + sampleworld::kMagicOuterOuter) * half;
    const auto screenAt = [&](float dx, float dz) {
        const float x = circle->m_pos.x + dx, z = circle->m_pos.z + dz;
        const float at[3] = {x, m_world.m_attr->GetHeight(x, z), z};
        const ScreenPoint p = Project(view, at, 1);
        EXPECT_TRUE(p.x > 2 && p.x < kWidth - 2 && p.y > 2 && p.y < kHeight - 2) << dx << " " << dz;
        return p;
    };
    for (const auto& [dx, dz] : {std::pair{ring, 0.0f}, std::pair{-ring, 0.0f}, std::pair{0.0f, ring},
                                 std::pair{0.0f, -ring}}) {
        const ScreenPoint p = screenAt(dx, dz);
        const uint32_t a = At(with, p.x, p.y), b = At(without, p.x, p.y);
        EXPECT_NE(a, b) << "on the ring at " << dx << " " << dz;
        EXPECT_GT(Channel(a, 0) - Channel(a, 16), Channel(b, 0) - Channel(b, 16) + 10)
            << std::hex << a << " " << b << " bluer at " << dx << " " << dz;
    }
    const float corner = 0.85f * half, past = 1.4f * half;
    for (const auto& [dx, dz] : {std::pair{0.0f, 0.0f}, std::pair{0.15f * half, 0.0f}, std::pair{corner, corner},
                                 std::pair{-corner, corner}, std::pair{corner, -corner}, std::pair{-corner, -corner},
                                 std::pair{past, 0.0f}, std::pair{-past, 0.0f}, std::pair{0.0f, past}}) {
        const ScreenPoint p = screenAt(dx, dz);
        EXPECT_EQ(At(with, p.x, p.y), At(without, p.x, p.y)) << "clear at " << dx << " " << dz;
    }
}
// --- end of the magic circle ---

// --- A ray star and a fog field over the sample ground ---
// A plain white picture of 16 x 16 under each of the names.
class WhitePictures {
public:
    WhitePictures(PixelEffectGame& game, std::initializer_list<const char*> names) : m_game(game)
    {
        const std::vector<uint32_t> white(size_t(kSize * kSize), 0xFFFFFFFFu);
        m_picture.Update(0, 0, kSize, kSize, white.data(), false, 0);
        for (const char* name : names) m_game.named[name] = &m_picture;
    }
    ~WhitePictures() { m_game.named.clear(); }
    WhitePictures(const WhitePictures&) = delete;
    WhitePictures& operator=(const WhitePictures&) = delete;

private:
    static constexpr int kSize = 16;
    PixelEffectGame& m_game;
    CTexture m_picture{kSize, kSize, kPixelArgb8888};
};

// The shockwave's star (effect 895's routine over its three first frames):
// twelve flat rays 100 long and 10 degrees wide, 30 degrees apart, 5 units
// over the open ground of cell (18, 3), the pond's water out of sight. On
// each ray the picture changes; midway between two rays, and anywhere off
// the rays, it is the ground's own.
TEST_F(PrimPixelTest, RayStarOverTheSampleGround)
{
    CView view(m_viewNeighbours);
    CPlayer& player = HiddenPlayerOnDryGround(view);
    m_mode.CellToWorld(18, 3, player.m_position[0], player.m_position[2]);
    player.m_position[1] = m_world.m_attr->GetHeight(player.m_position[0], player.m_position[2]);
    AimFixedCamera(view);
    WhitePictures pictures(m_game, {"effect\\alpha_center.tga"});
    m_effect.m_pos = {player.m_position[0], player.m_position[1], player.m_position[2]};
    const size_t before = m_effect.m_prims.size();
    for (int frame = 0; frame < 4; ++frame) {
        m_effect.m_frame = frame;
        LaunchShockwave(m_effect, "effect\\alpha_center.tga");
    }
    const std::vector<CEffectPrim*> stars(std::next(m_effect.m_prims.begin(), long(before)), m_effect.m_prims.end());
    ASSERT_EQ(stars.size(), 3u);
    for (CEffectPrim* star : stars) ASSERT_TRUE(star->OnProcess());
    const auto [with, without] = WithAndWithout(view, stars);

    const auto screenAt = [&](int degrees, float distance) {
        const float at[3] = {m_effect.m_pos.x + distance * CosDeg(degrees), m_effect.m_pos.y - 5,
                             m_effect.m_pos.z + distance * SinDeg(degrees)};
        return Project(view, at, 1);
    };
    const auto onScreen = [](const ScreenPoint& p) { return p.x > 2 && p.x < kWidth - 2 && p.y > 2 && p.y < kHeight - 2; };
    int onRays = 0, between = 0;
    for (int ray = 0; ray < 12; ++ray) {
        const int t = 30 * ray;
        for (const float distance : {20.0f, 30.0f}) {
            if (const ScreenPoint p = screenAt(t, distance); onScreen(p)) {
                EXPECT_NE(At(with, p.x, p.y), At(without, p.x, p.y)) << "on the ray at " << t << ", " << distance;
                ++onRays;
            }
            if (const ScreenPoint p = screenAt(t + 15, distance); onScreen(p)) {
                EXPECT_EQ(At(with, p.x, p.y), At(without, p.x, p.y)) << "between the rays at " << t + 15 << ", " << distance;
                ++between;
            }
        }
    }
    EXPECT_GE(onRays, 12);
    EXPECT_GE(between, 12);
    // Every changed pixel lies on a ray (or a pixel from one): the triangle
    // from the middle to its end, a little widened and lengthened.
    struct Triangle {
        ScreenPoint a, b, c;
    };
    std::vector<Triangle> rays;
    const ScreenPoint middle = screenAt(0, 0);
    for (int ray = 0; ray < 12; ++ray)
        rays.push_back({middle, screenAt(30 * ray - 7, 105), screenAt(30 * ray + 7, 105)});
    const auto side = [](const ScreenPoint& p, const ScreenPoint& q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    const auto inARay = [&](float x, float y) {
        return std::any_of(rays.begin(), rays.end(), [&](const Triangle& r) {
            const float d1 = side(r.a, r.b, x, y), d2 = side(r.b, r.c, x, y), d3 = side(r.c, r.a, x, y);
            return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        });
    };
    const auto onARay = [&](float x, float y) {
        for (const float dx : {-1.0f, 0.0f, 1.0f})
            for (const float dy : {-1.0f, 0.0f, 1.0f})
                if (inARay(x + dx, y + dy)) return true;
        return false;
    };
    int changedOnRays = 0, changedElsewhere = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (At(with, float(x), float(y)) == At(without, float(x), float(y))) continue;
            (onARay(float(x), float(y)) ? changedOnRays : changedElsewhere) += 1;
        }
    EXPECT_GT(changedOnRays, 100);
    EXPECT_EQ(changedElsewhere, 0);
}

// A fog field (effect 515's routine) round the user on the
// dry ground west of the pond, 120 steps in: each puff is a square about
// its drifting centre facing the camera. At the middle of every puff on the
// screen the picture changes, and no pixel changes outside the puffs.
TEST_F(PrimPixelTest, FogFieldOverTheSampleGround)
{
    CView view(m_viewNeighbours);
    CPlayer& player = HiddenPlayerOnDryGround(view);
    GroundCellScene scene(m_world, m_mode);
    shell::Install<IPrimScene>(&scene);
    WhitePictures pictures(m_game, {"effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga"});
    m_game.player = {player.m_position[0], player.m_position[1], player.m_position[2]};
    qv::SeedRand(515);
    m_effect.m_frame = 0;
    const size_t before = m_effect.m_prims.size();
    LaunchDriftingField(m_effect, 3);
    ASSERT_EQ(m_effect.m_prims.size(), before + 1);
    CEffectPrim& field = *m_effect.m_prims.back();
    for (int step = 0; step < 120; ++step) ASSERT_TRUE(field.OnProcess());
    const auto [with, without] = WithAndWithout(view, field);
    shell::Install<IPrimScene>(nullptr);

    // Each puff's middle on the screen and how far its square reaches there.
    struct Disc {
        float x, y, reach;
    };
    std::vector<Disc> discs;
    int middles = 0;
    for (const PrimLayer& layer : field.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const C3dVector& c = layer.m_vec[0];
        const float middle[3] = {c.x, c.y, c.z};
        const ScreenPoint p = Project(view, middle, 1);
        float reach = 0;
        const float size = layer.m_radius * 1.05f;
        for (const C3dVector& axis : {C3dVector{size, 0, 0}, C3dVector{0, size, 0}, C3dVector{0, 0, size}}) {
            const float edge[3] = {c.x + axis.x, c.y + axis.y, c.z + axis.z};
            const ScreenPoint e = Project(view, edge, 1);
            reach = std::max(reach, std::hypot(e.x - p.x, e.y - p.y));
        }
        discs.push_back({p.x, p.y, reach * 1.5f + 3});
        if (p.x < 2 || p.x >= kWidth - 2 || p.y < 2 || p.y >= kHeight - 2) continue;
        EXPECT_NE(At(with, p.x, p.y), At(without, p.x, p.y)) << "at a puff's middle " << p.x << " " << p.y;
        ++middles;
    }
    EXPECT_GE(middles, 1);
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (At(with, float(x), float(y)) == At(without, float(x), float(y))) continue;
            const bool inside = std::any_of(discs.begin(), discs.end(), [&](const Disc& d) {
                return std::hypot(float(x) - d.x, float(y) - d.y) <= d.reach;
            });
            (inside ? changedInside : changedOutside) += 1;
        }
    EXPECT_GT(changedInside, 20);
    EXPECT_EQ(changedOutside, 0);
}

// The fog the local world brings over the pond (effect 515 on the user's
// character) with the user on the dry shore east of the water: two seconds
// (120 steps) on, the puffs that drift over the pond's water cells are
// drawn there: at the middle of each on the screen the picture changes.
TEST_F(PrimPixelTest, TheFogIsDrawnOverThePondsWater)
{
    constexpr int kGroundFog = 515;
    CView view(m_viewNeighbours);
    CPlayer& player = *m_world.m_player;
    m_mode.CellToWorld(13, 10, player.m_position[0], player.m_position[2]);
    player.m_position[1] = m_world.m_attr->GetHeight(player.m_position[0], player.m_position[2]);
    player.m_visible = 0;
    AimFixedCamera(view);
    m_game.player = {player.m_position[0], player.m_position[1], player.m_position[2]};
    GroundCellScene scene(m_world, m_mode);
    shell::Install<IPrimScene>(&scene);
    WhitePictures pictures(m_game, {"effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga"});

    qv::SeedRand(229);
    auto* fog = dynamic_cast<CQvnEffect*>(player.LaunchEffect(kGroundFog, 0, 0, 0, 0));
    ASSERT_NE(fog, nullptr);
    ASSERT_TRUE(fog->OnProcess());  // its first frame launches the puffs
    const std::vector<CEffectPrim*> fields(fog->m_prims.begin(), fog->m_prims.end());
    ASSERT_FALSE(fields.empty());
    for (int step = 0; step < 120; ++step)
        for (CEffectPrim* field : fields) ASSERT_TRUE(field->OnProcess());
    const auto [with, without] = WithAndWithout(view, fields);
    shell::Install<IPrimScene>(nullptr);

    int overWater = 0;
    for (const CEffectPrim* field : fields)
        for (const PrimLayer& layer : field->m_layer) {
            if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
            const C3dVector& c = layer.m_vec[0];
            int32_t cellX = 0, cellZ = 0;
            m_mode.WorldToCell(c.x, c.z, cellX, cellZ);
            const CAttrCell* cell = m_world.m_attr->GetCell(cellX, cellZ);
            if (!cell || cell->type != 3) continue;
            const float middle[3] = {c.x, c.y, c.z};
            const ScreenPoint p = Project(view, middle, 1);
            if (p.x < 2 || p.x >= kWidth - 2 || p.y < 2 || p.y >= kHeight - 2) continue;
            EXPECT_NE(At(with, p.x, p.y), At(without, p.x, p.y)) << "over the water of cell " << cellX << " " << cellZ;
            ++overWater;
        }
    EXPECT_GE(overWater, 3);
    m_actors.ClearWorld();  // the field, before the world takes its puffs
}
// --- end of the ray star and the fog field ---

// --- A waterfall and a light pillar over the sample ground ---
// Each stands on the dry ground west of the pond, seen by the fixed camera:
// the waterfall's sheet (squeezed to a tenth of its height: 36 wide and
// 20 tall over its foot) and the pillar's shafts and rings (a box about 8
// to each side and 30 tall, grown in over 90 steps). Inside their bounds
// the picture changes; beside them and above them it is the ground's own.
TEST_F(PrimPixelTest, WaterfallAndLightPillarOverTheSampleGround)
{
    CView view(m_viewNeighbours);
    CPlayer& player = HiddenPlayerOnDryGround(view);
    constexpr int kSize = 32;
    std::vector<std::unique_ptr<CTexture>> sheets;
    for (int f = 0; f < 3; ++f) {
        const std::vector<uint32_t> pixels = sampleworld::WaterfallPixels(sampleworld::kWaterfallColour, f);
        sheets.push_back(std::make_unique<CTexture>(kSize, kSize, kPixelArgb8888));
        sheets.back()->Update(0, 0, kSize, kSize, pixels.data(), false, 0);
        m_game.named["effect\\waterfall1" + std::to_string(f + 1) + ".tga"] = sheets.back().get();
    }
    const std::vector<uint32_t> blue(size_t(kSize * kSize), 0xFF70A8FFu);
    CTexture ring(kSize, kSize, kPixelArgb8888);
    ring.Update(0, 0, kSize, kSize, blue.data(), false, 0);
    m_game.named["effect\\ring_blue.tga"] = &ring;
    m_effect.m_pos = {player.m_position[0], player.m_position[1], player.m_position[2]};

    struct Case {
        const char* what;
        int steps;
        float middle, beside, above;  // heights over the foot; the distance to the side
    };
    const Case cases[] = {{"waterfall", 3, -8, 30, -45}, {"light pillar", 120, -15, 20, -42}};
    for (const Case& c : cases) {
        m_effect.m_frame = 0;
        m_effect.m_param[0] = 100;
        if (c.what[0] == 'w') LaunchWaterfall(m_effect, 0, 0, 0);
        else LaunchLightPillar(m_effect, "effect\\ring_blue.tga", 10);
        CEffectPrim* prim = m_effect.m_prims.back();
        ASSERT_EQ(prim->m_kind, c.what[0] == 'w' ? prim_kind::kScrollingStrip : prim_kind::kTracedBorder);
        for (int f = 0; f < c.steps; ++f) ASSERT_TRUE(prim->OnProcess());
        const auto [with, without] = WithAndWithout(view, *prim);
        prim->m_isVisible = 0;
        const auto screenAt = [&](float dx, float dy) {
            const float at[3] = {prim->m_pos.x + dx, prim->m_pos.y + dy, prim->m_pos.z};
            const ScreenPoint p = Project(view, at, 1);
            EXPECT_TRUE(p.x > 2 && p.x < kWidth - 2 && p.y > 2 && p.y < kHeight - 2) << c.what << " " << dx << " " << dy;
            return p;
        };
        const ScreenPoint inside = screenAt(0, c.middle);
        EXPECT_NE(At(with, inside.x, inside.y), At(without, inside.x, inside.y)) << c.what << " inside";
        for (const auto& [dx, dy] : {std::pair{c.beside, c.middle}, std::pair{-c.beside, c.middle},
                                     std::pair{0.0f, c.above}}) {
            const ScreenPoint p = screenAt(dx, dy);
            EXPECT_EQ(At(with, p.x, p.y), At(without, p.x, p.y)) << c.what << " clear at " << dx << " " << dy;
        }
    }
    m_game.named.clear();
}
// --- end of the waterfall and the light pillar ---
// --- The water swirl's animated square ---
// The water swirl (effect 838) lays its square of 51 water pictures flat 2
// units over the dry ground: after some pictures have played, its middle
// changes the screen and the ground beyond its corners is its own.
TEST_F(PrimPixelTest, WaterSwirlSquareLiesFlatOverTheSampleGround)
{
    CView view(m_viewNeighbours);
    CPlayer& player = HiddenPlayerOnDryGround(view);
    constexpr int kSize = 32;
    std::vector<std::unique_ptr<CTexture>> frames;
    for (int f = 0; f <= 50; ++f) {
        const std::vector<uint32_t> pixels = sampleworld::WaterfallPixels(sampleworld::kWaterfallColour, f);
        frames.push_back(std::make_unique<CTexture>(kSize, kSize, kPixelArgb8888));
        frames.back()->Update(0, 0, kSize, kSize, pixels.data(), false, 0);
        char name[32];
        std::snprintf(name, sizeof name, "effect\\W_c_%02d.tga", f);
        m_game.named[name] = frames.back().get();
    }
    m_effect.m_pos = {player.m_position[0], player.m_position[1], player.m_position[2]};
    m_effect.m_frame = 0;
    m_effect.m_param[0] = 20;
    m_effect.m_param[1] = 0;
    LaunchTextureSwirl(m_effect, 2, 0);
    CEffectPrim* prim = m_effect.m_prims.back();
    ASSERT_EQ(prim->m_kind, prim_kind::kPulsingSquare);
    for (int f = 0; f < 42; ++f) ASSERT_TRUE(prim->OnProcess());
    ASSERT_FLOAT_EQ(prim->m_layer[0].m_param[1], 10) << "ten pictures on";
    const auto [with, without] = WithAndWithout(view, *prim);
    prim->m_isVisible = 0;
    const auto screenAt = [&](float dx, float dz) {
        const float at[3] = {prim->m_pos.x + dx, prim->m_pos.y - 2, prim->m_pos.z + dz};
        const ScreenPoint p = Project(view, at, 1);
        EXPECT_TRUE(p.x > 2 && p.x < kWidth - 2 && p.y > 2 && p.y < kHeight - 2) << dx << " " << dz;
        return p;
    };
    const ScreenPoint inside = screenAt(0, 0);
    EXPECT_NE(At(with, inside.x, inside.y), At(without, inside.x, inside.y)) << "inside";
    for (const auto& [dx, dz] : {std::pair{30.0f, 0.0f}, std::pair{-30.0f, 0.0f}, std::pair{0.0f, 30.0f},
                                 std::pair{0.0f, -30.0f}}) {
        const ScreenPoint p = screenAt(dx, dz);
        EXPECT_EQ(At(with, p.x, p.y), At(without, p.x, p.y)) << "clear at " << dx << " " << dz;
    }
    m_game.named.clear();
}
// --- end of the water swirl's animated square ---

// --- The plain trap's sprite on the sample ground ---
// The skill sprite of the plain trap (effect 743), the sample world's
// writer sprite under the name the routine asks for, stands at its anchor
// on the dry ground: inside the picture's bounds the screen changes, in a
// frame of ground round them it is the ground's own.
TEST_F(PrimPixelTest, ThePlainTrapStandsAtItsAnchorOverTheGround)
{
    CView view(m_viewNeighbours);
    CPlayer& player = HiddenPlayerOnDryGround(view);
    ClientPrimScene scene;
    const shell::ScopedInstall<IPrimScene> sceneInstalled(&scene);
    m_effect.m_pos = {player.m_position[0], player.m_position[1], player.m_position[2]};
    const std::string base = qvn::SpriteBase("\xb1\xe2\xba\xbb\xc6\xae\xb7\xa6");
    const std::vector<uint8_t> spr = sprites::WriteSpr(sampleworld::TrapSprite());
    auto sprite = std::make_unique<CSprRes>();
    ASSERT_TRUE(sprite->LoadFromMemory(spr.data(), spr.size(), (base + ".spr").c_str()));
    m_actors.resources[base + ".spr"] = std::move(sprite);
    ASSERT_NE(m_actors.AddAct(base + ".act", sampleworld::TrapAct()), nullptr);

    LaunchSkillSprite(m_effect, 50);
    CEffectPrim* trap = m_effect.m_lastPrim;
    ASSERT_NE(trap, nullptr);
    ASSERT_EQ(trap->m_kind, prim_kind::kFlyingSprite);
    ASSERT_NE(trap->GetActRes(), nullptr);
    // Seen from the fixed camera's distance the trap is a few pixels wide:
    // drawn ten times larger, as a larger act layer would be.
    trap->m_size = 10;
    trap->FillSegmentHistory();
    ASSERT_TRUE(trap->OnProcess());

    const auto [with, without] = WithAndWithout(view, *trap);
    const float feet[3] = {trap->m_pos.x, trap->m_pos.y, trap->m_pos.z};
    const ScreenPoint foot = Project(view, feet, trap->m_size);
    const float k = foot.pixelsPerPixel;
    ASSERT_GT(k, 1.5f);
    const float halfWidth = 0.5f * float(sampleworld::kTrapWidth) * k, height = float(sampleworld::kTrapHeight) * k;
    ASSERT_TRUE(foot.x - halfWidth > 20 && foot.x + halfWidth < kWidth - 20 && foot.y - height > 20 &&
                foot.y < kHeight - 20);
    // A margin for the anchor's one unit up and the edges' rounding; past
    // it, a frame of ground 16 pixels wide round the picture (farther off,
    // the pond's water moves between the two draws).
    const float margin = 3 + k, left = foot.x - halfWidth - margin, right = foot.x + halfWidth + margin;
    const float top = foot.y - height - margin, bottom = foot.y + margin;
    int changedInside = 0, changedOutside = 0;
    for (int y = int(top) - 16; y <= int(bottom) + 16; ++y)
        for (int x = int(left) - 16; x <= int(right) + 16; ++x) {
            if (At(with, float(x), float(y)) == At(without, float(x), float(y))) continue;
            const bool inside = float(x) >= left && float(x) <= right && float(y) >= top && float(y) <= bottom;
            (inside ? changedInside : changedOutside) += 1;
        }
    EXPECT_GT(float(changedInside), 0.2f * halfWidth * height);
    EXPECT_EQ(changedOutside, 0) << foot.x << " " << foot.y << " " << k;
    // The iron ring left of the middle changes the picture.
    EXPECT_NE(At(with, foot.x - 0.8f * halfWidth, foot.y - 0.5f * height),
              At(without, foot.x - 0.8f * halfWidth, foot.y - 0.5f * height));
}
// --- end of the plain trap ---

} // namespace

// --- The half moon and the spark shower over a writer actor ---
namespace {

// A picture of the sample world's pixels, kept by the test.
std::unique_ptr<CTexture> PictureOf(const std::vector<uint32_t>& pixels, int size)
{
    auto texture = std::make_unique<CTexture>(size, size, kPixelArgb8888);
    texture->Update(0, 0, size, size, pixels.data(), false, 0);
    return texture;
}

// The fixed camera's angles for the facing step of the primitive, stepped
// `steps` times.
void StepFacing(const CView& view, CEffectPrim& prim, int steps)
{
    FakePrimScene camera;
    camera.longitude = view.m_longitude;
    camera.latitude = view.m_latitude;
    shell::Install<IPrimScene>(&camera);
    for (int step = 0; step < steps; ++step) ASSERT_TRUE(prim.OnProcess());
    shell::Install<IPrimScene>(nullptr);
}

}  // namespace

// The half moon of effect 467 opens over the actor, facing the camera 30
// above the feet: the picture changes within its outermost square and
// nowhere beyond it.
TEST_F(PrimPixelTest, HalfMoonFacesTheCameraOverAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(45, 1, view);
    const auto moon = PictureOf(sampleworld::HalfMoonPixels(1), sampleworld::kHalfMoonSize);
    m_game.named["effect\\hanmoon1.tga"] = moon.get();
    m_effect.m_frame = 0;
    LaunchIconPicture(m_effect, "effect\\hanmoon1.tga", 0, 0);
    CEffectPrim* picture = m_effect.m_prims.back();
    ASSERT_EQ(picture->m_kind, prim_kind::kSquareBurst);
    ASSERT_EQ(picture->TextureAt(0), moon.get());
    StepFacing(view, *picture, 20);
    // The outermost square: 27 wider than the radius, its corners on that
    // circle.
    ExpectDrawnRoundTheActor(view, *picture, -30, picture->m_layer[0].m_radius + 27 + 2);
    m_game.named.clear();
}

// The spark shower of effect 543 rises round the actor's feet: the picture
// changes within the sparks' reach and nowhere beyond it.
TEST_F(PrimPixelTest, SparkShowerRisesRoundAWriterActor)
{
    CView view(m_viewNeighbours);
    PlaceWriterActor(45, 1, view);
    const auto orange = PictureOf(sampleworld::RocketSparkPixels(0xFFA040), sampleworld::kRocketSparkSize);
    const auto rose = PictureOf(sampleworld::RocketSparkPixels(0xFF70B0), sampleworld::kRocketSparkSize);
    m_game.named["effect\\pok1.tga"] = orange.get();
    m_game.named["effect\\pok3.tga"] = rose.get();
    m_effect.m_frame = 0;
    qv::SeedRand(77);
    LaunchSparkShower(m_effect, 1);
    CEffectPrim* sparks = m_effect.m_prims.back();
    ASSERT_EQ(sparks->m_kind, prim_kind::kSparkFountain);
    StepFacing(view, *sparks, 10);
    ExpectDrawnRoundTheActor(view, *sparks, -8, 16);
    m_game.named.clear();
}
// --- end of the half moon and the spark shower ---

// --- The cross-fading square and the impact clouds ---
// The primitive renderer of the client, keeping the screen bounds of every
// triangle queued through it.
class BoundsKeepingRenderer final : public IPrimRenderer {
public:
    explicit BoundsKeepingRenderer(IPrimRenderer& client) : m_client(client) {}
    void ProjectVertex(const C3dVector& point, const C3dMatrix& view, D3DTLVERTEX* out) override
    {
        m_client.ProjectVertex(point, view, out);
    }
    void AddTriangle(RenderTriangle* triangle, unsigned flags) override
    {
        ++triangles;
        for (const D3DTLVERTEX& v : triangle->vertices) {
            bounds.minX = std::min(bounds.minX, v.x), bounds.maxX = std::max(bounds.maxX, v.x);
            bounds.minY = std::min(bounds.minY, v.y), bounds.maxY = std::max(bounds.maxY, v.y);
        }
        m_client.AddTriangle(triangle, flags);
    }
    DrawBounds bounds;
    int triangles = 0;

private:
    IPrimRenderer& m_client;
};

// A texture of one colour, 8 x 8.
std::unique_ptr<CTexture> PlainTexture(uint32_t argb)
{
    auto texture = std::make_unique<CTexture>(8, 8, kPixelArgb8888);
    const std::vector<uint32_t> pixels(64, argb);
    texture->Update(0, 0, 8, 8, pixels.data(), false, 0);
    return texture;
}

// The cross-fading square (alpha blended) lies flat over the dry ground
// with a red and a blue picture: just launched it shows the blue one, 128
// steps on the red one, and half-way both; past its corners (28 from its
// middle) the ground is its own.
TEST_F(PrimPixelTest, CrossFadeSquareTurnsFromOnePictureToTheOther)
{
    CView view(m_viewNeighbours);
    CPlayer& player = HiddenPlayerOnDryGround(view);
    const auto red = PlainTexture(0xFFFF0000u), blue = PlainTexture(0xFF0000FFu);
    m_game.named["effect\\fade_red.tga"] = red.get();
    m_game.named["effect\\fade_blue.tga"] = blue.get();
    m_effect.m_pos = {player.m_position[0], player.m_position[1], player.m_position[2]};
    m_effect.m_frame = 0;
    m_effect.m_param[0] = 20;
    m_effect.m_param[1] = 0;
    LaunchCrossFadeSquare(m_effect, "effect\\fade_red.tga", "effect\\fade_blue.tga");
    CEffectPrim* prim = m_effect.m_prims.back();
    ASSERT_EQ(prim->m_kind, prim_kind::kCrossFadeSquare);
    const auto screenAt = [&](float dx, float dz) {
        const float at[3] = {prim->m_pos.x + dx, prim->m_pos.y - 2, prim->m_pos.z + dz};
        const ScreenPoint p = Project(view, at, 1);
        EXPECT_TRUE(p.x > 2 && p.x < kWidth - 2 && p.y > 2 && p.y < kHeight - 2) << dx << " " << dz;
        return p;
    };
    struct Case {
        int steps;  // processed before the picture is taken
        int minRed, maxRed, minBlue, maxBlue;
    };
    int stepped = 0;
    for (const Case& c : {Case{0, 0, 40, 200, 255}, Case{64, 60, 200, 60, 200}, Case{128, 200, 255, 0, 40}}) {
        for (; stepped < c.steps; ++stepped) ASSERT_TRUE(prim->OnProcess());
        const auto [with, without] = WithAndWithout(view, *prim);
        const ScreenPoint middle = screenAt(0, 0);
        const uint32_t inside = At(with, middle.x, middle.y);
        EXPECT_NE(inside, At(without, middle.x, middle.y)) << c.steps;
        EXPECT_GE(Channel(inside, 16), c.minRed) << c.steps;
        EXPECT_LE(Channel(inside, 16), c.maxRed) << c.steps;
        EXPECT_GE(Channel(inside, 0), c.minBlue) << c.steps;
        EXPECT_LE(Channel(inside, 0), c.maxBlue) << c.steps;
        for (const auto& [dx, dz] : {std::pair{32.0f, 0.0f}, std::pair{-32.0f, 0.0f}, std::pair{0.0f, 40.0f},
                                     std::pair{0.0f, -40.0f}}) {
            const ScreenPoint p = screenAt(dx, dz);
            EXPECT_EQ(At(with, p.x, p.y), At(without, p.x, p.y)) << "clear at " << dx << " " << dz << " step " << c.steps;
        }
    }
    m_game.named.clear();
}

// The impact clouds, strung along the line from the effect to a target 40
// ahead: once their rings have come out, every pixel they change lies
// within the screen bounds of the triangles they queued, the changes reach
// along at least half the line, and the ground past the target and beside
// the line is its own.
TEST_F(PrimPixelTest, ImpactCloudsScatterAlongTheLineToTheTarget)
{
    CView view(m_viewNeighbours);
    CPlayer& player = HiddenPlayerOnDryGround(view);
    qv::SeedRand(11);
    m_effect.m_pos = {player.m_position[0], player.m_position[1], player.m_position[2]};
    m_effect.m_targetPos = {m_effect.m_pos.x + 40, m_effect.m_pos.y, m_effect.m_pos.z};
    for (m_effect.m_frame = 0; m_effect.m_frame < 2; ++m_effect.m_frame) LaunchImpactClouds(m_effect);
    const std::vector<CEffectPrim*> clouds(m_effect.m_prims.begin(), m_effect.m_prims.end());
    ASSERT_EQ(clouds.size(), 2u);
    const auto screenAt = [&](float dx, float dz) {
        const float at[3] = {m_effect.m_pos.x + dx, m_effect.m_pos.y, m_effect.m_pos.z + dz};
        return Project(view, at, 1);
    };
    BoundsKeepingRenderer kept(m_primRenderer);
    shell::Install<IPrimRenderer>(&kept);
    int changed = 0, outside = 0;
    float left = 1e9f, right = -1e9f;
    std::vector<uint32_t> with, without;
    for (int step = 0; step < 40 && changed < 50; ++step) {
        for (CEffectPrim* cloud : clouds) ASSERT_TRUE(cloud->OnProcess()) << step;
        kept.bounds = {};
        kept.triangles = 0;
        std::tie(with, without) = WithAndWithout(view, clouds);
        changed = outside = 0;
        left = 1e9f, right = -1e9f;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (At(with, float(x), float(y)) == At(without, float(x), float(y))) continue;
                ++changed;
                const bool in = float(x) >= kept.bounds.minX - 1 && float(x) <= kept.bounds.maxX + 1 &&
                                float(y) >= kept.bounds.minY - 1 && float(y) <= kept.bounds.maxY + 1;
                outside += !in;
                left = std::min(left, float(x)), right = std::max(right, float(x));
            }
    }
    shell::Install<IPrimRenderer>(&m_primRenderer);
    ASSERT_GE(changed, 50) << "the clouds never showed";
    EXPECT_GT(kept.triangles, 0);
    EXPECT_EQ(outside, 0);
    const ScreenPoint from = screenAt(0, 0), to = screenAt(40, 0);
    EXPECT_GE(right - left, std::fabs(to.x - from.x) / 2);
    for (const auto& [dx, dz] : {std::pair{100.0f, 0.0f}, std::pair{20.0f, 45.0f}, std::pair{20.0f, -45.0f}}) {
        const ScreenPoint p = screenAt(dx, dz);
        if (p.x < 0 || p.x >= kWidth || p.y < 0 || p.y >= kHeight) continue;
        EXPECT_EQ(At(with, p.x, p.y), At(without, p.x, p.y)) << "clear at " << dx << " " << dz;
    }
}
// --- end of the cross-fading square and the impact clouds ---

// --- The static burst's pictures in turn ---
// The static burst (effect 969's routine) stands a camera-facing square of
// radius 10 at 35 over its target, playing its eight pictures one every
// three steps: with red, green and blue as its first three, the colour it
// adds at its middle follows the picture; 25 to either side of the middle
// the ground is its own.
TEST_F(PrimPixelTest, StaticBurstPlaysItsPicturesInTurnOverTheTarget)
{
    CView view(m_viewNeighbours);
    CPlayer& player = HiddenPlayerOnDryGround(view);
    ClientPrimScene scene;  // the camera the square faces
    const shell::ScopedInstall<IPrimScene> sceneInstalled(&scene);
    const uint32_t colours[8] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u,
                                 0xFF00FFFFu, 0xFFFF00FFu, 0xFF808080u, 0xFFFFFFFFu};
    std::vector<std::unique_ptr<CTexture>> pictures;
    for (int f = 0; f < 8; ++f) {
        pictures.push_back(PlainTexture(colours[f]));
        m_game.named["effect\\tv-" + std::to_string(f + 1) + ".bmp"] = pictures.back().get();
    }
    m_effect.m_pos = {player.m_position[0], player.m_position[1], player.m_position[2]};
    m_effect.m_targetPos = m_effect.m_pos;
    m_effect.m_param[0] = 10;
    m_effect.m_frame = 0;
    ProcessStaticBurst(m_effect, 0);
    CEffectPrim* burst = m_effect.m_prims.back();
    ASSERT_EQ(burst->m_kind, prim_kind::kFrameFade);
    const float middle[3] = {m_effect.m_pos.x, m_effect.m_pos.y - 35, m_effect.m_pos.z};
    // The channel each picture adds most to: red, green, blue.
    int stepped = 0;
    for (const auto& [steps, shift] : {std::pair{0, 16}, std::pair{3, 8}, std::pair{6, 0}}) {
        for (; stepped < steps; ++stepped) ASSERT_TRUE(burst->OnProcess());
        const auto [with, without] = WithAndWithout(view, *burst);
        const ScreenPoint p = Project(view, middle, 1);
        ASSERT_TRUE(p.x > 2 && p.x < kWidth - 2 && p.y > 2 && p.y < kHeight - 2);
        const uint32_t a = At(with, p.x, p.y), b = At(without, p.x, p.y);
        int gain[3];
        for (int c = 0; c < 3; ++c) gain[c] = Channel(a, 16 - 8 * c) - Channel(b, 16 - 8 * c);
        const int picked = gain[(16 - shift) / 8];
        EXPECT_GT(picked, 20) << "step " << steps;
        for (int c = 0; c < 3; ++c)
            if (c != (16 - shift) / 8) EXPECT_LT(gain[c], picked) << "step " << steps << " channel " << c;
        for (float side : {-25.0f, 25.0f}) {
            const float beyond[3] = {middle[0] + side, middle[1], middle[2]};
            const ScreenPoint q = Project(view, beyond, 1);
            if (q.x < 0 || q.x >= kWidth) continue;
            EXPECT_EQ(At(with, q.x, q.y), At(without, q.x, q.y)) << "clear at " << side << " step " << steps;
        }
    }
    m_game.named.clear();
}
// --- end of the static burst's pictures ---
