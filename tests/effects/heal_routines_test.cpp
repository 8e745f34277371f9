// Heals, blessings, auras, spirals and the trap removal.
#include "routine_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

using HealRoutines = RoutineTest;

TEST_F(HealRoutines, HealColumnSoundAndMotesAndReducedDropsTheMotes)
{
    CQvnEffect* heal = Launch(7);
    const auto first = Frame(heal);
    EXPECT_EQ(KindsOf(first), (std::vector<int>{13, 7}));
    EXPECT_EQ(heal->GetLifetime(), 100);
    EXPECT_EQ(first[0]->m_fadeOutFrame, 80);
    EXPECT_FLOAT_EQ(first[0]->m_alphaSpeed, 3);
    EXPECT_EQ(Texture(first[0]), "effect\\alpha_down.tga");
    EXPECT_FLOAT_EQ(first[1]->m_radius, 3);
    EXPECT_FLOAT_EQ(first[1]->m_fallSpeed, -1.2f);
    // Comes to +0.016, opposite in sign to the fall speed and a 75th of its size, so it works
    // against the motes' first motion.
    EXPECT_FLOAT_EQ(first[1]->m_fallAccel, -1.2f / 50 / -1.5f);
    EXPECT_EQ(first[1]->m_fadeOutFrame, 34);
    EXPECT_EQ(Waves(), std::vector<std::string>{"_heal_effect.wav"});
    // Frame 0 was already run above, so these 30 steps begin at frame 1 and its launch is not in
    // the list; after it the motes come on multiples of 9.
    const auto later = LaunchFrames(heal, 30);
    EXPECT_EQ(later, (std::vector<std::pair<int, size_t>>{{9, 1}, {18, 1}, {27, 1}}));

    g_reducedEffects = 1;
    CQvnEffect* reduced = Launch(7);
    EXPECT_EQ(KindsOf(Frame(reduced)), std::vector<int>{13});
    EXPECT_TRUE(LaunchFrames(reduced, 99).empty());
    // The list was not cleared, so the second entry is the reduced heal's own sound: dropping the
    // motes does not silence it.
    EXPECT_EQ(Waves().size(), 2u);
    CQvnEffect* large = Launch(14);
    EXPECT_EQ(KindsOf(Frame(large)), (std::vector<int>{13, 13, 13, 7}));  // its motes regardless
    EXPECT_EQ(LaunchFrames(large, 4).size(), 2u);
}

TEST_F(HealRoutines, DetoxicationThinsOutWhenReducedAndStillSounds)
{
    g_reducedEffects = 1;
    CQvnEffect* effect = Launch(21);
    effect->SetLifetime(50);
    const auto frames = LaunchFrames(effect, 50);
    EXPECT_EQ(frames, (std::vector<std::pair<int, size_t>>{{0, 1}, {15, 1}, {30, 1}, {45, 1}}));
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_Detoxication.wav"});
}

TEST_F(HealRoutines, LoopingAuraRestartsItsCycleAndNeverPasses145)
{
    CQvnEffect* effect = Launch(61);
    effect->SetLifetime(CQvnEffect::kEndless);
    int most = 0, zeros = 0;
    for (int f = 0; f < 600; ++f) {
        // Read before the step, while m_frame still names the frame about to run. 145 counts as a
        // 0 because the cycle restarts there, giving 0, 145, 290, 435 and 580: five within 600
        // steps.
        if (effect->m_frame == 0 || effect->m_frame == 145) ++zeros;
        Frame(effect);
        most = std::max(most, effect->m_frame);
    }
    EXPECT_EQ(most, 145);
    EXPECT_EQ(zeros, 5);  // 0, 145 (as 0), ... over 600 frames
}

TEST_F(HealRoutines, ShrinkingSpiralsLastMoteComesOnFrame250)
{
    CQvnEffect* effect = Launch(72);
    // Far beyond frame 250, so the stop seen through goesOn is not the lifetime running out.
    effect->SetLifetime(9999);
    int launched = 0, last = -1, steps = 0;
    bool goesOn = true;
    while (goesOn && steps < 1000) {
        const int frame = effect->m_frame;
        if (!Frame(effect, &goesOn).empty()) ++launched, last = frame;
        ++steps;
    }
    EXPECT_EQ(last, 250);
    EXPECT_EQ(launched, 26);
    // Frames 0 to 250 make 251 steps, so the last mote and the end fall on the same frame.
    EXPECT_EQ(steps, 251);
    const CEffectPrim& mote = *effect->m_prims.back();
    EXPECT_EQ(mote.m_useRadiusKeys, 1);
    EXPECT_EQ(mote.m_keyValues2.size(), 2u);
}

TEST_F(HealRoutines, YellowRingAuraMoteDriftSpans0Point6ToMinus1Point79)
{
    CQvnEffect* effect = Launch(8);
    effect->SetLifetime(4000);
    float low = 1e9f, high = -1e9f;
    for (int f = 0; f < 4000; ++f)
        for (CEffectPrim* p : Frame(effect))
            if (p->m_kind == prim_kind::kSpiralSprite)
                low = std::min(low, p->m_fallSpeed), high = std::max(high, p->m_fallSpeed);
    // Both ends are compared exactly, so the run must be long enough for each extreme to turn up;
    // a shorter one could miss them.
    EXPECT_FLOAT_EQ(high, 0.6f);
    EXPECT_FLOAT_EQ(low, -1.79f);
}

TEST_F(HealRoutines, EachAuraLaunchesOnItsFrames)
{
    struct Row {
        int id, frames;
        std::vector<std::pair<int, size_t>> launches;
    };
    const Row rows[] = {
        {9, 11, {{0, 3}, {5, 1}, {10, 1}}},
        {42, 10, {{0, 3}, {3, 1}, {4, 1}, {6, 1}, {8, 1}, {9, 1}}},
        {71, 200, {{0, 1}, {130, 1}}},
        {100, 10, {{0, 12}, {7, 12}}},
    };
    for (const Row& row : rows) {
        CQvnEffect* effect = Launch(row.id);
        // Longer than the longest row of 200 frames, so no row is cut short by its lifetime.
        effect->SetLifetime(1000);
        EXPECT_EQ(LaunchFrames(effect, row.frames), row.launches) << row.id;
    }
}

} // namespace
