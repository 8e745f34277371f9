// After-images and illusion copies of a player-character master, the stone
// and ice shard fields, and the beam auras, blast rings and halo orbs: what
// each launches, plays, tells and copies on which frame.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "actors/fake_game_actor_neighbours.h"
#include "actors/pc_copies.h"
#include "actors/pc_fixture.h"
#include "effects/classic/tables/effect_str_names.h"
#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"
#include "str_clip_files.h"

namespace {

// Every clip name the id may pick (full and reduced) plays `length` frames
// (unless the scope serves it already).
void GiveClip(ClassicEffectScope& scope, int id, int length)
{
    // An id without an entry in the clip table leaves the scope as it is, so callers can pass any
    // effect id, whether or not it plays a clip.
    const EffectStrClip* clip = FindEffectStrClip(id);
    if (!clip) return;
    // One layer covers frames 0 to `length`, and the same bytes serve under every name picked
    // below, so the clip's length does not depend on which variant an effect chooses.
    const std::vector<uint8_t> bytes = clips::WriteStr(TimedClip(length, {SpanLayer(0, length)}));
    // Both the full and the reduced names are served, so a test may switch g_reducedEffects after
    // the first call. An entry with 0 variants still gets pick 0, because of the lower bound of 1.
    for (bool reduced : {false, true})
        for (int pick = 0; pick < std::max(clip->variants, 1); ++pick)
            // A clip already served stays: effects may hold it.
            if (const std::string name = EffectStrFileName(id, reduced, pick); !scope.clipScreen.clips.count(name))
                scope.clipScreen.AddClip(name, bytes);
}

// Two plain overloads rather than a template: a string literal converts to std::string but not to
// int, so Repeat(4, "name") picks the second one.
std::vector<int> Repeat(size_t n, int value) { return std::vector<int>(n, value); }
std::vector<std::string> Repeat(size_t n, const std::string& value) { return std::vector<std::string>(n, value); }

const std::string kStone = "effect\\stone.bmp", kIce = "effect\\ice.tga";
const std::string kConcentration = "effect\\yv_sogezudukamap.wav";

// Turns a single frame of an effect into plain lists that a table row can be compared with. Run
// launches the effect, steps it up to the wanted frame, empties the recorders and then records
// that one step.
class ShardAuraRecords : public RoutineTest {
protected:
    // kinds, lifetimes and textures run in parallel: index i of all three describes the same
    // launched primitive, in launch order.
    struct Records {
        std::vector<int> kinds, lifetimes;
        std::vector<std::string> textures, waves;
        std::vector<int> modeMessages, masterMessages;
        bool goesOn = true;
    };
    // The effect's frames 0..frame; what the last of them did.
    Records Run(int id, int lifetime, int frame)
    {
        // Effect 89 ends when its clip does, and its latest row looks at frame 58 and expects it
        // to go on, so the clip has to last longer than that. Ids that come up in several rows
        // keep the clip served the first time.
        GiveClip(scope, id, 60);
        CQvnEffect* effect = Launch(id);
        // A lifetime of 0 in a row means that the one set at launch is kept.
        if (lifetime) effect->SetLifetime(lifetime);
        // Steps frames 0 to frame - 1 and drops what they launch. For frame 0 the loop does not
        // run at all.
        for (int f = 0; f < frame; ++f) Frame(effect);
        // The recorders are emptied after the launch and the earlier steps, so what remains below
        // comes from the last step alone. Clearing any earlier would mix in, for example, the
        // sound of frame 0.
        scope.game.waves.clear();
        scope.game.modeMsgs.clear();
        master.received.clear();
        Records out;
        // Frame steps the effect and returns the primitives launched in that step; it also writes
        // whether the effect goes on into out.goesOn.
        for (const CEffectPrim* p : Frame(effect, &out.goesOn)) {
            out.kinds.push_back(p->m_kind);
            out.lifetimes.push_back(p->m_lifetime);
            out.textures.push_back(Texture(p));
        }
        out.waves = Waves();
        for (const auto& m : scope.game.modeMsgs) out.modeMessages.push_back(m.message);
        for (const auto& m : master.received) out.masterMessages.push_back(m.message);
        return out;
    }
};

TEST_F(ShardAuraRecords, EachIdLaunchesItsKindsLooksSoundsAndMessagesOnItsFrame)
{
    // The name is spelled as raw bytes, so the comparison does not depend on the encoding of the
    // source. A hex escape takes in every hex digit that follows, and the dot ends the last one.
    const std::string blast = "effect\\\xb4\xeb\xc6\xf8\xb9\xdf.tga";
    struct Row {
        int id, lifetime, frame;
        std::vector<int> kinds, lifetimes;  // lifetimes empty: not compared
        std::vector<std::string> textures, waves;
        std::vector<int> modeMessages, masterMessages;
    };
    // Each row is a new launch, run up to its frame. Empty kinds, waves and messages mean that
    // nothing of the sort may happen, while empty lifetimes or textures are not compared. Silent
    // frames are listed beside busy ones to pin the rhythm: effect 123 launches on frames 0 and 3
    // but not on 1.
    const Row rows[] = {
        {123, 0, 0, {9}, {40}, {kStone}, {"effect\\EF_RimeLancer.wav"}, {}, {}},
        {123, 0, 1, {}, {}, {}, {}, {}, {}},
        {123, 0, 3, {9}, {40}, {kStone}, {}, {}, {}},
        {132, 0, 0, Repeat(3, 9), Repeat(3, 1000), Repeat(3, kStone), {}, {}, {}},
        {132, 0, 1, {}, {}, {}, {}, {}, {}},
        {142, 100, 0, Repeat(25, 9), {}, Repeat(25, kStone), {"effect\\wizard_earthspike.wav"}, {122}, {}},
        {142, 100, 1, {}, {}, {}, {}, {}, {}},
        {89, 0, 0, {}, {}, {}, {"effect\\wizard_galesweep.wav"}, {}, {}},
        {89, 0, 58, {9, 9}, {157, 157}, {kIce, kIce}, {}, {}, {}},
        {89, 0, 29, {}, {}, {}, {}, {}, {}},
        {170, 0, 0, {}, {}, {}, {}, {}, {}},
        {170, 0, 7, {12, 14}, {20, 20}, {"effect\\ring_yellow.tga", blast}, {"effect\\EF_MagnumBreak.wav"}, {}, {}},
        {170, 0, 20, {12, 14}, {20, 20}, {"effect\\ring_yellow.tga", blast}, {"effect\\EF_MagnumBreak.wav"}, {}, {}},
        {183, 0, 0, Repeat(8, 0), {}, {}, {"effect\\EF_hit2.wav"}, {}, {}},
        {183, 0, 3, {}, {}, {}, {}, {122}, {}},
        {218, 0, 0, {13}, {}, {}, {kConcentration}, {}, {}},
        {219, 0, 0, {}, {}, {}, {}, {}, {}},
        {219, 0, 30, {13}, {}, {}, {kConcentration}, {}, {}},
        {220, 0, 0, {13}, {}, {}, {}, {}, {127}},
        {220, 0, 14, {}, {}, {}, {}, {}, {}},
        {220, 0, 16, {16}, {40}, {"effect\\ac_center2.tga"}, {}, {}, {}},
        {220, 0, 18, {}, {}, {}, {kConcentration}, {122}, {}},
        {220, 0, 112, {}, {}, {}, {}, {}, {}},
        {756, 0, 0, {13}, {}, {}, {}, {}, {127}},
        {756, 0, 18, {}, {}, {}, {}, {122}, {}},
        {756, 0, 108, {16}, {40}, {"effect\\ac_center2.tga"}, {}, {}, {}},
        {1051, 300, 0, Repeat(4, 171), Repeat(4, 300), Repeat(4, "effect\\xv_kitat_sunez.tga"), {}, {}, {}},
        {1051, 300, 1, {}, {}, {}, {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "effect " << row.id << " frame " << row.frame);
        const Records got = Run(row.id, row.lifetime, row.frame);
        EXPECT_EQ(got.kinds, row.kinds);
        // Effect 142 is a row that needs this: its 25 lifetimes are random, and their range is
        // checked in the spike field test instead.
        if (!row.lifetimes.empty()) EXPECT_EQ(got.lifetimes, row.lifetimes);
        if (!row.textures.empty()) EXPECT_EQ(got.textures, row.textures);
        EXPECT_EQ(got.waves, row.waves);
        EXPECT_EQ(got.modeMessages, row.modeMessages);
        EXPECT_EQ(got.masterMessages, row.masterMessages);
        // All the rows look at a frame before the effect's end, so a step that answers false is a
        // failure whatever it launched.
        EXPECT_TRUE(got.goesOn);
    }
}

using ShardFieldRoutines = RoutineTest;

TEST_F(ShardFieldRoutines, TheStoneTrailStepsTowardItsTargetAndStopsWhereItStartsWithinReach)
{
    // Far from the target: a stone every third frame, each six units
    // nearer the target than the one before.
    CQvnEffect* far = Launch(123);
    // The trail starts from the master at (30, 20) in x and z, so only z differs and the whole
    // direction lies in one axis.
    far->m_targetPos = {30, 0, -20};  // 40 units straight along -z
    far->SetLifetime(30);
    std::vector<CEffectPrim*> stones;
    for (int f = 0; f < 30; ++f)
        for (CEffectPrim* p : Frame(far)) stones.push_back(p);
    // Thirty steps cover frames 0 to 29, and the multiples of three among them are 0, 3, ... 27,
    // which makes ten.
    ASSERT_EQ(stones.size(), 10u);
    for (size_t i = 0; i < stones.size(); ++i) {
        EXPECT_NEAR(stones[i]->m_ownerOffset.x, 0, 1e-3f);
        EXPECT_NEAR(stones[i]->m_ownerOffset.y, 20, 1e-3f);
        // Stone 0 lies at -2 and stone 9 at -2 - 54 = -56. That is beyond the 40 units to the
        // target, so a trail under way does not end on reaching it.
        EXPECT_NEAR(stones[i]->m_ownerOffset.z, -2.0f - 6.0f * float(i), 1e-3f);
        EXPECT_EQ(stones[i]->m_randInterval, 6);
        EXPECT_EQ(stones[i]->m_fadeOutFrame, 30);
        EXPECT_FLOAT_EQ(stones[i]->m_speedAccel, -0.15f);
        // The size is random, so only its half-open range can be checked.
        EXPECT_GE(stones[i]->m_size, 0.6f);
        EXPECT_LT(stones[i]->m_size, 1.0f);
    }

    // Within 2.5 of its target (and at it): one stone on frame 0, then none.
    for (const C3dVector target : {C3dVector{31.5f, 0, 21.5f}, C3dVector{30, 0, 20}}) {
        CQvnEffect* near = Launch(123);
        near->m_targetPos = target;
        near->SetLifetime(30);
        const auto frames = LaunchFrames(near, 30);
        ASSERT_EQ(frames.size(), 1u);
        // A pair holds the frame and the number of primitives launched on it: one stone on frame
        // 0.
        EXPECT_EQ(frames[0], (std::pair<int, size_t>{0, 1}));
    }
}

TEST_F(ShardFieldRoutines, TheSpikeFieldLivesFiftyFramesLongerAndItsSpikesOutliveTheShake)
{
    // Lifetimes, heights and sizes are random, so five launches of 25 spikes give the range checks
    // below more to work on.
    for (int n = 0; n < 5; ++n) {
        CQvnEffect* effect = Launch(142);
        effect->SetLifetime(100);
        // Emptied before the step, so the single message expected below belongs to this launch.
        scope.game.modeMsgs.clear();
        const auto spikes = Frame(effect);
        // The first step itself adds the 50 frames to the lifetime set above: 100 becomes 150.
        EXPECT_EQ(effect->m_lifetime, 150);
        ASSERT_EQ(scope.game.modeMsgs.size(), 1u);
        EXPECT_EQ(scope.game.modeMsgs[0].p1, 0);  // the long shake
        ASSERT_EQ(spikes.size(), 25u);
        for (size_t i = 0; i < spikes.size(); ++i) {
            const CEffectPrim& s = *spikes[i];
            // The spikes fill a 5 by 5 grid row by row, from -10 to 10 on both axes. Spike 7 has i
            // % 5 = 2 and i / 5 = 1, so it stands at x 0 and z -5.
            EXPECT_FLOAT_EQ(s.m_ownerOffset.x, -10.0f + 5.0f * float(i % 5));
            EXPECT_FLOAT_EQ(s.m_ownerOffset.z, -10.0f + 5.0f * float(i / 5));
            // The lifetime is random around the effect's own 150 frames, from ten below it to
            // nineteen above.
            EXPECT_GE(s.m_lifetime, 140);
            EXPECT_LE(s.m_lifetime, 169);
            EXPECT_EQ(s.m_flags, 3u);
            EXPECT_EQ(s.m_changeFrame, 11);
            EXPECT_FLOAT_EQ(s.m_nextVelocity.y, -1);
            EXPECT_EQ(s.m_fadeOutFrame, -1);
            // The bound is strict on purpose: dividing whole numbers would turn the lowest height,
            // 9.1, into 9 and fail here.
            EXPECT_GT(s.m_height, 9.0f);  // a float division: 9.1 .. 15
            EXPECT_LE(s.m_height, 15.0f);
            EXPECT_GE(s.m_size, 3.0f);
            EXPECT_LT(s.m_size, 3.5f);
        }
    }
    // The three standing stones keep the effect 1000 frames and sort by
    // their first edge.
    CQvnEffect* trio = Launch(132);
    for (const CEffectPrim* stone : Frame(trio)) EXPECT_EQ(stone->m_renderFlags & 0x200, 0x200);
    // No lifetime was set by the test, so the 1000 frames come from the effect itself.
    EXPECT_EQ(trio->m_lifetime, 1000);
}

TEST_F(ShardFieldRoutines, TheIceStormComesInFourWavesEndingTogetherAndNotWhenReduced)
{
    // Without a clip it ends on its first frame.
    bool noClipGoesOn = true;
    // This has to come before the first GiveClip for 89, since a clip once served stays in the
    // scope for the rest of the test.
    Frame(Launch(89), &noClipGoesOn);
    EXPECT_FALSE(noClipGoesOn);

    for (int reduced : {0, 1}) {
        SCOPED_TRACE(reduced);
        g_reducedEffects = reduced;
        scope.game.waves.clear();
        // The first pass already serves the full and the reduced names, so the second pass finds
        // them there and adds nothing.
        GiveClip(scope, 89, 250);
        CQvnEffect* effect = Launch(89);
        std::vector<int> waveFrames;
        bool goesOn = true;
        int frames = 0;
        // The limit of 300 steps keeps the test from hanging if the effect should fail to end.
        for (; frames < 300 && goesOn; ++frames) {
            // Read before the step, because stepping moves m_frame on and the launches belong to
            // the frame being processed.
            const int frame = effect->m_frame;
            const auto shards = Frame(effect, &goesOn);
            if (shards.empty()) continue;
            waveFrames.push_back(frame);
            EXPECT_EQ(shards.size(), 2u);
            // A later wave lives shorter by just as much as it starts later: 58 + 157 and 145 + 70
            // both give 215.
            for (const CEffectPrim* s : shards) EXPECT_EQ(frame + s->m_lifetime, 215);
        }
        // The waves come 29 frames apart. With reduced effects no shard is launched, yet the sound
        // and the clip's length stay the same, as the checks below hold in both passes.
        EXPECT_EQ(waveFrames, (reduced ? std::vector<int>{} : std::vector<int>{58, 87, 116, 145}));
        EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\wizard_galesweep.wav"});
        // The clip steps to its end, which ends the effect.
        EXPECT_FALSE(goesOn);
        // The end is tied to the 250-frame clip, and the window around it leaves the exact step
        // open.
        EXPECT_GT(frames, 200);
        EXPECT_LT(frames, 260);
    }
}

// The aura's beams are crossed panels; the rising ring at its start is a cone band.
using BeamAuraRoutines = RoutineTest;

// Two ends compete: the aura's own at frame 151, which sends message 128, and its lifetime, which
// sends nothing. Whichever comes first decides.
TEST_F(BeamAuraRoutines, AnAuraEndsAtFrame151TellingItsMasterUnlessItsLifetimeEndsItFirst)
{
    struct Case {
        int id, lifetime;
        int expectedEnd;  // the frame whose step answers false
        int endMessages;
        // From 16 to 108 in steps of four gives (108 - 16) / 4 + 1 = 24 beams. A lifetime of 100
        // stops at frame 99, so the last beam is on 96 and the count is 21.
        int beams;  // every 4th frame from 16 to 108 that the effect reaches
    };
    // A lifetime end shows on frame lifetime - 1: 150 ends on frame 149, two frames before the
    // aura's own end, so no end message is sent. With 199 the aura gets as far as 151.
    for (const Case c : {Case{220, 199, 151, 1, 24}, Case{756, 199, 151, 1, 24}, Case{220, 150, 149, 0, 24},
                         Case{220, 100, 99, 0, 21}}) {
        SCOPED_TRACE(testing::Message() << c.id << " lifetime " << c.lifetime);
        // The master is shared by the four cases, so its messages are emptied to be counted per
        // launch.
        master.received.clear();
        GiveClip(scope, c.id, 30);
        CQvnEffect* effect = Launch(c.id);
        effect->SetLifetime(c.lifetime);
        int endedAt = -1, beams = 0;
        for (int f = 0; f < c.lifetime; ++f) {
            bool goesOn = true;
            const int frame = effect->m_frame;
            // The filter leaves out the ring launched on frame 0, which is of another kind.
            for (const CEffectPrim* prim : Frame(effect, &goesOn)) beams += prim->m_kind == prim_kind::kCrossPanels ? 1 : 0;
            if (!goesOn) {
                endedAt = frame;
                break;
            }
        }
        EXPECT_EQ(endedAt, c.expectedEnd);
        EXPECT_EQ(master.Count(128), c.endMessages);
        // Message 127 marks the start and is sent once, however the aura ends.
        EXPECT_EQ(master.Count(127), 1);
        EXPECT_EQ(beams, c.beams);
    }
}

TEST_F(BeamAuraRoutines, TheBlastLoopLaunchesOnlyAtSevenAndTwentyAndEndsAfterFrame299)
{
    // The clip is over after 30 frames, while the effect goes on to 300: unlike the ice storm,
    // this one does not end with its clip.
    GiveClip(scope, 170, 30);
    CQvnEffect* effect = Launch(170);
    // Well above 300, so the end found below is the routine's own and not that of its lifetime.
    effect->SetLifetime(400);
    std::vector<std::pair<int, size_t>> launched;
    int endedAt = -1;
    for (int f = 0; f < 400 && endedAt < 0; ++f) {
        bool goesOn = true;
        const int frame = effect->m_frame;
        const size_t n = Frame(effect, &goesOn).size();
        if (n) launched.push_back({frame, n});
        if (!goesOn) endedAt = frame;
    }
    EXPECT_EQ(launched, (std::vector<std::pair<int, size_t>>{{7, 2}, {20, 2}}));
    // Frame 299 is the last that goes on; the step on frame 300 answers false.
    EXPECT_EQ(endedAt, 300);
}

TEST_F(BeamAuraRoutines, TheLensRingShakesThreeTimesAndTheOrbsSitAtTheQuarters)
{
    GiveClip(scope, 183, 30);
    CQvnEffect* lens = Launch(183);
    std::vector<int> shakeFrames;
    for (int f = 0; f < 12; ++f) {
        // Emptied before each step so that a message can be tied to the frame that sent it.
        scope.game.modeMsgs.clear();
        const int frame = lens->m_frame;
        Frame(lens);
        for (const auto& m : scope.game.modeMsgs) {
            EXPECT_EQ(m.message, 122);
            // These shakes carry 1 where the spike field's long shake carries 0.
            EXPECT_EQ(m.p1, 1);
            shakeFrames.push_back(frame);
        }
    }
    EXPECT_EQ(shakeFrames, (std::vector<int>{3, 7, 9}));

    const auto orbs = Frame(Launch(1051));
    ASSERT_EQ(orbs.size(), 4u);
    for (size_t k = 0; k < orbs.size(); ++k) {
        const PrimLayer& layer = orbs[k]->m_layer[0];
        EXPECT_EQ(layer.m_active, 1);
        // The four orbs start at 0, 90, 180 and 270 degrees, in launch order.
        EXPECT_FLOAT_EQ(layer.m_param[6], 90.0f * float(k));
        EXPECT_FLOAT_EQ(layer.m_param[7], -8);
        EXPECT_FLOAT_EQ(layer.m_radius, 8);
        EXPECT_EQ(layer.m_bytes[0], 1);
        EXPECT_EQ(orbs[k]->m_renderFlags, 5);
    }
}

// A player character as the master, and the world the copies go to.
class CopyRoutines : public RoutineTest {
protected:
    CopyRoutines()
    {
        pc.m_position[0] = 30;
        pc.m_position[2] = 20;
        pc.m_state = kWalking;
    }
    // Runs before the members below are destroyed, so the copies go while the session, the
    // neighbours and the character still exist.
    ~CopyRoutines() override { scope.actors.ClearWorld(); }

    // The copy routines read m_pos as a colour, not as a place: x, y and z are red, green and blue
    // from 0 to 255. {200, 100, 40} shows up as C86428 in the checks.
    CQvnEffect* LaunchOnPc(int id, int lifetime, const C3dVector& colour)
    {
        auto* effect = static_cast<CQvnEffect*>(pc.LaunchEffect(id, 0, 0, 0, 0));
        EXPECT_NE(effect, nullptr) << id;
        effect->SetLifetime(lifetime);
        effect->m_pos = colour;
        return effect;
    }
    // The cast also matches derived classes, which is how AllCopies counts the after-images,
    // look-alikes and fading copies together through CPcCopy.
    template <class Copy>
    std::vector<Copy*> Copies() const
    {
        std::vector<Copy*> out;
        for (CGameObject* o : scope.actors.world)
            if (auto* c = dynamic_cast<Copy*>(o)) out.push_back(c);
        return out;
    }
    size_t AllCopies() const { return Copies<CPcCopy>().size(); }
    // Steps exactly n times and ignores the answer, so callers choose n to fit the lifetime they
    // gave.
    void Frames(CQvnEffect* effect, int n)
    {
        for (int f = 0; f < n; ++f) effect->OnProcess();
    }

    static constexpr int kWalking = 1, kStanding = 0;
    // The order matters: members are built from top to bottom and destroyed in reverse, so both
    // neighbours exist before the character and outlast it.
    FakeGameActorNeighbours session;
    FakePcNeighbours pcs{scope.actors};
    CPc pc;
};

TEST_F(CopyRoutines, EachRoutineCopiesOnItsRhythm)
{
    struct Case {
        const char* what;
        int id, lifetime, frames;
        int state;
        bool tinted;
        size_t copies;
        int copyKind;  // 0 after-image, 1 look-alike, 2 fading copy
    };
    // Frame 0 copies too, so n steps on a rhythm of r give n / r copies, rounded up: 20 steps by
    // five make 4, 41 steps by twenty make 3. The lifetime also picks the rhythm: 30 for effects
    // 166 and 925, and 41 for 792, switch to a copy on every frame.
    const Case cases[] = {
        {"after-images of a walking master", 166, 9999, 20, kWalking, false, 4, 0},
        {"no after-image of a standing master", 166, 9999, 20, kStanding, false, 0, 0},
        {"after-images every frame on lifetime 30", 166, 30, 30, kStanding, false, 30, 0},
        {"a tinted master leaves after-images standing", 166, 9999, 20, kStanding, true, 4, 0},
        {"look-alikes every 20th frame", 792, 100, 41, kStanding, false, 3, 1},
        {"look-alikes every frame on lifetime 41", 792, 41, 41, kStanding, false, 41, 1},
        {"a tinted master's look-alikes keep the 20th frame", 792, 41, 41, kStanding, true, 3, 1},
        {"fading copies every 5th frame", 925, 100, 20, kStanding, false, 4, 2},
        {"fading copies every frame on lifetime 30", 925, 30, 30, kStanding, false, 30, 2},
        {"one look-alike", 824, 100, 50, kWalking, false, 1, 1},
        {"one look-alike of a tinted master", 824, 100, 50, kWalking, true, 1, 1},
        {"a trail of look-alikes", 1081, 100, 20, kStanding, false, 4, 1},
        {"blue after-images every 20th frame", 617, 9999, 41, kStanding, false, 3, 0},
        {"pale after-images every 10th frame", 752, 9999, 21, kWalking, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one world, so the copies of the case before have to go first.
        scope.actors.ClearWorld();
        pc.m_state = c.state;
        // A tint counts when the colour is locked and its first entry, the alpha, is set. Both are
        // reset for untinted cases, since the character is shared.
        pc.m_colorLocked = c.tinted ? 1 : 0;
        pc.m_tintColor[0] = c.tinted ? 255 : 0;
        CQvnEffect* effect = LaunchOnPc(c.id, c.lifetime, {200, 100, 40});
        Frames(effect, c.frames);
        EXPECT_EQ(AllCopies(), c.copies);
        // Compared with the same number as the total, so a copy of another kind would fail one of
        // the two checks.
        const size_t ofKind = c.copyKind == 0   ? Copies<CBlurPC>().size()
                              : c.copyKind == 1 ? Copies<CHalluPC>().size()
                                                : Copies<CHalluPC2>().size();
        EXPECT_EQ(ofKind, c.copies);
    }
}

TEST_F(CopyRoutines, TheMasterAndItsCopiesTakeTheColourOrItsMixWithTheBodyTint)
{
    // Untinted: the master takes the colour; each copy is told it (alpha 180,
    // fading half as fast).
    CQvnEffect* plain = LaunchOnPc(166, 9999, {200, 100, 40});
    // Starting from opaque white shows that the colour found below was set by the step.
    pc.SetColor(255, 255, 255, 255);
    Frames(plain, 1);
    EXPECT_EQ(pc.m_color, 0xFFC86428u);
    ASSERT_EQ(Copies<CBlurPC>().size(), 1u);
    // The same red, green and blue as the master, with alpha B4, which is 180.
    EXPECT_EQ(Copies<CBlurPC>()[0]->m_color, 0xB4C86428u);
    EXPECT_EQ(Copies<CBlurPC>()[0]->m_alphaStep, CPcCopy::kTintAlphaStep);
    scope.actors.ClearWorld();

    // Tinted (100, 50, 0): the master and the copy take the halved sums.
    pc.m_colorLocked = 1;
    // The entries are alpha, red, green and blue, in that order.
    pc.m_tintColor[0] = 255;
    pc.m_tintColor[1] = 100;
    pc.m_tintColor[2] = 50;
    pc.m_tintColor[3] = 0;
    CQvnEffect* tinted = LaunchOnPc(792, 100, {200, 100, 40});
    Frames(tinted, 1);
    // Each channel is the mean of the effect's and the tint's: (200 + 100) / 2 = 150, (100 + 50) /
    // 2 = 75 and (40 + 0) / 2 = 20, which is 96, 4B and 14 in hex.
    EXPECT_EQ(pc.m_color & 0xFFFFFFu, 0x964B14u);
    ASSERT_EQ(Copies<CHalluPC>().size(), 1u);
    EXPECT_EQ(Copies<CHalluPC>()[0]->m_color, 0xFF964B14u);
}

// The blue and pale after-images keep their own tint, whatever colour the
// effect was given, on the master and on each copy; a master that is no
// player character is tinted but gets no copy (and nothing breaks).
TEST_F(CopyRoutines, AfterImagesTakeTheirTintAndOnlyCopyAPlayerCharacter)
{
    struct Case {
        int id;
        uint32_t rgb;
    };
    for (const Case& c : {Case{617, 0x9B9BFFu}, Case{752, 0xE1E1FFu}}) {
        SCOPED_TRACE(c.id);
        scope.actors.ClearWorld();
        // The colour passed here differs from both expected tints, so using it by mistake would
        // show.
        CQvnEffect* effect = LaunchOnPc(c.id, 9999, {200, 100, 40});
        Frames(effect, 1);
        EXPECT_EQ(pc.m_color & 0xFFFFFFu, c.rgb);
        ASSERT_EQ(Copies<CBlurPC>().size(), 1u);
        EXPECT_EQ(Copies<CBlurPC>()[0]->m_color, 0xB4000000u | c.rgb);

        scope.actors.ClearWorld();
        CQvnEffect* onMonster = Launch(c.id);
        onMonster->SetLifetime(9999);
        // Thirty steps include frame 0 and later frames of both rhythms, where a player character
        // would have been copied.
        for (int f = 0; f < 30; ++f) onMonster->OnProcess();
        EXPECT_EQ(AllCopies(), 0u);
        EXPECT_EQ(master.m_color & 0xFFFFFFu, c.rgb);
    }
}

TEST_F(CopyRoutines, TheFlickerAndThePaleYellowMakeNoCopy)
{
    struct Case {
        float red;
        std::vector<uint32_t> colours;  // the colours the master may show
    };
    for (const Case& c : {Case{-1, {0xFAC8C8u, 0xFAFAFAu}}, Case{-2, {0xFAFAC8u}}}) {
        SCOPED_TRACE(c.red);
        // A negative red is a mode and not a colour: -1 flickers between two shades and -2 holds
        // one. Lifetime 30 would otherwise mean a copy per frame, so a count of zero shows that
        // the mode holds copies back.
        CQvnEffect* effect = LaunchOnPc(166, 30, {c.red, 0, 0});
        for (int f = 0; f < 30; ++f) {
            effect->OnProcess();
            const uint32_t shown = pc.m_color & 0xFFFFFFu;
            EXPECT_NE(std::find(c.colours.begin(), c.colours.end(), shown), c.colours.end()) << std::hex << shown;
        }
        EXPECT_EQ(AllCopies(), 0u);
    }
}

TEST_F(CopyRoutines, TheTrailHalvesItsDistanceToTheMasterAndStaysPutOnIt)
{
    // 16 units from the master: copies at 16, 8, 4 and 2 units.
    CQvnEffect* trail = LaunchOnPc(1081, 100, {});
    // Only z differs from the master at (30, 20), so the distance is 36 - 20 = 16.
    trail->m_targetPos = {30, 0, 36};
    Frames(trail, 20);
    const auto copies = Copies<CHalluPC>();
    ASSERT_EQ(copies.size(), 4u);
    // Copies are made on frames 0, 5, 10 and 15, and the distance is halved between one and the
    // next.
    const float expected[] = {16, 8, 4, 2};
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_FLOAT_EQ(copies[i]->m_position[0], 30);
        EXPECT_FLOAT_EQ(copies[i]->m_position[2], 20 + expected[i]);
        // The launch passed an empty colour, so this yellow is the routine's own.
        EXPECT_EQ(copies[i]->m_color, 0xB4C8C800u);
    }
    EXPECT_EQ(pc.m_color & 0xFFFFFFu, 0xC8C800u);
    scope.actors.ClearWorld();

    // On the master there is no direction: the point and every copy stay
    // on it, and no position goes undefined.
    CQvnEffect* onMaster = LaunchOnPc(1081, 100, {});
    onMaster->m_targetPos = {30, 0, 20};
    Frames(onMaster, 20);
    // Exact comparison is meant here: normalising a zero distance would give NaN, which equals
    // nothing and would fail.
    EXPECT_EQ(onMaster->m_targetPos.x, 30);
    EXPECT_EQ(onMaster->m_targetPos.y, 0);
    EXPECT_EQ(onMaster->m_targetPos.z, 20);
    ASSERT_EQ(Copies<CHalluPC>().size(), 4u);
    for (const CHalluPC* copy : Copies<CHalluPC>()) {
        EXPECT_EQ(copy->m_position[0], 30);
        EXPECT_EQ(copy->m_position[1], 0);
        EXPECT_EQ(copy->m_position[2], 20);
    }
}

TEST_F(CopyRoutines, CopiesWithoutAWorldAreDroppedAndTheRhythmGoesOnPastTheRestart)
{
    CQvnEffect* effect = LaunchOnPc(166, 30, {200, 100, 40});
    scope.actors.hasWorld = false;
    Frames(effect, 30);  // 30 copies made and dropped (the leak check sees them go)
    scope.actors.hasWorld = true;
    EXPECT_EQ(AllCopies(), 0u);

    // At 9998 the count starts again: a copy on the new frame 0, and the
    // effect goes on past its lifetime of 9999.
    CQvnEffect* endless = LaunchOnPc(166, 9999, {200, 100, 40});
    // Set by hand to reach the restart without stepping through all the frames before it.
    endless->m_frame = 9998;
    EXPECT_TRUE(endless->OnProcess());
    // The count went back to 0, that frame was processed and the step then moved on to 1.
    EXPECT_EQ(endless->m_frame, 1);
    EXPECT_EQ(AllCopies(), 1u);

    // A master that is no player character is tinted but never copied.
    CQvnEffect* probe = Launch(792);
    probe->m_pos = {200, 100, 40};
    for (int f = 0; f < 10; ++f) Frame(probe);
    EXPECT_EQ(master.m_color & 0xFFFFFFu, 0xC86428u);
    // The one copy is still the one made by `endless`; the ten steps of the probe added none.
    EXPECT_EQ(AllCopies(), 1u);
}

// The chat-line effects ask the game mode for a line once, and only for the
// user's own character; another player or a monster makes no one speak.
TEST_F(CopyRoutines, OnlyTheUsersOwnCharacterSaysARandomLineOnce)
{
    const uint32_t self = scope.game.ownId;
    struct Case {
        const char* who;
        int id;
        bool playerCharacter;
        uint32_t actorId;
        std::vector<intptr_t> kinds;  // the kinds of the messages 166 sent
    };
    // The id alone is not enough: a monster carrying the user's id stays silent. Jokes are sent as
    // kind 1 and screams as kind 0.
    const Case cases[] = {
        {"the user, jokes", 295, true, self, {1}},
        {"the user, screams", 296, true, self, {0}},
        {"another player", 295, true, self + 1, {}},
        {"a monster with the user's id", 295, false, self, {}},
        {"a monster", 296, false, 900, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        scope.game.modeMsgs.clear();
        CQvnEffect* effect = nullptr;
        if (c.playerCharacter) {
            pc.m_id = c.actorId;
            effect = LaunchOnPc(c.id, 50, {});
        } else {
            master.m_id = c.actorId;
            effect = Launch(c.id);
            effect->SetLifetime(50);
        }
        int steps = 0;
        while (effect->OnProcess()) ++steps;
        // The loop does not count the step that answers false, so 49 counted steps and that one
        // make up the lifetime of 50.
        EXPECT_EQ(steps + 1, 50);
        std::vector<intptr_t> kinds;
        for (const auto& m : scope.game.modeMsgs) {
            EXPECT_EQ(m.message, 166);
            EXPECT_EQ(m.p2, 0);
            EXPECT_EQ(m.p3, 0);
            kinds.push_back(m.p1);
        }
        // The list covers the whole life of the effect, so a second request on a later frame would
        // fail here as well.
        EXPECT_EQ(kinds, c.kinds);
    }
}

// The magic rod's sound plays once, where the master stands on the first
// step, and the effect stays there when the master walks on.
TEST_F(CopyRoutines, TheMagicRodSoundsOnceWhereTheMasterStoodOnTheFirstStep)
{
    CQvnEffect* effect = Launch(244);
    effect->SetLifetime(40);
    // Moved after the launch and before the first step, which tells apart the place at launch and
    // the place at that step.
    master.m_position[0] = 50;
    master.m_position[2] = 60;
    scope.game.playerPos = {10, 0, 20};
    Frame(effect);
    ASSERT_EQ(scope.game.waves.size(), 1u);
    EXPECT_EQ(scope.game.waves[0].name, "effect\\sage_magic rod.wav");
    // The sound is placed relative to the player: 50 - 10 = 40 along x and 60 - 20 = 40 along z.
    EXPECT_FLOAT_EQ(scope.game.waves[0].x, 40);
    EXPECT_FLOAT_EQ(scope.game.waves[0].z, 40);
    master.m_position[0] = 90;
    master.m_position[2] = 10;
    for (int f = 1; f < 30; ++f) Frame(effect);
    EXPECT_EQ(scope.game.waves.size(), 1u);
    // Still the place of the first step, though the master has since moved to (90, 10).
    EXPECT_FLOAT_EQ(effect->m_pos.x, 50);
    EXPECT_FLOAT_EQ(effect->m_pos.z, 60);
}

} // namespace
