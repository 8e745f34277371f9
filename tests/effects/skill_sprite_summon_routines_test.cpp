// The skill sprites, the thrown, falling and facing pictures, the monster
// and sprite summons and the sprite volleys: what each id launches on which
// frame (kind, lifetime, sprite files or textures, action, delay, looping,
// flags, layers, sounds), the action by the target's side, the rings and
// volleys over their frames, and the landings that shake the camera.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "effects/classic/routines/skill_sprites.h"
#include "effects/classic/routines/sprite_summons.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"
#include "sprites/act_writer.h"

namespace {

// The folder names are spelled as hex escapes, which fixes their bytes whatever the encoding of
// the source. A hex escape takes in every hex digit that follows it, so a letter from a to f
// placed directly after one would change the byte.
constexpr const char* kFx = "\xc0\xcc\xc6\xd1\xc6\xae\\";            // the effects' sprite folder
constexpr const char* kMonsters = "\xb8\xf3\xbd\xba\xc5\xcd\\";      // the monsters'
const std::string kFirework = "effect\\itempokjuk.wav";

class SkillSpriteRecords : public RoutineTest {
protected:
    // Holds copies of the primitive's fields, so the results of several launches can be compared
    // side by side after later launches have run.
    struct Record {
        int kind = -1, lifetime = 0;
        // Stays empty when fewer than two file names are left for this primitive, so a missing
        // request shows up as a mismatch against Files().
        std::vector<std::string> files;  // the sprite and act files asked for
        int action = 0, delay = 0, loop = 0, renderFlags = 0;
        uint32_t flags = 0;
        float height = 0, alpha = 0, size = 0;
        int red = 0, green = 0, blue = 0;
    };
    // The primitives the effect launched on frame `frame` (after running
    // the frames before it), and the waves of that frame.
    std::vector<Record> At(int id, int frame, std::vector<std::string>* waves = nullptr, int lifetime = 100)
    {
        CQvnEffect* effect = Launch(id);
        effect->SetLifetime(lifetime);
        // The master stands at x 30, z 20, so this target is one unit away along x on the same z.
        // The tests that depend on the target's side rely on that direction.
        effect->m_targetPos = {29, 0, 20};
        for (int f = 0; f < frame; ++f) Frame(effect);
        // Both logs are cleared after the lead-up frames and just before the frame under test.
        // Otherwise the sounds and file requests of the launch and of earlier frames would be
        // counted as this frame's.
        scope.game.waves.clear();
        scope.actors.requested.clear();
        std::vector<Record> out;
        // Frame runs once, when the loop starts, and fills the request log that is read further
        // down. The log therefore must not be read before this loop.
        for (const CEffectPrim* p : Frame(effect)) {
            Record r;
            r.kind = p->m_kind;
            r.lifetime = p->m_lifetime;
            r.action = p->m_curAction;
            r.delay = p->m_frameDelay;
            r.loop = p->m_loopFrames;
            r.renderFlags = p->m_renderFlags;
            r.flags = p->m_flags;
            r.height = p->m_ownerOffset.y;
            r.alpha = p->m_alpha;
            r.size = p->m_size;
            r.red = p->m_red, r.green = p->m_green, r.blue = p->m_blue;
            out.push_back(r);
        }
        // Every launch asks for its sprite and act; each record takes its two.
        std::vector<std::string> files;
        for (const std::string& name : scope.actors.requested)
            // (A new primitive first takes the default figure's files.)
            if (name.rfind("NPC\\", 0) != 0 && (name.ends_with(".spr") || name.ends_with(".act"))) files.push_back(name);
        // Pairing goes by order: record 0 takes names 0 and 1, record 1 takes names 2 and 3. The
        // second bound keeps the index inside the list when names are missing.
        for (size_t i = 0; i < out.size() && 2 * i + 1 < files.size(); ++i) out[i].files = {files[2 * i], files[2 * i + 1]};
        if (waves) *waves = Waves();
        return out;
    }
    // The order, sprite first and act second, must match the order in which At pairs the requested
    // names, because whole vectors are compared.
    static std::vector<std::string> Files(const std::string& stem) { return {stem + ".spr", stem + ".act"}; }
};

TEST_F(SkillSpriteRecords, EachVariantLaunchesItsSpriteWithItsValues)
{
    const std::string tripleAction = std::string(kFx) + "\xc6\xae\xb8\xae\xc7\xc3\xbe\xd7\xbc\xc7";
    const std::string trap = std::string(kFx) + "\xb1\xe2\xba\xbb\xc6\xae\xb7\xa6";
    const std::string birthday = std::string(kFx) + "\xc6\xf8\xc1\xd7_\xbb\xfd\xc0\xcf";
    const std::string flames = std::string(kFx) + "\xc8\xad\xbf\xb0\xc1\xf8";
    struct Row {
        int id, frame;
        size_t count;
        std::string stem;
        // An action of -1 means that the action is not compared for that row.
        int action, delay, loop, renderFlags;
        uint32_t flags;
        float height;
        std::vector<std::string> waves;
    };
    const Row rows[] = {
        // The triple action waits for frame 30.
        {648, 0, 0, "", 0, 0, 0, 0, 0, 0, {}},
        {648, 29, 0, "", 0, 0, 0, 0, 0, 0, {}},
        {648, 30, 1, tripleAction, 0, 2, 0, 0x201, 0x200, 0, {}},
        {570, 0, 1, std::string(kFx) + "\xc4\xb3\xbd\xbd\xb8\xb5", 0, 2, 0, 0x201, 0x200, 0, {}},
        {571, 0, 1, std::string(kFx) + "\xba\xed\xb7\xaf\xb5\xe5\xb7\xaf\xbd\xba\xc6\xae", 0, 2, 0, 0x201, 0x200, 0,
         {"effect\\h_blood_lust.wav"}},
        {583, 0, 1, std::string(kFx) + "m_ef01", 0, 3, 0, 0x201, 0, 0, {"effect\\ef_firehit.wav"}},
        {586, 0, 1, std::string(kFx) + "m_ef04", 0, 4, 1, 0x201, 0x200, 0, {}},
        {631, 0, 1, std::string(kFx) + "\xb4\xd9\xb4\xd9\xb9\xcc", 0, 6, 0, 1, 0x200, -6, {}},
        {743, 0, 1, trap, 0, 2, 1, 1, 0x200, -1, {}},
        {685, 0, 1, birthday, 0, 4, 0, 0x201, 0x200, 0, {kFirework}},
        {1028, 0, 1, std::string(kFx) + "icemine_", 0, 10, 0, 1, 0x200, -1, {}},
        {958, 0, 1, std::string(kFx) + "\xc8\xf7\xc5\xcd", 0, 2, 1, 0x201, 0x200, 0, {}},
        {919, 0, 1, std::string(kMonsters) + "mavka_bullet", -1, 6, 1, 5, 0, -1, {}},
        // Another id's sprite on frame 1: nothing.
        {570, 1, 0, "", 0, 0, 0, 0, 0, 0, {}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> waves;
        const std::vector<Record> got = At(row.id, row.frame, &waves);
        ASSERT_EQ(got.size(), row.count) << row.id << " frame " << row.frame;
        // Checked before the empty case is skipped, so a frame that launches nothing must also be
        // silent.
        EXPECT_EQ(waves, row.waves) << row.id;
        if (got.empty()) continue;
        const Record& r = got[0];
        EXPECT_EQ(r.kind, prim_kind::kFlyingSprite) << row.id;
        // 100 is the default lifetime that At gives the effect, so this shows that the sprite
        // takes its lifetime from the effect.
        EXPECT_EQ(r.lifetime, 100) << row.id;
        EXPECT_EQ(r.files, Files(row.stem)) << row.id;
        // The negative marker is used by the 919 row; every other row names the exact action.
        if (row.action >= 0) EXPECT_EQ(r.action, row.action) << row.id;
        EXPECT_EQ(r.delay, row.delay) << row.id;
        EXPECT_EQ(r.loop, row.loop) << row.id;
        EXPECT_EQ(r.renderFlags, row.renderFlags) << row.id;
        EXPECT_EQ(r.flags, row.flags) << row.id;
        EXPECT_FLOAT_EQ(r.height, row.height) << row.id;
    }
    // The flame circle's delay is 3..7.
    for (int n = 0; n < 12; ++n) {
        // No seed is set here, so only the range of the delay can be checked, over twelve separate
        // launches.
        const std::vector<Record> got = At(634, 0);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_GE(got[0].delay, 3);
        EXPECT_LE(got[0].delay, 7);
        EXPECT_EQ(got[0].files, Files(flames));
    }
}

TEST_F(SkillSpriteRecords, FreshDrawsPickTheActionAlphaSizeAndDelay)
{
    // Two of actions by the parity of a fresh draw.
    struct Parity {
        int id, even, odd;
    };
    for (const Parity& p : {Parity{630, 4, 0}, Parity{632, 2, 0}, Parity{797, 0, 7}}) {
        std::set<int> seen;
        for (unsigned seed = 1; seed <= 16; ++seed) {
            // The seed is set twice. The first time, the test makes the draw itself to learn the
            // expected action; the second time comes after Launch and directly before Frame, so
            // the routine's first draw repeats that number even if launching drew some of its own.
            qv::SeedRand(seed);
            const int expected = qv::Rand() % 2 == 0 ? p.even : p.odd;
            CQvnEffect* effect = Launch(p.id);
            qv::SeedRand(seed);
            const std::vector<CEffectPrim*> prims = Frame(effect);
            ASSERT_EQ(prims.size(), 1u) << p.id;
            EXPECT_EQ(prims[0]->m_curAction, expected) << p.id << " seed " << seed;
            seen.insert(prims[0]->m_curAction);
        }
        // Both actions must turn up within the sixteen seeds. Without this, a run of seeds with a
        // single parity would leave the other branch untested.
        EXPECT_EQ(seen, (std::set<int>{p.even, p.odd})) << p.id;
    }
    // The ancient tree: delay, alpha, size and one of eight actions, in that
    // order of draws, drawn in its own green at a blended 5.
    std::set<int> actions;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        qv::SeedRand(seed);
        // These four draws mirror the routine's own order, and swapping two of them would shift
        // every value after the swap. They give delays 8 to 10, alphas 70 to 140, sizes 0.40 to
        // 0.80 and actions 0 to 7; a third draw with remainder 5, for example, means size 0.60.
        const int delay = 8 + qv::Rand() % 3;
        const int alpha = 70 + qv::Rand() % 71;
        const float size = 0.40f + 0.04f * float(qv::Rand() % 11);
        const int action = qv::Rand() % 8;
        CQvnEffect* effect = Launch(912);
        // Seeding again here, after the launch, lines up the first draw inside Frame with the
        // delay computed above.
        qv::SeedRand(seed);
        const std::vector<CEffectPrim*> prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& p = *prims[0];
        EXPECT_EQ(p.m_frameDelay, delay);
        EXPECT_FLOAT_EQ(p.m_alpha, float(alpha));
        EXPECT_FLOAT_EQ(p.m_size, size);
        EXPECT_EQ(p.m_curAction, action);
        EXPECT_EQ(p.m_flags, 0u);
        EXPECT_EQ(p.m_renderFlags, 5);
        EXPECT_EQ(p.m_loopFrames, 1);
        EXPECT_EQ((std::vector<int>{p.m_red, p.m_green, p.m_blue}), (std::vector<int>{85, 255, 85}));
        actions.insert(action);
    }
    // Shows that the forty seeds reached each of the eight actions, so the comparison above was
    // not made on a few of them only.
    EXPECT_EQ(actions.size(), 8u);

    // The breeze: two pictures together, delays 3 and 2, actions 0 and 4.
    const std::vector<Record> breeze = At(921, 0);
    ASSERT_EQ(breeze.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(breeze[i].files, Files(std::string(kMonsters) + "breeze"));
        EXPECT_FLOAT_EQ(breeze[i].alpha, 205);
        EXPECT_FLOAT_EQ(breeze[i].size, 2.5f);
        EXPECT_EQ(breeze[i].red, 155);
        EXPECT_EQ(breeze[i].blue, 155);
    }
    EXPECT_EQ(breeze[0].delay, 3);
    EXPECT_EQ(breeze[1].delay, 2);
    EXPECT_EQ(breeze[0].action, 0);
    EXPECT_EQ(breeze[1].action, 4);
}

// The camera's longitude d with the target straight along +x of the
// effect's side: the direction from the target to the effect is 0.
TEST_F(SkillSpriteRecords, TheActionFollowsTheTargetsSideAsTheCameraSeesIt)
{
    struct Row {
        int longitude;
        int flurry, target, spread;  // 584, 267 and 645
    };
    // The three columns are tied together: target is flurry + 2 modulo 4, and spread is twice
    // flurry. At longitude 90 flurry is 3, target 1 and spread 6. The angle is not rounded to the
    // nearest quarter, since 359 still gives the result of 270, and -90 wraps round to 270.
    const Row rows[] = {{0, 0, 2, 0}, {90, 3, 1, 6}, {180, 2, 0, 4}, {270, 1, 3, 2}, {359, 1, 3, 2}, {-90, 1, 3, 2}};
    for (const Row& row : rows) {
        // Must be set before the launches below, because the action is chosen from the camera's
        // longitude while the frame runs.
        scope.scene.longitude = float(row.longitude);
        const std::vector<Record> flurry = At(584, 0), target = At(267, 0), spread = At(645, 0);
        ASSERT_EQ(flurry.size(), 1u);
        ASSERT_EQ(target.size(), 1u);
        ASSERT_EQ(spread.size(), 1u);
        EXPECT_EQ(flurry[0].action, row.flurry) << row.longitude;
        EXPECT_EQ(target[0].action, row.target) << row.longitude;
        EXPECT_EQ(spread[0].action, row.spread) << row.longitude;
        EXPECT_EQ(target[0].kind, prim_kind::kFixedSprite);
    }
}

TEST_F(SkillSpriteRecords, TargetDemonstrationStopAndFestivalSprites)
{
    // The piercing sprite stands at the target point, larger, with its wave.
    std::vector<std::string> waves;
    // Launched by hand and not through At, because the test needs its own target point and looks
    // at the layers, which a Record does not keep.
    CQvnEffect* effect = Launch(267);
    effect->m_targetPos = {50, -4, 60};
    const std::vector<CEffectPrim*> pierce = Frame(effect);
    ASSERT_EQ(pierce.size(), 1u);
    EXPECT_EQ(pierce[0]->m_layer[0].m_vec[2].x, 50);
    EXPECT_EQ(pierce[0]->m_layer[0].m_vec[2].z, 60);
    EXPECT_FLOAT_EQ(pierce[0]->m_size, 2.5f);
    EXPECT_FLOAT_EQ(pierce[0]->m_alpha, 200);
    EXPECT_EQ(pierce[0]->m_renderFlags, 0x201);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\mon_\xc4\xa7\xc5\xf5\xb0\xe6.wav"});
    // The sprite uses its first layer only; the other three must stay off.
    for (int k = 1; k < 4; ++k) EXPECT_EQ(pierce[0]->m_layer[k].m_active, 0);

    // The demonstration stays where the master stood at frame 0, 1 higher.
    const std::vector<Record> demo = At(302, 0);
    ASSERT_EQ(demo.size(), 1u);
    EXPECT_EQ(demo[0].kind, prim_kind::kPlacedSprite);
    EXPECT_EQ(demo[0].delay, 4);
    EXPECT_FLOAT_EQ(demo[0].size, 1.2f);

    // The stop sign follows; the confinement holds its last picture.
    const std::vector<Record> stop = At(453, 0), confine = At(604, 0);
    ASSERT_EQ(stop.size(), 1u);
    ASSERT_EQ(confine.size(), 1u);
    EXPECT_EQ(stop[0].files, Files(std::string(kFx) + "\xbd\xba\xc5\xe9"));
    EXPECT_FLOAT_EQ(stop[0].alpha, 200);
    EXPECT_EQ(confine[0].files, Files(std::string(kFx) + "cconfine"));
    EXPECT_EQ(confine[0].flags, 0x800u);
    EXPECT_EQ(confine[0].delay, 12);
    EXPECT_EQ(confine[0].loop, 0);
    EXPECT_FLOAT_EQ(confine[0].alpha, 100);

    // The festival sprites: the wave for every variant, the act by variant.
    const int ids[] = {363, 364, 509, 519, 545};
    const char* stems[] = {"vallentine", "vallentine", "05vallentine", "fast", "qo2effect"};
    // The index picks out the exceptions: 1 (364) plays action 1, 4 (545) has render flags 0x201,
    // and 3 and 4 (519 and 545) have a delay of 4 where the others have 2. Adding or reordering an
    // id means adjusting these conditions together with the parallel list of stems.
    for (int i = 0; i < 5; ++i) {
        // The same waves vector is passed each time; At overwrites it, so it holds the sounds of
        // this id alone.
        const std::vector<Record> got = At(ids[i], 0, &waves);
        ASSERT_EQ(got.size(), 1u) << ids[i];
        EXPECT_EQ(waves, std::vector<std::string>{"effect\\vallentine.wav"}) << ids[i];
        EXPECT_EQ(got[0].files, Files(std::string(kFx) + stems[i])) << ids[i];
        EXPECT_EQ(got[0].action, i == 1 ? 1 : 0) << ids[i];
        EXPECT_EQ(got[0].renderFlags, i == 4 ? 0x201 : 1) << ids[i];
        EXPECT_EQ(got[0].delay, i >= 3 ? 4 : 2) << ids[i];
    }
}

// --- Thrown, falling and facing pictures ---

class PictureRecords : public RoutineTest {
protected:
    // Sets the lifetime and target before any frame runs. The effect is returned without being
    // stepped, so a caller can still set its launch argument before the first Frame.
    CQvnEffect* Start(int id, C3dVector target = {29, 0, 20})
    {
        CQvnEffect* effect = Launch(id);
        effect->SetLifetime(200);
        effect->m_targetPos = target;
        return effect;
    }
    // Steps the primitive until the game mode got the camera shake; the
    // step that sent it, or 0 when none did within `limit` steps.
    int ShakeStep(CEffectPrim& prim, int limit)
    {
        // Old messages are dropped first, so a shake sent by something that ran earlier cannot be
        // taken for this primitive's.
        scope.game.modeMsgs.clear();
        // Steps count from 1, which leaves 0 free to mean that no shake came. The search stops at
        // the first matching message, so the result is the earliest step.
        for (int step = 1; step <= limit; ++step) {
            prim.OnProcess();
            for (const auto& m : scope.game.modeMsgs)
                if (m.message == 122) return step;
        }
        return 0;
    }
};

TEST_F(PictureRecords, TheVolleyLaunchesFiveSpinnersThreeFramesApartWithOneWave)
{
    CQvnEffect* effect = Start(520);
    std::vector<int> frames;
    // Runs one frame beyond the last expected launch at 12. Frames without a primitive are
    // skipped, so the list holds launch frames only.
    for (int f = 0; f <= 13; ++f) {
        const std::vector<CEffectPrim*> prims = Frame(effect);
        if (prims.empty()) continue;
        frames.push_back(f);
        ASSERT_EQ(prims.size(), 1u);
        const PrimLayer& l = prims[0]->m_layer[0];
        EXPECT_EQ(prims[0]->m_kind, prim_kind::kGhostProjectile);
        EXPECT_EQ(l.m_alpha, 25);
        EXPECT_FLOAT_EQ(l.m_param[1], 2.5f);
        // 15 steps of travel before the effect, along the heading.
        EXPECT_NEAR(l.m_vec[0].x, 30 - 37.5f * CosDeg(l.m_angle), 1e-3f);
        EXPECT_NEAR(l.m_vec[0].z, 20 - 37.5f * SinDeg(l.m_angle), 1e-3f);
        for (int k = 1; k < 4; ++k) EXPECT_EQ(prims[0]->m_layer[k].m_active, 1);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 3, 6, 9, 12}));
    // The log covers the whole run, so a single entry means that the four later spinners are
    // silent.
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\cru_shield boomerang.wav"});
}

TEST_F(PictureRecords, FallingItemsShakeTheCameraWhenTheyLand)
{
    struct Row {
        int id;
        float size;
        uint8_t look, tint, style;
        // 0 means that this item must not shake the camera at all.
        int shakeBy;  // the step of the first shake at the latest
    };
    // 365: the cross (variant 0); 497: a potion (1); 930: spears (4).
    const Row rows[] = {{365, 12, 7, 0, 0, 33}, {497, 8, 9, 1, 1, 0}, {930, 14, 7, 0, 4, 70}};
    for (const Row& row : rows) {
        CQvnEffect* effect = Start(row.id);
        const std::vector<CEffectPrim*> prims = Frame(effect);
        // The launch may contain primitives of other kinds, so the falling items are picked out
        // first and only they are held to the row's values.
        std::vector<CEffectPrim*> items;
        for (CEffectPrim* p : prims)
            if (p->m_kind == prim_kind::kTumblingToken) items.push_back(p);
        ASSERT_FALSE(items.empty()) << row.id;
        for (CEffectPrim* p : items) {
            const PrimLayer& l = p->m_layer[0];
            EXPECT_FLOAT_EQ(l.m_radius, row.size) << row.id;
            EXPECT_EQ(l.m_bytes[2], row.look) << row.id;
            EXPECT_EQ(l.m_bytes[3], row.tint) << row.id;
            EXPECT_EQ(l.m_bytes[4], row.style) << row.id;
            EXPECT_EQ(l.m_alpha, 0) << row.id;
            // The spears start at varying heights, so they get a range where the other styles have
            // one exact value. Up is negative y, which makes -170 the highest start and -115 the
            // lowest.
            if (row.style == 4) {
                EXPECT_LE(l.m_vec[2].y, -115) << row.id;
                EXPECT_GE(l.m_vec[2].y, -170) << row.id;
            } else {
                EXPECT_FLOAT_EQ(l.m_vec[2].y, row.style == 0 ? -115.0f : -80.0f) << row.id;
            }
        }
        // Only the first item is stepped. The limit of 80 lies beyond the latest expected shake at
        // step 70, so a result of 0 does mean that none came.
        const int step = ShakeStep(*items[0], 80);
        if (row.shakeBy == 0) EXPECT_EQ(step, 0) << row.id;  // a potion lands without a shake
        else {
            EXPECT_GT(step, 0) << row.id;
            EXPECT_LE(step, row.shakeBy) << row.id;
        }
        // The cross starts from a fixed height, so its landing step is exact, where the spears
        // only get an upper limit.
        if (row.style == 0) EXPECT_EQ(step, 33);
    }
}

TEST_F(PictureRecords, ABoomerangThrownAtItsOwnFeetStaysFiniteAndTurnsBack)
{
    // The first target is the master's own point, with no distance to cover. The second lies
    // straight above it, so only the horizontal distance is zero, and the third is an ordinary
    // throw 50 units along x.
    for (const C3dVector target : {C3dVector{30, 0, 20}, C3dVector{30, -40, 20}, C3dVector{80, -10, 20}}) {
        CQvnEffect* effect = Start(249, target);
        const std::vector<CEffectPrim*> prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u);
        CEffectPrim& p = *prims[0];
        EXPECT_EQ(p.m_kind, prim_kind::kBoomerangOrb);
        // Dividing by a zero distance would give infinity or NaN, and from there it would spread
        // into the position on each step. Checking right after launch shows whether the starting
        // value is already bad.
        EXPECT_TRUE(std::isfinite(p.m_layer[0].m_param[2]));
        bool turned = false;
        for (int step = 0; step < 200; ++step) {
            p.OnProcess();
            const PrimLayer& l = p.m_layer[0];
            ASSERT_TRUE(std::isfinite(l.m_vec[0].x) && std::isfinite(l.m_vec[0].y) && std::isfinite(l.m_vec[0].z));
            // The flag is kept once set, so the turn counts even if the byte goes back to 0 later
            // in the flight.
            turned = turned || l.m_bytes[1] != 0;
        }
        EXPECT_TRUE(turned) << target.x << " " << target.y;
    }
    EXPECT_EQ(Waves().front(), "effect\\cru_shield boomerang.wav");
}

TEST_F(PictureRecords, FacingStylesTakeTheirSizeFromTheLaunchArgument)
{
    // One of 681's pictures by its style: 12, 13, 11, 10 in the case's order.
    struct Row {
        int id;
        // Position of the wanted picture within the frame's launch, since 681 launches several
        // styles at once.
        size_t index;
        float argument;
        float size, height;  // height above the master
        uint8_t look, style;
    };
    // For styles 10 and 13 an argument of 0 gives the same size as 100 would: 100 x 0.7 = 70 and
    // 100 x 3 = 300. An argument of 50 gives 35 and 150.
    const Row rows[] = {
        {523, 0, 0, 8, -30, 0, 1},   {523, 0, 50, 8, -30, 0, 1},       // style 1 ignores it
        {681, 3, 0, 70, 0, 10, 10},  {681, 3, 50, 35, 0, 10, 10},      // style 10: x 0.7
        {681, 1, 0, 300, 0, 12, 13}, {681, 1, 50, 150, 0, 12, 13},     // style 13: x 3
        {676, 0, 0, 6, -30, 0, 1},                                     // style 4 keeps 1
        {788, 0, 0, 4, -30, 16, 22},                                   // no clip: 30 above
    };
    for (const Row& row : rows) {
        CQvnEffect* effect = Start(row.id);
        // The argument has to be in place before Frame, because the picture takes its size when it
        // is launched.
        effect->m_param[0] = row.argument;
        const std::vector<CEffectPrim*> prims = Frame(effect);
        // Guards the index below; a shorter launch stops the test here and does not read past the
        // end.
        ASSERT_GT(prims.size(), row.index) << row.id;
        const CEffectPrim& p = *prims[row.index];
        const PrimLayer& l = p.m_layer[0];
        EXPECT_EQ(p.m_kind, prim_kind::kVariantPlate) << row.id;
        EXPECT_FLOAT_EQ(l.m_radius, row.size) << row.id << " " << row.argument;
        // Up is negative y, so a height of -30 places the picture 30 above the master, while 0
        // places it level with him.
        EXPECT_FLOAT_EQ(l.m_vec[2].y, master.m_position[1] + row.height) << row.id;
        EXPECT_EQ(l.m_bytes[2], row.look) << row.id;
        EXPECT_EQ(l.m_bytes[4], row.style) << row.id;
        EXPECT_EQ(l.m_alpha, 0) << row.id;
    }
}

TEST_F(PictureRecords, TheStatusPictureStandsOverTheMastersFirstClip)
{
    // A master whose first clip stands 0, then 100 pixels off its point.
    for (const int offset : {0, 100}) {
        // Builds the smallest act the lookup needs: one action with one motion holding one layer,
        // whose y offset is the value under test.
        sprites::ActData act;
        act.actions.emplace_back();
        sprites::ActLayerData layer;
        layer.y = offset;
        layer.imageIndex = 0;
        sprites::ActMotionData motion;
        motion.layers = {layer};
        act.actions[0].push_back(motion);
        // The name contains the offset, so each pass registers an act of its own and the second
        // does not meet the first one's data.
        const std::string name = "probe" + std::to_string(offset) + ".act";
        ASSERT_NE(scope.actors.AddAct(name, act), nullptr);
        master.SetActName(name);
        master.m_position[1] = -10;
        const std::vector<CEffectPrim*> prims = Frame(Start(789));
        ASSERT_EQ(prims.size(), 1u);
        // The offset is read back through the master's act resource, so this also depends on the
        // new act having been picked up by name.
        const float h = 0.29f * float(master.GetActRes()->GetMotion(0, 0).layers[0].y);
        // A clip offset of 0 counts as no clip, and the picture goes 30 above the master: -10 - 30
        // = -40. With 100 read back, h is 29 and the picture stands at -10 + 29 - 4 = 15.
        const float expected = h == 0 ? -40.0f : -10.0f + h - 4;
        EXPECT_FLOAT_EQ(prims[0]->m_layer[0].m_vec[2].y, expected) << offset;
    }
}

TEST_F(PictureRecords, FlipbooksOverlayIconsTorchesAndSparks)
{
    // The dust flipbook: 9 frames, size 20 without an argument.
    for (const float argument : {0.0f, 33.0f}) {
        CQvnEffect* effect = Start(689);
        effect->m_param[0] = argument;
        const std::vector<CEffectPrim*> prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_EQ(prims[0]->m_kind, prim_kind::kAnimatedPlate);
        EXPECT_EQ(prims[0]->m_texFrameCount, 9);
        EXPECT_EQ(Texture(prims[0]), "effect\\dust01.bmp");
        // An argument of 0 falls back to size 20, while 33 is used as the size unchanged.
        EXPECT_FLOAT_EQ(prims[0]->m_layer[0].m_radius, argument > 0 ? argument : 20.0f);
        EXPECT_EQ(prims[0]->m_layer[0].m_alpha, 100);
    }
    // Icons: the sleep icon's texture and size; the gem and note sets draw
    // a picture of their own whatever the argument.
    struct Icon {
        int id;
        std::set<std::string> textures;
        float size;
        uint8_t look;
        bool trail;
    };
    const Icon icons[] = {
        {278, {"effect\\zz.bmp"}, 5, 2, false},
        {279, {"effect\\pocket.bmp"}, 3, 3, false},
        {281, {"effect\\melody_a.bmp", "effect\\melody_b.bmp"}, 3, 2, true},
        {284,
         {"effect\\\xb7\xb9\xb5\xe5\xc1\xaa\xbd\xba\xc5\xe6.bmp", "effect\\\xba\xed\xb7\xe7\xc1\xaa\xbd\xba\xc5\xe6.bmp",
          "effect\\\xbf\xbb\xb7\xce\xbf\xec\xc1\xaa\xbd\xba\xc5\xe6.bmp"},
         3, 4, false},
        {293, {"effect\\kiss.bmp"}, 15, 2, false},
    };
    for (const Icon& icon : icons) {
        std::set<std::string> seen;
        // The picture is drawn at random without a seed, so many launches are needed to meet the
        // whole set. With three equally likely pictures, the chance that thirty tries miss one is
        // about 0.00002.
        for (int n = 0; n < 30; ++n) {
            const std::vector<CEffectPrim*> prims = Frame(Start(icon.id));
            ASSERT_EQ(prims.size(), 1u) << icon.id;
            const CEffectPrim& p = *prims[0];
            EXPECT_EQ(p.m_kind, prim_kind::kBobbingOrbEcho);
            EXPECT_FLOAT_EQ(p.m_layer[0].m_radius, icon.size) << icon.id;
            EXPECT_EQ(p.m_layer[0].m_bytes[2], icon.look) << icon.id;
            EXPECT_EQ(p.m_layer[0].m_alpha, 200);
            EXPECT_FLOAT_EQ(p.m_layer[0].m_vec[2].y, master.m_position[1] - 6);
            EXPECT_EQ(p.m_layer[1].m_active, icon.trail ? 1 : 0) << icon.id;
            seen.insert(Texture(&p));
        }
        // Comparing whole sets works both ways: an unexpected texture fails, and so does an
        // expected one that never appeared.
        EXPECT_EQ(seen, icon.textures) << icon.id;
    }
    // The torch at the target: 13 frames, at the target's x and z.
    const std::vector<CEffectPrim*> torch = Frame(Start(787, {60, -3, 70}));
    ASSERT_EQ(torch.size(), 1u);
    EXPECT_EQ(torch[0]->m_texFrameCount, 13);
    EXPECT_EQ(torch[0]->m_layer[0].m_vec[0].x, 60);
    EXPECT_EQ(torch[0]->m_layer[0].m_vec[0].z, 70);
    // The snow: three primitives a frame, four flakes each.
    const std::vector<CEffectPrim*> snow = Frame(Start(791));
    // The round brackets matter: they build three copies of the kind, where braces would build a
    // two-element list.
    EXPECT_EQ(KindsOf(snow), std::vector<int>(3, prim_kind::kPlateComets));
    for (const CEffectPrim* p : snow)
        for (const PrimLayer& l : p->m_layer) {
            EXPECT_EQ(l.m_active, 1);
            EXPECT_GE(l.m_radius, 2.5f);
            EXPECT_LE(l.m_radius, 4.1f);
        }
    // Rising sparks: two layers with a head start of 0..10.
    const std::vector<CEffectPrim*> sparks = Frame(Start(283));
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->m_kind, prim_kind::kRisingPuffs);
    EXPECT_EQ(sparks[0]->m_layer[1].m_active, 1);
    EXPECT_EQ(sparks[0]->m_layer[2].m_active, 0);
    EXPECT_LE(sparks[0]->m_layer[0].m_count, 10);
    EXPECT_FLOAT_EQ(sparks[0]->m_size, 1.0f);
    // The heal sparkle with its wave 150 below the listener.
    const std::vector<CEffectPrim*> sparkle = Frame(Start(309));
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_EQ(sparkle[0]->m_kind, prim_kind::kSlowGlow);
    // Calling back() on an empty log would be undefined, so the test must stop here if no wave was
    // played. The last entry is the one to look at, because earlier launches in this test may have
    // left waves of their own.
    ASSERT_FALSE(scope.game.waves.empty());
    EXPECT_EQ(scope.game.waves.back().name, "_heal_effect.wav");
    EXPECT_FLOAT_EQ(scope.game.waves.back().y, 150);
}

TEST_F(PictureRecords, TheAimedShockStandsAtItsTargetAcrossTheLine)
{
    CQvnEffect* effect = Start(416, {30, -5, 60});
    const std::vector<CEffectPrim*> prims = Frame(effect);
    ASSERT_EQ(prims.size(), 1u);
    const PrimLayer& l = prims[0]->m_layer[0];
    EXPECT_EQ(prims[0]->m_kind, prim_kind::kFlashDiamond);
    EXPECT_EQ(Texture(prims[0]), "effect\\emp shock.tga");
    EXPECT_FLOAT_EQ(l.m_vec[0].z, 60);
    int16_t line = 0;
    // The master stands at x 30, z 20 and the target at x 30, z 60, so the line between them is 0
    // along x and 40 along z.
    VectorToAngle(0, 40, &line);
    // A quarter turn puts the picture across that line. The remainder keeps the angle below 360: a
    // line at 300 gives 30.
    EXPECT_EQ(l.m_tilt, (line + 90) % 360);
    EXPECT_FLOAT_EQ(l.m_radius, 5);
}

// --- Monster and sprite summons ---

TEST_F(RoutineTest, MonsterRingsStandOnTheGroundRoundTheMaster)
{
    // Set before the launch, so the monsters have to take their height from the ground and not
    // from the master.
    scope.scene.ground = -7;
    // Ten monsters 36 degrees apart at 40, all ending on the same step.
    CQvnEffect* ring = Launch(868);
    ring->SetLifetime(120);
    std::vector<CEffectPrim*> monsters;
    // Forty frames are run although ten are enough, to show that the ring stops and does not start
    // a second round.
    for (int f = 0; f < 40; ++f) {
        const std::vector<CEffectPrim*> prims = Frame(ring);
        if (f >= 10) EXPECT_TRUE(prims.empty()) << f;
        for (CEffectPrim* p : prims) monsters.push_back(p);
    }
    ASSERT_EQ(monsters.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const CEffectPrim& p = *monsters[size_t(i)];
        EXPECT_EQ(p.m_kind, prim_kind::kFadingCopies);
        // Angle 0 points along +z, so monster 0 stands at x 30, z 60 and monster 5, at 180
        // degrees, at x 30, z -20.
        EXPECT_NEAR(p.m_pos.x, 30 + 40 * SinDeg(36 * i), 1e-3f) << i;
        EXPECT_NEAR(p.m_pos.z, 20 + 40 * CosDeg(36 * i), 1e-3f) << i;
        EXPECT_FLOAT_EQ(p.m_pos.y, -7) << i;
        // Monster i is launched on frame i and lives i steps less than the effect. The last one
        // gets 111, and 111 + 9 is again 120.
        EXPECT_EQ(p.m_lifetime + i, 120) << i;
        EXPECT_FLOAT_EQ(p.m_size, 1.0f);
        EXPECT_FLOAT_EQ(p.m_alpha, 0);
        EXPECT_EQ(p.m_renderFlags, 1);
        EXPECT_EQ(p.m_layer[0].m_bytes[0], 3);
        EXPECT_GE(p.m_frameDelay, 6);
        EXPECT_LE(p.m_frameDelay, 8);
        EXPECT_LT(p.m_curAction, 8);
    }
    // Off the grid the ground answers 0, and the monsters stand there.
    scope.scene.ground = 0;
    // The spiral of ginseng bullets: radii 8, 15, 22, sizes 0.9, 1.0, 1.1,
    // thirty of them.
    CQvnEffect* spiral = Launch(922);
    spiral->SetLifetime(200);
    int count = 0;
    for (int f = 0; f < 60; ++f) {
        for (const CEffectPrim* p : Frame(spiral)) {
            const float dx = p->m_pos.x - 30, dz = p->m_pos.z - 20;
            constexpr float kRadii[] = {8, 15, 22}, kSizes[] = {0.9f, 1.0f, 1.1f};
            // The frame number modulo 3 selects both the radius and the size, so frame 4 gives
            // radius 15 and size 1.0. The distance is measured from the master's x and z, which
            // were subtracted above.
            EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), kRadii[f % 3], 1e-3f) << f;
            EXPECT_FLOAT_EQ(p->m_size, kSizes[f % 3]) << f;
            EXPECT_FLOAT_EQ(p->m_pos.y, 0);
            // Together with the final count of 30, this confines the spiral to frames 0 to 29,
            // although the effect itself lives far longer.
            EXPECT_LE(f, 29);
            ++count;
        }
    }
    EXPECT_EQ(count, 30);
    EXPECT_EQ(MonsterRingSteps(3), 10);
    EXPECT_EQ(MonsterRingSteps(0), 50);
    EXPECT_EQ(MonsterRingSteps(1), 0);
}

TEST_F(RoutineTest, TheSwarmStopsAtTenAndTheFanCoversEightDirections)
{
    CQvnEffect* swarm = Launch(851);
    swarm->SetLifetime(500);
    // 300 frames stay well inside the lifetime of 500, so launches that end after frame 9 end by
    // the routine's own limit and not because the effect ran out.
    const std::vector<std::pair<int, size_t>> frames = LaunchFrames(swarm, 300);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames.back().first, 9);

    CQvnEffect* fan = Launch(901);
    fan->SetLifetime(100);
    std::vector<int> yaws;
    for (int f = 0; f < 4; ++f)
        for (const CEffectPrim* p : Frame(fan)) {
            EXPECT_EQ(p->m_kind, prim_kind::kFlyingCopies);
            EXPECT_EQ(p->m_loopFrames, 0);
            for (const PrimLayer& l : p->m_layer) {
                yaws.push_back(l.m_angle);
                // The offsets are measured from the origin: the master's 30 and 20 are not added.
                // A yaw of 90 gives x 0, y -5, z 5.
                EXPECT_NEAR(l.m_vec[0].x, 5 * CosDeg(l.m_angle), 1e-4f);
                EXPECT_FLOAT_EQ(l.m_vec[0].y, -5);
                EXPECT_NEAR(l.m_vec[0].z, 5 * SinDeg(l.m_angle), 1e-4f);
                EXPECT_FLOAT_EQ(l.m_param[0], 0.3f);
            }
        }
    // Eight yaws are two primitives of four layers each. A vector is compared, so the order of
    // launch and of layers counts as well as the values.
    EXPECT_EQ(yaws, (std::vector<int>{0, 45, 90, 135, 180, 225, 270, 315}));
}

// --- Sprite volleys, rising glows and tints ---

TEST_F(RoutineTest, FistsEndNearTheTargetAndTheGreenOnesFaintestIsUnseen)
{
    // A target within 3 units: the fist ends at its first step.
    CQvnEffect* close = Launch(806);
    close->SetLifetime(60);
    // The master is at x 30, z 20, so this target is only 2 units away.
    close->m_targetPos = {32, 0, 20};
    const std::vector<CEffectPrim*> near = Frame(close);
    ASSERT_EQ(near.size(), 1u);
    // OnProcess returning false is how a primitive reports that it has ended.
    EXPECT_FALSE(near[0]->OnProcess());

    // Frames 0, 2, 4, 6; the plain fist fades 60, 40, 20 after its first,
    // the green one 200, 120, 40, -40 (clamped to nothing by its step).
    for (const int id : {806, 935}) {
        CQvnEffect* effect = Launch(id);
        effect->SetLifetime(60);
        // 60 units from the master along x. Spread over the fist's own lifetime of 20, that gives
        // 3 units a step, and the speed carries a minus sign.
        effect->m_targetPos = {90, 0, 20};
        std::vector<float> alphas;
        std::vector<int> frames;
        for (int f = 0; f < 10; ++f)
            for (CEffectPrim* p : Frame(effect)) {
                frames.push_back(f);
                // The alpha is recorded before the primitive is stepped, which is why the green
                // list can still contain -40. After one step the same fist must read 0, while the
                // plain one keeps its 20.
                alphas.push_back(p->m_alpha);
                EXPECT_EQ(p->m_lifetime, 20);
                EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -15);
                EXPECT_FLOAT_EQ(p->m_speed, -3.0f);  // 60 units in 20 steps
                if (f == 6) {
                    p->OnProcess();
                    EXPECT_FLOAT_EQ(p->m_alpha, id == 806 ? 20.0f : 0.0f);
                }
            }
        EXPECT_EQ(frames, (std::vector<int>{0, 2, 4, 6})) << id;
        // After its first 254 the plain fist follows 80 - 20n for launch n: 60, 40, 20. The green
        // one follows 200 - 80n from the start and so passes below zero at n = 3.
        if (id == 806) EXPECT_EQ(alphas, (std::vector<float>{254, 60, 40, 20}));
        else EXPECT_EQ(alphas, (std::vector<float>{200, 120, 40, -40}));
    }
}

TEST_F(RoutineTest, TheFireballVolleyThrowsTwelveAndSoundsOnce)
{
    CQvnEffect* effect = Launch(891);
    effect->SetLifetime(60);
    effect->m_targetPos = {90, 0, 20};
    std::vector<int> frames;
    std::vector<float> alphas;
    // Thirty frames leave room for bursts at 18 and 24, so a volley that did not stop after its
    // third would be caught.
    for (int f = 0; f < 30; ++f)
        for (const CEffectPrim* p : Frame(effect)) {
            frames.push_back(f);
            alphas.push_back(p->m_alpha);
            // The mask requires both bits, 0x100 and 0x20, and leaves the other flags open.
            EXPECT_EQ(p->m_flags & 0x120u, 0x120u);
            EXPECT_EQ(p->m_blue, 255);
        }
    // Three bursts start at frames 0, 6 and 12. Each throws on four frames in a row and then rests
    // for two.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15}));
    // The fade starts again with each burst: 200, 160, 120, 80, then 200 once more for the fifth
    // ball.
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_FLOAT_EQ(alphas[i], 200 - 40 * float(i % 4)) << i;
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_FireBall.wav"});
}

TEST_F(RoutineTest, TheCharmTintsTheMasterOnEvenFramesAndGlowsRise)
{
    CQvnEffect* effect = Launch(847);
    // 120 is longer than the hundred frames run here, so the untouched colour after frame 90 comes
    // from the routine's own window and not from the effect ending.
    effect->SetLifetime(120);
    int glows = 0;
    for (int f = 0; f < 100; ++f) {
        // Colour and flags are put back before each frame, so what is read afterwards was set by
        // this frame alone and is not left over from the one before.
        master.m_color = 0xFF123456u;
        master.m_fxFlags = 0;
        const std::vector<CEffectPrim*> prims = Frame(effect);
        glows += int(prims.size());
        for (const CEffectPrim* p : prims) {
            EXPECT_EQ(p->m_kind, prim_kind::kCrossPanels);
            EXPECT_EQ(p->m_lifetime, 50);
            EXPECT_EQ(p->m_red, 255);
            EXPECT_EQ(p->m_green, p->m_blue);
            EXPECT_FLOAT_EQ(p->m_alphaMax, 200);
            EXPECT_FLOAT_EQ(p->m_alphaSpeed, 10);
            EXPECT_EQ(p->m_fadeOutFrame, 30);
        }
        EXPECT_EQ(prims.size(), f % 2 == 0 ? 1u : 0u) << f;
        // The top byte is masked off, since only the red, green and blue parts are compared.
        const uint32_t rgb = master.m_color & 0xFFFFFFu;
        // The tint runs from frame 4 to frame 90 inclusive. Outside it the colour must be exactly
        // the one set above, although the glows go on rising there.
        if (f < 4 || f > 90) EXPECT_EQ(rgb, 0x123456u) << f;
        else if (f % 2 == 0) {
            EXPECT_EQ(rgb, 0xFF59B6u) << f;
            EXPECT_EQ(master.m_fxFlags & 1u, 1u) << f;
        } else {
            // On odd frames inside the window the master is set to plain white, and not left with
            // the colour he had, so he alternates between the tint and white.
            EXPECT_EQ(rgb, 0xFFFFFFu) << f;
        }
    }
    // One glow on each even frame from 0 to 98 makes 50.
    EXPECT_EQ(glows, 50);
}

} // namespace
