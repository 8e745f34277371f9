// Motion playback: motions counted from elapsed time (looping, played once,
// across a clock wrap), the scripted range and step sequences, the fixed
// act file of state 45, and the sound events of the motions passed.
#include <gtest/gtest.h>

#include "actors/render_object.h"
#include "fake_actor_neighbours.h"

namespace {

// Drives a CRenderObject against fake neighbours that supply the clock and the act files. A test
// registers an act file, makes the object, starts an action or a scripted sequence, then moves the
// clock and calls ProcessMotion, whose results are read from the object's own fields. One tick is
// 24 ms, so a motion of 4 ticks lasts 96 ms. The sound test sets the motion by hand and calls
// PlayMotionSounds instead.
constexpr const char* kOwnAct = "NPC\\villager.act";
// The literal is split before "2.Act" because a hex escape takes every hex digit that follows:
// joined, the 2 would become part of \xa9.
constexpr const char* kPoseAct =
    "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\\xbf\xa9\\\xba\xa7\xb8\xae\xba\xf1\xbc\xf3_\xbf\xa9"
    "2.Act";

class MotionTest : public ::testing::Test {
protected:
    // The object starts its motions at 1000 ms.
    void At(uint32_t elapsedMs)
    {
        // Sets an absolute time, not a step on from the last call, so a test can repeat a moment
        // or go back.
        m_neighbours.now = 1000 + elapsedMs;
        m_object->ProcessMotion();
    }

    FakeActorNeighbours m_neighbours;
    // Declared after the neighbours, so it is destroyed before them.
    std::unique_ptr<CRenderObject> m_object;
};

TEST_F(MotionTest, LoopAndPlayOnceCountFromElapsedTime)
{
    m_neighbours.AddAct(kOwnAct, MakeActData(8, 6, 4.0f));
    m_object = std::make_unique<CRenderObject>();
    m_object->SetAction(0, 0, 0);
    // Six motions of 96 ms make a pass of 576 ms: 95 is still motion 0, 480 is 5 * 96, and 672 is
    // one pass plus one motion.
    const std::pair<uint32_t, int> loop[] = {{0, 0}, {95, 0}, {96, 1}, {480, 5}, {576, 0}, {672, 1}};
    for (auto [ms, motion] : loop) {
        At(ms);
        EXPECT_EQ(m_object->m_motion, motion) << ms;
    }

    m_object.reset();
    // The loop above left the clock at 1672; the second object must start at 1000 again for At to
    // count from its start.
    m_neighbours.now = 1000;
    m_neighbours.AddAct(kOwnAct, MakeActData(8, 4, 1.0f));
    m_object = std::make_unique<CRenderObject>();
    m_object->SetAction(0, 0, 1);
    At(72);
    EXPECT_EQ(m_object->m_motion, 3);
    EXPECT_EQ(m_object->m_holdMotion, 0);
    At(96);  // the first motion of a second pass: the last is held
    EXPECT_EQ(m_object->m_motion, 3);
    EXPECT_EQ(m_object->m_holdMotion, 1);
    // Time goes back to where motion 1 would be due, yet the last motion stays: once set, the hold
    // wins over the elapsed time.
    At(24);
    EXPECT_EQ(m_object->m_motion, 3);
}

TEST_F(MotionTest, ElapsedTimeAcrossAClockWrap)
{
    m_neighbours.AddAct(kOwnAct, MakeActData(8, 100, 1.0f));
    m_neighbours.now = 0xFFFFFF00u;
    m_object = std::make_unique<CRenderObject>();
    m_object->SetAction(0, 0, 0);
    // 0x100 ms up to the wrap plus 0x40 after it make 320 ms, or 13.33 ticks. This works only if
    // the difference is taken in unsigned 32-bit arithmetic.
    m_neighbours.now = 0x40;  // 320 ms later
    m_object->ProcessMotion();
    EXPECT_EQ(m_object->m_motion, 13);
    EXPECT_NEAR(m_object->GetMotionTicks(), 320.0f / 24.0f, 1e-3);
}

TEST_F(MotionTest, ActionFollowsTheFacing)
{
    m_neighbours.AddAct(kOwnAct, MakeActData(16, 1));
    m_object = std::make_unique<CRenderObject>();
    m_object->SetAction(8, 0, 0);
    // The facing picks one of the eight actions from base 8: -45 gives direction 1, so action 8 +
    // 1 = 9.
    m_object->m_rotation = -45;
    At(0);
    EXPECT_EQ(m_object->m_action, 9);
}

TEST_F(MotionTest, LoopingRangeBouncesBetweenItsEnds)
{
    m_neighbours.AddAct(kOwnAct, MakeActData(8, 5));
    m_object = std::make_unique<CRenderObject>();
    m_object->SetMotionSequence(0, 1, 3, 0, 0, 1, 100000, 1);
    std::vector<int> shown;
    // The clock stands still, so the range advances by calls, one motion in ten. Samples at calls
    // 0, 10 to 80 show two full bounces, with each end shown once per turn.
    for (int call = 0; call < 81; ++call) {
        At(0);
        if (call % 10 == 0) shown.push_back(m_object->m_motion);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 2, 1, 2, 3, 2, 1}));
}

TEST_F(MotionTest, TimedRangeHoldsItsPoseAfterTheEnd)
{
    m_neighbours.AddAct(kOwnAct, MakeActData(104, 3));
    m_object = std::make_unique<CRenderObject>();
    m_object->SetMotionSequence(96, 2, 2, 96, 2, 1, 3000, 0);
    // Calls run from 0 to 1450 ms, so the range finishes its poses well before its end time of
    // 3000 ms.
    for (int call = 0; call < 30; ++call) At(uint32_t(call * 50));
    EXPECT_EQ(m_object->m_motionSeq.finished, 1);
    EXPECT_EQ(m_object->m_baseAction, 96);
    EXPECT_EQ(m_object->m_motion, 2);
    // At the end time the range switches itself off and hands its pose to the ordinary play-once
    // hold, which keeps it from then on.
    At(3000);
    EXPECT_EQ(m_object->m_motionSeq.rangeOn, 0);
    EXPECT_EQ(m_object->m_holdMotion, 1);
    EXPECT_EQ(m_object->m_playMode, 1);
    for (uint32_t ms : {3024u, 9000u}) {
        At(ms);
        EXPECT_EQ(m_object->m_action, 96);
        EXPECT_EQ(m_object->m_motion, 2);
    }

    // An untimed range shows its first pose and never advances.
    m_object->SetMotionSequence(8, 0, 2, 0, 0, 0, 0, 1);
    // At ten calls a motion, 25 calls would have reached motion 2 if the range advanced.
    for (int call = 0; call < 25; ++call) At(9000);
    EXPECT_EQ(m_object->m_baseAction, 8);
    EXPECT_EQ(m_object->m_motion, 0);
}

TEST_F(MotionTest, StepsPlayFivePosesThenHoldTheLast)
{
    m_neighbours.AddAct(kOwnAct, MakeActData(48, 4));
    m_object = std::make_unique<CRenderObject>();
    const int actions[5] = {8, 16, 24, 32, 40};
    const int motions[5] = {0, 1, 2, 3, 1};
    m_object->SetMotionSteps(actions, motions, 1, 0, 0);
    m_object->SetSequenceEndTime(100000);
    m_object->SetFramesPerStep(2);
    std::vector<int> bases;
    // Five steps of two calls use up calls 0 to 9; calls 10 and 12 sample the hold on the last
    // step.
    for (int call = 0; call < 14; ++call) {
        At(0);
        if (call % 2 == 0) bases.push_back(m_object->m_baseAction);
    }
    EXPECT_EQ(bases, (std::vector<int>{8, 16, 24, 32, 40, 40, 40}));
    EXPECT_EQ(m_object->m_motion, 1);
    EXPECT_EQ(m_object->m_motionSeq.stepsOn, 1);
}

TEST_F(MotionTest, State45DrawsFromTheFixedActFile)
{
    m_neighbours.AddAct(kOwnAct, MakeActData(8, 6, 1.0f));
    m_object = std::make_unique<CRenderObject>();
    m_object->SetAction(0, 0, 0);
    m_object->m_state = 45;
    At(24 * 5);  // without the fixed file the motion does not change
    EXPECT_EQ(m_object->m_motion, 0);

    m_neighbours.AddAct(kPoseAct, MakeActData(8, 2, 1.0f));
    // Five ticks over two motions of one tick: 5 modulo 2 is motion 1. Back in state 0 the
    // object's own six motions give 5.
    At(24 * 5);
    EXPECT_EQ(m_object->m_motion, 1);
    m_object->m_state = 0;
    At(24 * 5);
    EXPECT_EQ(m_object->m_motion, 5);
}

TEST_F(MotionTest, SoundEventsOfThePassedMotions)
{
    sprites::ActData data = MakeActData(16, 4);
    data.eventNames = {"bell.wav", "step.WAV", "swing.wav.old", "atk"};
    data.actions[0][0].eventId = 0;
    data.actions[0][1].eventId = 1;  // no ".wav" in lower case
    data.actions[0][2].eventId = 3;  // no sound
    data.actions[0][3].eventId = 2;  // ".wav" inside the name
    data.actions[8][0].eventId = 0;
    m_neighbours.AddAct(kOwnAct, data);
    m_object = std::make_unique<CRenderObject>();
    m_object->m_position[0] = 30;
    m_object->m_position[2] = 40;
    m_neighbours.player[0] = 10;
    m_neighbours.player[2] = 5;

    m_object->SetAction(8, 0, 0);
    // Marks action 8 as the last one checked for sounds, so the change to action 0 is seen as new.
    m_object->m_soundAction = 8;
    m_object->m_soundMotion = 0;
    m_object->SetAction(0, 0, 0);
    m_object->PlayMotionSounds();  // a new action still at motion 0
    EXPECT_TRUE(m_neighbours.waves.empty());

    // Motions 1, 2 and 3 are passed in one jump, and only the event of motion 3 counts as a sound.
    // Its place is relative to the player: 30 - 10 and 40 - 5.
    m_object->m_motion = 3;
    m_object->PlayMotionSounds();
    ASSERT_EQ(m_neighbours.waves.size(), 1u);
    EXPECT_EQ(m_neighbours.waves[0].name, "swing.wav.old");
    EXPECT_FLOAT_EQ(m_neighbours.waves[0].x, 20.0f);
    EXPECT_FLOAT_EQ(m_neighbours.waves[0].z, 35.0f);
    EXPECT_FLOAT_EQ(m_neighbours.waves[0].maxDistance, 250.0f);
    EXPECT_FLOAT_EQ(m_neighbours.waves[0].minDistance, 40.0f);

    m_object->m_motion = 0;  // wrapped: only motion 0 is passed
    m_object->PlayMotionSounds();
    ASSERT_EQ(m_neighbours.waves.size(), 2u);
    EXPECT_EQ(m_neighbours.waves[1].name, "bell.wav");
    m_object->PlayMotionSounds();  // nothing new passed
    EXPECT_EQ(m_neighbours.waves.size(), 2u);
}

}  // namespace
