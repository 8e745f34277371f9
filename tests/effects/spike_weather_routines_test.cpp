// The shapes raised from the ground (shards, blocks, spikes, panel walls)
// and the sprite, mote and weather effects: what each launches on which
// frame, and the values that shape them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "routine_fixture.h"

namespace {

using SpikeWallRoutines = RoutineTest;
using SpriteWeatherRoutines = RoutineTest;

// It ends in a backslash, so a sprite's base name can follow it directly. Run keeps only the
// requests that begin with it, and the table puts it in front of each expected name.
const std::string kSprites = "\xc0\xcc\xc6\xd1\xc6\xae\\";

// Runs the effect's frames 0..frame; what the last of them launched.
struct Records {
    std::vector<CEffectPrim*> prims;
    std::vector<std::string> waves, sprites;
    std::vector<int> messages;
};

// Adds a run-to-a-frame helper to the shared fixture. The two aliases above use the same fixture
// unchanged, so their tests run under their own suite names without it.
class SpikeWeatherRecords : public RoutineTest {
protected:
    // With frame 5, five frames (0 to 4) run unrecorded, then the logs are emptied and a sixth
    // call, frame 5, is recorded. With frame 0 the loop does nothing and the very first frame is
    // the one kept.
    Records Run(int id, int lifetime, int frame)
    {
        CQvnEffect* effect = Launch(id);
        // Zero means no call at all, so the effect keeps whatever lifetime it was launched with.
        if (lifetime) effect->SetLifetime(lifetime);
        for (int f = 0; f < frame; ++f) Frame(effect);
        // Must stay between the loop and the last Frame call. Cleared later, the recorded frame's
        // own sounds would be lost; not cleared, those of the launch and the earlier frames would
        // be counted as its own.
        scope.game.waves.clear();
        scope.game.modeMsgs.clear();
        scope.actors.requested.clear();
        Records out;
        out.prims = Frame(effect);
        out.waves = Waves();
        // rfind from position 0 is a starts-with test. The check for more than 4 characters comes
        // before the subtraction, which would wrap round on a shorter name. The suffix is cut but
        // the folder stays, so results compare against kSprites plus the base name.
        for (const std::string& name : scope.actors.requested)
            if (name.rfind(kSprites, 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".spr") == 0)
                out.sprites.push_back(name.substr(0, name.size() - 4));
        for (const auto& m : scope.game.modeMsgs) out.messages.push_back(m.message);
        return out;
    }
};

TEST_F(SpikeWeatherRecords, EachIdLaunchesItsKindsLifetimesLooksAndSoundsOnItsFrame)
{
    // A row with count 0 has no primitives to loop over, so its kind and primLifetime are
    // placeholders that nothing reads.
    struct Row {
        int id, lifetime, frame;
        size_t count;
        int kind, primLifetime;
        const char* texture;  // or the sprite base below the effects' folder
        const char* sprite;
        std::vector<std::string> waves;
        std::vector<int> messages;
    };
    const Row rows[] = {
        {28, 60, 0, 8, 9, 40, "effect\\ice.tga", nullptr, {"effect\\EF_RimeLancer2.wav"}, {}},
        {28, 60, 1, 0, 0, 0, nullptr, nullptr, {}, {}},
        {74, 60, 0, 3, 9, 9999, "effect\\ice.tga", nullptr, {"effect\\wizard_icewall.wav"}, {}},
        {732, 0, 0, 3, 9, 9999, "effect\\stone.bmp", nullptr, {"effect\\wizard_icewall.wav"}, {}},
        {79, 60, 0, 7, 9, 240, "effect\\stone.bmp", nullptr, {"effect\\wizard_earthspike.wav"}, {122, 135}},
        {79, 60, 1, 0, 0, 0, nullptr, nullptr, {}, {}},
        {13, 60, 0, 4, 15, 60, "effect\\ring_blue.tga", nullptr, {"effect\\EF_GlassWall.wav"}, {}},
        {114, 60, 0, 4, 15, 9999, "effect\\magic_violet.tga", nullptr, {}, {}},
        {137, 60, 0, 4, 15, 9999, "effect\\magic_green.tga", nullptr, {}, {}},
        {137, 60, 5, 0, 0, 0, nullptr, nullptr, {}, {}},
        {47, 60, 0, 1, 5, 60, nullptr, "torch_01", {}, {}},
        {47, 60, 1, 0, 0, 0, nullptr, nullptr, {}, {}},
        {165, 60, 0, 1, 5, 125, nullptr, "\xc5\xa9\xb8\xae\xbd\xba\xb8\xb6\xbd\xba", {}, {}},
        {622, 0, 0, 1, 5, -1, nullptr, "\xbd\xe3\xb4\xf5\xbd\xba\xc5\xe8", {"effect\\EF_ThunderStorm.wav"}, {}},
        {39, 60, 0, 1, 5, 60, nullptr, "\xbc\xba\xbc\xf6\xb6\xdf\xb1\xe2", {"effect\\EF_Aqua.wav"}, {}},
        {53, 60, 0, 1, 5, 60, nullptr, "PoisonHit", {}, {}},
        {45, 60, 0, 1, 5, 140, nullptr, "particle1", {}, {}},
        {162, 400, 0, 2, 21, 320, nullptr, "ef_snow", {}, {}},
        {46, 200, 0, 1, 0, -1, "effect\\sand1.bmp", nullptr, {}, {}},
        {46, 200, 1, 0, 0, 0, nullptr, nullptr, {}, {}},
        {46, 200, 60, 0, 0, 0, nullptr, nullptr, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "effect " << row.id << " frame " << row.frame);
        const Records got = Run(row.id, row.lifetime, row.frame);
        ASSERT_EQ(got.prims.size(), row.count);
        for (const CEffectPrim* p : got.prims) {
            EXPECT_EQ(p->m_kind, row.kind);
            // A primLifetime of -1 leaves the lifetime unchecked, as in the rows for 622 and 46.
            if (row.primLifetime >= 0) EXPECT_EQ(p->m_lifetime, row.primLifetime);
            if (row.texture) EXPECT_EQ(Texture(p), row.texture);
        }
        // One sprite request is expected for each primitive, so the snow row with count 2 wants
        // the same name twice. A null sprite skips the check; it does not assert that nothing was
        // requested.
        if (row.sprite) EXPECT_EQ(got.sprites, std::vector<std::string>(row.count, kSprites + row.sprite));
        // Unlike texture and sprite, sounds and messages are compared in every row, so an empty
        // list asserts that the frame made none.
        EXPECT_EQ(got.waves, row.waves);
        EXPECT_EQ(got.messages, row.messages);
    }
}

TEST_F(SpikeWallRoutines, IceWallsMiddleBlockSitsAtTheAnchorAndTheOthersWithinTwoAlongZ)
{
    // Offsets, pitch and height vary from launch to launch, so the ranges are tried over twenty
    // walls.
    for (int n = 0; n < 20; ++n) {
        CQvnEffect* effect = Launch(74);
        const auto blocks = Frame(effect);
        ASSERT_EQ(blocks.size(), 3u);
        // No SetLifetime call is made here; the value is there once the first frame has run. The
        // blocks' fade at 9989 comes 10 frames before it.
        EXPECT_EQ(effect->m_lifetime, 9999);
        EXPECT_FLOAT_EQ(blocks[1]->m_ownerOffset.x, 0);
        EXPECT_FLOAT_EQ(blocks[1]->m_ownerOffset.y, 30);
        EXPECT_FLOAT_EQ(blocks[1]->m_ownerOffset.z, 0);
        for (const CEffectPrim* b : {blocks[0], blocks[2]}) {
            EXPECT_FLOAT_EQ(b->m_ownerOffset.x, 0);
            EXPECT_FLOAT_EQ(b->m_ownerOffset.y, 30);
            EXPECT_LE(std::abs(b->m_ownerOffset.z), 2.0f);
        }
        for (const CEffectPrim* b : blocks) {
            EXPECT_EQ(b->m_flags & 1u, 1u);
            EXPECT_FLOAT_EQ(b->m_speedAccel, -0.15f);
            EXPECT_EQ(b->m_fadeOutFrame, 9989);
            EXPECT_GE(b->m_pitch, 87);
            EXPECT_LE(b->m_pitch, 92);
            // Rounds to the nearest tenth and expects no change: 34.7 gives 347.5, floored to 347,
            // and back to 34.7. A height of 34.75 would come out as 34.8 and fail.
            EXPECT_FLOAT_EQ(b->m_height, std::floor(b->m_height * 10 + 0.5f) / 10);  // tenths of 30..39.9
            EXPECT_GE(b->m_height, 30);
            EXPECT_LT(b->m_height, 40);
            // The shape is drawn through the tip-then-turn matrix.
            EXPECT_EQ(std::memcmp(&b->m_shapeMatrix, &b->m_dirMatrix, sizeof(C3dMatrix)), 0);
        }
    }
}

TEST_F(SpikeWallRoutines, IceEarthSpikesOfTheRecipeSoundAnIceArrowAndShakeWithAWholeNumberThenTwoFloats)
{
    // Gathers the sound of each launch over all forty, since one launch plays only one of the
    // three. The comparison after the loop needs every name to have turned up and no other.
    std::set<std::string> sounds;
    for (int n = 0; n < 40; ++n) {
        scope.game.waves.clear();
        scope.game.modeMsgs.clear();
        const auto spikes = Frame(Launch(619));
        ASSERT_EQ(spikes.size(), 7u);
        for (const CEffectPrim* s : spikes) EXPECT_EQ(Texture(s), "effect\\ice.tga");
        ASSERT_EQ(scope.game.waves.size(), 1u);
        sounds.insert(scope.game.waves[0].name);

        ASSERT_EQ(scope.game.modeMsgs.size(), 2u);
        EXPECT_EQ(scope.game.modeMsgs[0].message, 122);
        EXPECT_EQ(scope.game.modeMsgs[0].p1, 1);
        // The three parameters of this message hold addresses, not values. They are read after
        // Frame has returned, so what they point to has to outlive the call. The types matter as
        // well: the first is a 32-bit integer and the other two are floats, and reading one as the
        // other would give a meaningless number.
        const auto& strength = scope.game.modeMsgs[1];
        EXPECT_EQ(strength.message, 135);
        EXPECT_EQ(*reinterpret_cast<const int32_t*>(strength.p1), 1);
        EXPECT_FLOAT_EQ(*reinterpret_cast<const float*>(strength.p2), 0.24f);
        EXPECT_FLOAT_EQ(*reinterpret_cast<const float*>(strength.p3), 0.2f);

        // The big spike rises, then at age 12 sinks back.
        const CEffectPrim& big = *spikes[0];
        EXPECT_EQ(big.m_flags, 3u);
        EXPECT_FLOAT_EQ(big.m_ownerOffset.y, 10);
        EXPECT_EQ(big.m_changeFrame, 12);
        EXPECT_FLOAT_EQ(big.m_nextSpeed, -1.2f);
        EXPECT_FLOAT_EQ(big.m_nextSpeedAccel, 0);
        EXPECT_EQ(big.m_randInterval, 15);
        // Six small ones, 3.5 from the anchor, each within its sixth of the
        // turn; the last one's angle stops at 360.
        for (int k = 1; k <= 6; ++k) {
            const CEffectPrim& s = *spikes[size_t(k)];
            const int base = 60 * k;
            EXPECT_NEAR(std::hypot(s.m_ownerOffset.x, s.m_ownerOffset.z), 3.5f, 1e-4f);
            EXPECT_FLOAT_EQ(s.m_ownerOffset.y, 20);
            EXPECT_GE(s.m_angle, base - 60);
            // The upper limit climbs faster than the lower one: k = 1 allows 0 to 59, k = 2 allows
            // 60 to 179 and k = 3 allows 120 to 299. From k = 4 on, where 2 * 240 - 61 is 419, the
            // cap of 360 takes over.
            EXPECT_LE(s.m_angle, std::min(2 * base - 61, 360));
            EXPECT_EQ(s.m_flags & 1u, 1u);
            EXPECT_EQ(s.m_randInterval, 2);
        }
    }
    EXPECT_EQ(sounds, (std::set<std::string>{"effect\\EF_IceArrow1.wav", "effect\\EF_IceArrow2.wav",
                                             "effect\\EF_IceArrow3.wav"}));
}

TEST_F(SpikeWallRoutines, WallPanelsStandCrosswiseRoundTheMastersFacing)
{
    struct Row {
        int id;
        float reach1, reach2, width1, width2, height, alpha, alphaMax, alphaSpeed;
        int fadeOutFrame;
    };
    // For 13 reach and width are crossed: the pair standing 2.6 out is 3 wide, and the pair
    // standing 3 out is 2.6 wide. The other two ids use one number for both.
    const Row rows[] = {
        {13, 2.6f, 3, 3, 2.6f, 40, 0, 180, 30, 54},
        {114, 5, 5, 5, 5, 15, 0, 180, 30, 9964},
        {137, 2.5f, 2.5f, 2.5f, 2.5f, 15, 180, 254, 0, 9964},
    };
    master.m_rotation = 40;  // facing 140
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CQvnEffect* effect = Launch(row.id);
        effect->SetLifetime(60);
        const auto panels = Frame(effect);
        ASSERT_EQ(panels.size(), 4u);
        // Panels 0 and 2 are turned a further 90 from the facing, 140 + 90 = 230; panels 1 and 3
        // keep the facing itself.
        const float angles[] = {230, 140, 230, 140};
        // Panel (i) at (0, 0, ±w1) and (ii) at (±w2, 0, 0), both turned by 140.
        const float s = std::sin(140 * float(M_PI) / 180), c = std::cos(140 * float(M_PI) / 180);
        // Turning (0, 0, w) by the facing gives (w sin, 0, w cos), and (w, 0, 0) gives (w cos, 0,
        // -w sin). For 13, with sin 0.643 and cos -0.766, panel 0 stands at about (1.67, 0, -1.99)
        // and panel 1 at (-2.30, 0, -1.93). Panels 2 and 3 are their negatives.
        const C3dVector offsets[] = {
            {row.reach1 * s, 0, row.reach1 * c}, {row.reach2 * c, 0, -row.reach2 * s},
            {-row.reach1 * s, 0, -row.reach1 * c}, {-row.reach2 * c, 0, row.reach2 * s}};
        for (size_t i = 0; i < 4; ++i) {
            const CEffectPrim& p = *panels[i];
            EXPECT_FLOAT_EQ(p.m_angle, angles[i]) << i;
            EXPECT_NEAR(p.m_ownerOffset.x, offsets[i].x, 1e-3f) << i;
            EXPECT_NEAR(p.m_ownerOffset.z, offsets[i].z, 1e-3f) << i;
            EXPECT_FLOAT_EQ(p.m_width, i % 2 ? row.width2 : row.width1) << i;
            EXPECT_FLOAT_EQ(p.m_height, row.height);
            EXPECT_FLOAT_EQ(p.m_heightSpeed, 0.25f);
            EXPECT_FLOAT_EQ(p.m_alpha, row.alpha);
            EXPECT_FLOAT_EQ(p.m_alphaMax, row.alphaMax);
            EXPECT_FLOAT_EQ(p.m_alphaSpeed, row.alphaSpeed);
            // Counted back from the lifetime in force: 60 - 6 = 54 for 13, and 9999 - 35 = 9964
            // for the other two.
            EXPECT_EQ(p.m_fadeOutFrame, row.fadeOutFrame);
            EXPECT_EQ(p.m_flags, 40u);
            EXPECT_EQ(p.m_flipInterval, 50);
        }
        // Only 13 keeps the 60 set above; 114 and 137 replace it with 9999 during their first
        // frame.
        EXPECT_EQ(effect->m_lifetime, row.id == 13 ? 60 : 9999);
    }
}

TEST_F(SpikeWallRoutines, TheGlassWallEndsWhenItsFrameReachesItsLifetime)
{
    CQvnEffect* effect = Launch(13);
    effect->SetLifetime(5);
    // Frame writes here whether the effect continues. The limit of 20 in the loop makes a wall
    // that never ends fail the count instead of hanging the test.
    bool goesOn = true;
    int frames = 0;
    while (goesOn && frames < 20) Frame(effect, &goesOn), ++frames;
    // The call that reports the end is counted too, so the fifth call, frame 4, is the one that
    // answers false.
    EXPECT_EQ(frames, 5);
}

TEST_F(SpriteWeatherRoutines, TheTorchMendsItsScaleAndDelayAndKeepsThem)
{
    struct Row {
        float scale, delay;
        float size;
        int frameDelay;
    };
    // A scale of 0 or below becomes 1. A delay below 1 becomes 1, while 3.7 stays 3.7 in the
    // effect's parameter and is cut to 3 only in the sprite's whole-number frame delay.
    const Row rows[] = {{0, 0.5f, 1, 1}, {-2, 3.7f, 1, 3}, {2.5f, 1, 2.5f, 1}};
    for (const Row& row : rows) {
        CQvnEffect* effect = Launch(47);
        effect->m_param[0] = row.scale;
        effect->m_param[1] = row.delay;
        const auto torch = Frame(effect);
        ASSERT_EQ(torch.size(), 1u);
        EXPECT_FLOAT_EQ(torch[0]->m_size, row.size) << row.scale;
        EXPECT_EQ(torch[0]->m_frameDelay, row.frameDelay) << row.delay;
        EXPECT_FLOAT_EQ(effect->m_param[0], row.size);
        EXPECT_FLOAT_EQ(effect->m_param[1], std::max(row.delay, 1.0f));
        EXPECT_EQ(torch[0]->m_flags & 0x200u, 0x200u);
        EXPECT_FLOAT_EQ(torch[0]->m_ownerOffset.y, -10);
        // It follows its master.
        master.m_position[0] = 70;
        Frame(effect);
        EXPECT_FLOAT_EQ(effect->m_pos.x, 70);
        // The master is shared by all rows. Left at 70, it would already stand where the next row
        // moves it, and the follow check would pass without any movement.
        master.m_position[0] = 30;
    }
}

TEST_F(SpriteWeatherRoutines, TheSeasonalFigureIsTinyForEveryThirdDrawAndActsHalfItsDraw)
{
    // The figure's one draw, r(10), over seeds that give each of 0..9.
    std::map<int, unsigned> seedOf;
    // emplace keeps the first seed found for each remainder and ignores later ones. The search
    // stops at ten remainders or at seed 999, and the assertion below catches an incomplete set.
    for (unsigned seed = 1; seedOf.size() < 10 && seed < 1000; ++seed) {
        qv::SeedRand(seed);
        seedOf.emplace(qv::Rand() % 10, seed);
    }
    ASSERT_EQ(seedOf.size(), 10u);
    for (const auto& [a, seed] : seedOf) {
        CQvnEffect* effect = Launch(165);
        // Seeded after Launch, so that any draw made while launching cannot shift the sequence and
        // the frame's first draw is the known one.
        qv::SeedRand(seed);
        const auto figure = Frame(effect);
        ASSERT_EQ(figure.size(), 1u);
        EXPECT_FLOAT_EQ(figure[0]->m_size, a == 1 || a == 4 || a == 7 ? 0.01f : 1.0f) << a;
        // Whole-number division pairs the draws: 0 and 1 give action 0, and 8 and 9 give action 4.
        // A draw of 7 gives action 3 at the tiny size.
        EXPECT_EQ(figure[0]->m_action, a / 2) << a;
    }
}

TEST_F(SpriteWeatherRoutines, SnowFallsRoundThePlayerTwoFlakesAFrameUntil160FramesBeforeTheEnd)
{
    scope.game.playerPos = {200, -4, 300};
    // Differs from the player's y of -4, so the flakes' height below shows which of the two it is
    // measured from. Up is negative y: -6 - 100 = -106.
    scope.scene.ground = -6;
    CQvnEffect* effect = Launch(162);
    effect->SetLifetime(200);
    const auto frames = LaunchFrames(effect, 200);
    // The last 160 of the 200 frames launch nothing, which leaves frames 0 to 39.
    ASSERT_EQ(frames.size(), 40u);
    EXPECT_EQ(frames.front().first, 0);
    EXPECT_EQ(frames.back().first, 39);
    for (const auto& [frame, count] : frames) EXPECT_EQ(count, 2u) << frame;
    EXPECT_FLOAT_EQ(effect->m_pos.x, 200);
    EXPECT_FLOAT_EQ(effect->m_pos.z, 300);

    CQvnEffect* more = Launch(162);
    more->SetLifetime(400);
    for (const CEffectPrim* flake : Frame(more)) {
        // 100 above the ground, up to 300 away round the player.
        EXPECT_FLOAT_EQ(flake->m_ownerOffset.y, -106);
        const float reach = std::hypot(flake->m_ownerOffset.x, flake->m_ownerOffset.z);
        EXPECT_GT(reach, 0.5f);
        EXPECT_LE(reach, 300.01f);
        EXPECT_FLOAT_EQ(flake->m_speed, -0.5f);
        EXPECT_EQ(flake->m_fadeOutFrame, 256);
        EXPECT_GE(flake->m_size, 0.5f);
        EXPECT_LT(flake->m_size, 0.8f);
        EXPECT_FLOAT_EQ(flake->m_alpha, 0);
    }
}

TEST_F(SpriteWeatherRoutines, SandStreaksComeOnEvenFramesBelow60AndOnesOfNoLifeEndAtOnce)
{
    CQvnEffect* storm = Launch(46);
    storm->SetLifetime(300);
    const auto frames = LaunchFrames(storm, 100);
    // Even frames from 0 to 58 make 30 launches, although the storm itself has 300 frames to live.
    EXPECT_EQ(frames.size(), 30u);
    EXPECT_EQ(frames.back().first, 58);

    CQvnEffect* shortStorm = Launch(46);
    shortStorm->SetLifetime(60);
    // The pointers are kept over all sixty frames and used only afterwards, so this relies on
    // later frames not freeing a streak launched earlier.
    std::vector<CEffectPrim*> streaks;
    for (int f = 0; f < 60; ++f)
        for (CEffectPrim* p : Frame(shortStorm)) streaks.push_back(p);
    int lifeless = 0;
    for (CEffectPrim* streak : streaks) {
        EXPECT_LE(streak->m_lifetime, 60);
        EXPECT_GT(streak->m_lifetime, -40);
        EXPECT_EQ(streak->m_flags, 8u);
        EXPECT_EQ(streak->m_layer[0].m_active, 0);
        // Streaks with life left are stepped too, but their answer is not checked; only a lifetime
        // of 0 or less has to end on this call.
        const bool goesOn = streak->OnProcess();
        if (streak->m_lifetime <= 0) {
            ++lifeless;
            EXPECT_FALSE(goesOn) << streak->m_lifetime;
        }
    }
    // Without this, a run that produced no lifeless streak would pass without the early end ever
    // being tested.
    EXPECT_GT(lifeless, 0);
}

TEST_F(SpriteWeatherRoutines, TheMoteLivesItsOwn140FramesAndBouncesItsAlpha)
{
    CQvnEffect* effect = Launch(45);
    effect->SetLifetime(30);
    const auto mote = Frame(effect);
    ASSERT_EQ(mote.size(), 1u);
    // The mote's effect replaces the 30 set above with its own length.
    EXPECT_EQ(effect->m_lifetime, 140);
    EXPECT_EQ(mote[0]->m_flags & 0x84u, 0x84u);
    EXPECT_EQ(mote[0]->m_useAlphaKeys, 1);
    EXPECT_EQ(mote[0]->m_keyFrames, (std::vector<float>{40, 100}));
    EXPECT_FLOAT_EQ(mote[0]->m_alphaSpeed, 80 / 1.5f);
    EXPECT_GE(mote[0]->m_size, 0.3f);
    EXPECT_LT(mote[0]->m_size, 1.0f);
    // The mote is placed round a point 10 up, at y -10, so adding 10 measures from that centre: an
    // offset of (0, -22, 0) is 12 away. The small margins below absorb float rounding at the ends
    // of the range.
    const float reach = std::hypot(mote[0]->m_ownerOffset.x, mote[0]->m_ownerOffset.y + 10, mote[0]->m_ownerOffset.z);
    EXPECT_GE(reach, 2 - 1e-4f);
    EXPECT_LE(reach, 14 + 1e-4f);
}

} // namespace
