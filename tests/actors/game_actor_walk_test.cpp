// Per-step processing: walking a found path on the server clock, the path
// search that catches up, the hit slide, casting, standing with the user's
// pet, dying with queued hits, and the fade-out.
#include <algorithm>
#include <cmath>
#include <set>

#include "game_actor_fixture.h"
#include "platform/core/project_rand.h"

namespace {

// World units between neighbouring cell centres. The four cells walked in the first test have to
// add up to 4 x 5 = 20 in m_walkDistance.
constexpr int kCellUnits = 5;

class GameActorWalkTest : public GameActorTest {
protected:
    // The 6 comes back in these tests as 24 * 4 * 6 = 576 ms, the time after which a motion has
    // played through once. Changing it here means changing those times too.
    void SetUp() override { m_res.AddAct("NPC\\villager.act", MakeActData(104, 6)); }

    // An actor standing at the centre of cell (x, y).
    void PlaceAt(TestActor& actor, int x, int y)
    {
        // Fills x and z only. The height stays as it was until the walk takes it from the game
        // mode's ground.
        m_mode.CellToWorld(x, y, actor.m_position[0], actor.m_position[2]);
    }
    // Steps the actor with both clocks at server time t.
    bool StepAt(TestActor& actor, uint32_t t)
    {
        // Paths run on the server time, while motions and timers read m_res.now. Setting both to t
        // lets a test compare either with the same number.
        m_session.serverTime = t;
        m_res.now = t;
        return actor.OnProcess();
    }
};

TEST_F(GameActorWalkTest, WalksAFoundPathThroughEachCellAtItsArrivalAndStopsAtTheEnd)
{
    TestActor actor;
    actor.m_id = 31;
    PlaceAt(actor, 20, 20);
    actor.SetState(0, 0);
    // A path starting now cannot be over yet, so FindPath keeps this start time instead of
    // searching again.
    actor.m_pathStartTime = m_session.serverTime;
    actor.m_lastServerTime = m_session.serverTime;
    ASSERT_TRUE(actor.FindPath(20, 20, 8, 8, 24, 20, 150));
    // A copy, so the expectations hold whatever the walk does to m_path. Five steps are the start
    // cell and the four cells entered.
    const std::vector<PATH_STEP> steps = actor.m_path.m_steps;
    ASSERT_EQ(steps.size(), 5u);
    // Drops anything sent while setting up, so the single message 13 below must come from entering
    // state 1.
    m_mode.messages.clear();
    actor.SetState(1, 0);
    EXPECT_EQ(m_mode.Sent(13).size(), 1u);

    // Steps every 25 ms and at every arrival: at each arrival the actor
    // stands on that cell's centre, facing east.
    std::set<uint32_t> times;
    // The set sorts the 25 ms grid and the arrivals into one timeline and merges equal times, so
    // the clock never runs backwards and no time is stepped twice.
    for (uint32_t t = steps.front().time; t <= steps.back().time; t += 25) times.insert(t);
    for (const PATH_STEP& s : steps) times.insert(s.time);
    for (uint32_t t : times) {
        ASSERT_TRUE(StepAt(actor, t));
        for (const PATH_STEP& s : steps) {
            // The first step is the cell the actor starts on, so there is no arrival to check.
            if (s.time != t || &s == &steps.front()) continue;
            float x, z;
            m_mode.CellToWorld(s.x, s.y, x, z);
            EXPECT_NEAR(actor.m_position[0], x, 1e-3) << t;
            EXPECT_NEAR(actor.m_position[2], z, 1e-3) << t;
            EXPECT_EQ(actor.m_position[1], m_mode.groundHeight);
        }
        // The last arrival is left out because that very step ends the walk. The facing is left
        // out at the first time, when the actor has not moved yet.
        if (t < steps.back().time) EXPECT_EQ(actor.m_state, 1) << t;
        if (t > steps.front().time) EXPECT_FLOAT_EQ(actor.m_rotation, 90) << t;
    }
    // The last arrival is this step's server time: the walk has ended.
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_EQ(actor.m_pathStep, -1);
    EXPECT_EQ(m_mode.followResets, 1);
    const RecordingActorGameMode::Message stand{12, 31, 24, 20};
    EXPECT_EQ(m_mode.Sent(12), std::vector{stand});
    EXPECT_NEAR(actor.m_walkDistance, 4 * kCellUnits, 1e-3);
}

TEST_F(GameActorWalkTest, APathAlreadyOverIsSearchedAgainFromNowFaster)
{
    const struct {
        const char* what;
        uint32_t startBefore;
        bool replaying;
        // The replay rows give the two different values on purpose, so using the wrong one shows:
        // 150 x 2 is 300, while 150 x 1.2 would be 180.
        float replayFactor, replayTimeScale;  // the motions' factor and the clock's
        // Milliseconds per cell, with the fraction dropped: 150 x 10 / 13 = 115.4 gives 115, and
        // 150 x 0.25 = 37.5 gives 37.
        uint32_t interval;
        bool restarted;
    } cases[] = {
        {"a path starting now", 0, false, 1, 1, 150, false},
        {"a path over before now", 10000, false, 1, 1, 115, true},  // 150 x 10 / 13
        // The steps follow the play clock, not the motions' factor.
        {"a replay at half speed", 0, true, 1.2f, 2, 300, false},
        {"a replay at four times the speed", 0, true, 0.6f, 0.25f, 37, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_res.replaying = c.replaying;
        m_res.replayFactor = c.replayFactor;
        m_res.replayTimeScale = c.replayTimeScale;
        TestActor actor;
        actor.m_pathStartTime = m_session.serverTime - c.startBefore;
        ASSERT_TRUE(actor.FindPath(20, 20, 8, 8, 24, 20, 150));
        EXPECT_EQ(actor.m_pathStartTime, c.restarted ? m_session.serverTime : m_session.serverTime - c.startBefore);
        const std::vector<PATH_STEP>& steps = actor.m_path.m_steps;
        ASSERT_EQ(steps.size(), 5u);
        EXPECT_EQ(steps[0].time, actor.m_pathStartTime);
        // Starts at 2, so the time from the start cell to the first cell entered is not compared.
        for (size_t i = 2; i < steps.size(); ++i) EXPECT_EQ(steps[i].time - steps[i - 1].time, c.interval);
    }
    // A path that would end exactly now is over too.
    m_res.replaying = false;
    TestActor actor;
    actor.m_pathStartTime = m_session.serverTime;
    ASSERT_TRUE(actor.FindPath(20, 20, 8, 8, 24, 20, 150));
    // The first search started at now and ended at now + L, so this start is now - L. The same
    // path searched again would end exactly at now, which already counts as over.
    actor.m_pathStartTime = 2 * m_session.serverTime - actor.m_path.GetEndTime();
    ASSERT_TRUE(actor.FindPath(20, 20, 8, 8, 24, 20, 150));
    EXPECT_EQ(actor.m_pathStartTime, m_session.serverTime);
    EXPECT_EQ(actor.m_path.m_steps[3].time - actor.m_path.m_steps[2].time, 115u);

    EXPECT_FALSE(actor.FindPath(3, 3, 8, 8, 3, 3, 150));  // the finder's answer
    // The goal differs from the start this time, so the missing game mode is what makes the search
    // fail. The mode is installed again straight after.
    shell::Install<IActorGameMode>(nullptr);
    EXPECT_FALSE(actor.FindPath(3, 3, 8, 8, 5, 3, 150));
    shell::Install<IActorGameMode>(&m_mode);
}

// State 1 with no path to follow has to fall back to standing on the next step, without moving the
// actor.
TEST_F(GameActorWalkTest, AWalkWithoutAPathStandsWhereItIs)
{
    TestActor actor;
    PlaceAt(actor, 5, 6);
    const float x = actor.m_position[0];
    actor.SetState(1, 0);
    EXPECT_TRUE(StepAt(actor, m_session.serverTime + 30));
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_EQ(actor.m_position[0], x);
}

TEST_F(GameActorWalkTest, AWalkEndingWithAPosePlaysIt)
{
    TestActor actor;
    PlaceAt(actor, 20, 20);
    actor.m_pathStartTime = m_session.serverTime;
    ASSERT_TRUE(actor.FindPath(20, 20, 8, 8, 21, 20, 150));
    // Set before SetState, because entering state 1 already looks at it when choosing the base
    // action.
    actor.m_poseAfterMove = 1;
    actor.SetState(1, 0);
    EXPECT_EQ(actor.m_baseAction, 0);  // no walk action while a pose follows
    StepAt(actor, actor.m_path.GetEndTime());
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_EQ(actor.m_poseAfterMove, 0);
    EXPECT_EQ(actor.m_motionSeq.rangeOn, 1);
    EXPECT_EQ(actor.m_motionSeq.action, 96);
    // StepAt put m_res.now at the path's end time, so the pose lasts 3000 ms from the arrival.
    EXPECT_EQ(actor.m_motionSeq.endTime, m_res.now + 3000);
}

TEST_F(GameActorWalkTest, HitSlidesToTheKnockBackPointWithin200Ms)
{
    TestActor actor;
    actor.m_knockX = 20;
    m_res.now = 1000;
    actor.m_lastProcessTime = 1000;
    actor.SetState(4, 0);
    // Each step covers its time's share of the time left.
    m_res.now = 1024;
    actor.OnProcess();
    // The time left is counted after the step: the slide ends at 1200, so at 1024 there are 176 ms
    // left and the actor covers 20 x 24 / 176, about 2.73.
    EXPECT_NEAR(actor.m_position[0], 20.0f * 24 / 176, 1e-4);
    float last = actor.m_position[0];
    // Runs on beyond the slide's end at 1200. At 1192 only 8 ms are left for a 24 ms step, a share
    // of 3, so the share has to be capped at the whole distance.
    for (m_res.now = 1048; m_res.now <= 1300; m_res.now += 24) {
        actor.OnProcess();
        EXPECT_GE(actor.m_position[0], last);
        EXPECT_LE(actor.m_position[0], 20.0f) << m_res.now;  // never past the point
        last = actor.m_position[0];
    }
    EXPECT_NEAR(last, 20, 1e-3);
    EXPECT_EQ(actor.m_state, 4);
    // Once the hit motion has played: at the point, standing.
    m_res.now = 1000 + 24 * 4 * 6;
    actor.OnProcess();
    // Exact, unlike the check after the slide: the end of the motion puts the actor on the point
    // itself.
    EXPECT_EQ(actor.m_position[0], 20);
    EXPECT_EQ(actor.m_state, 0);
}

TEST_F(GameActorWalkTest, AHitStepStartedBeforeTheHitStopsAtThePoint)
{
    TestActor actor;
    actor.m_knockX = 20;
    actor.m_lastProcessTime = 900;
    m_res.now = 1000;
    actor.SetState(4, 0);
    m_res.now = 1190;  // 290 ms since the last step, 10 left of the slide
    actor.OnProcess();
    // Uncapped, 290 ms over the 10 left would be 29 times the distance, or 580 instead of 20.
    EXPECT_NEAR(actor.m_position[0], 20, 1e-4);
}

TEST_F(GameActorWalkTest, CastingHoldsItsActionUntilTheProgressEnds)
{
    TestActor actor;
    actor.m_job = 7;
    m_res.now = 5000;
    actor.m_progressEndTime = 6000;
    actor.SetState(13, 0);
    actor.OnProcess();
    EXPECT_EQ(actor.m_castStarted, 1);
    EXPECT_EQ(actor.m_freezeMotion, 1);
    EXPECT_EQ(actor.m_baseAction, 80);
    // The last millisecond still holds the cast. The end time itself, 6000, already ends it and
    // clears both the cast flag and the freeze.
    m_res.now = 5999;
    actor.OnProcess();
    EXPECT_EQ(actor.m_state, 13);
    m_res.now = 6000;
    actor.OnProcess();
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_EQ(actor.m_castStarted, 0);
    EXPECT_EQ(actor.m_freezeMotion, 0);
    // The whole list is compared, so 83 is the one message the actor received over the entire
    // cast.
    EXPECT_EQ(actor.received, std::vector<int>{83});
}

TEST_F(GameActorWalkTest, AttacksAndOnceStatesEndStanding)
{
    for (int state : {2, 5, 7, 9, 12}) {
        TestActor actor;
        m_res.now = 1000;
        actor.SetState(state, 0);
        // Set by hand after entering the state, to show which states clear it on ending: 5 and 7
        // do, while 2, 9 and 12 leave it at 1.
        actor.m_castStarted = 1;
        actor.OnProcess();
        EXPECT_EQ(actor.m_state, state);
        m_res.now = 1000 + 24 * 4 * 6;  // every motion shown once
        actor.OnProcess();
        EXPECT_EQ(actor.m_state, 0) << state;
        EXPECT_EQ(actor.m_castStarted, state == 2 || state == 9 || state == 12 ? 1 : 0) << state;
    }
}

TEST_F(GameActorWalkTest, ADeadMonsterStaysWhileAHitIsQueued)
{
    const struct {
        int job;
        uint8_t kind;
        // Job and kind decide together: job 7 stays with kind 4 but is removed with kind 9.
        bool removed;
    } cases[] = {{1002, 4, true}, {31, 4, true}, {6001, 4, true}, {7, 9, true}, {7, 4, false}, {4001, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        TestActor actor;
        actor.m_id = 12;
        actor.m_job = c.job;
        actor.m_actorKind = c.kind;
        m_mode.corpses.clear();
        m_mode.messages.clear();
        m_res.now = 1000;
        actor.SetState(3, 0);
        // A default message is enough, since what matters is that the queue is not empty. The
        // death motion is over at the next step, yet the actor is kept and neither a corpse nor
        // message 13 appears.
        actor.m_delayedMsgs.push_back(DELAYED_ACTOR_MSG{});
        m_res.now = 1000 + 24 * 4 * 6;
        EXPECT_TRUE(actor.OnProcess());
        EXPECT_TRUE(m_mode.corpses.empty());
        EXPECT_TRUE(m_mode.Sent(13).empty());
        actor.m_delayedMsgs.clear();
        // The same tick again with the queue empty now finishes the death. Message 13 goes out in
        // every case, but a corpse only when OnProcess returns false.
        EXPECT_EQ(actor.OnProcess(), !c.removed);
        EXPECT_EQ(m_mode.corpses.size(), c.removed ? 1u : 0u);
        EXPECT_EQ(m_mode.Sent(13).size(), 1u);
    }
}

TEST_F(GameActorWalkTest, ThePetTalksAtMostOncePerStamp)
{
    // A fixed seed makes the number of talks the same on every run.
    qv::SeedRand(7);
    TestActor pet;
    pet.m_id = 88;
    pet.m_job = 1100;
    pet.m_objectClass = 100;
    m_session.petId = 88;
    pet.SetState(0, 0);

    m_res.now = 10000;
    pet.m_petTalkTime = 7000;  // exactly 3000 ms ago: too soon
    pet.OnProcess();
    EXPECT_TRUE(m_mode.Sent(148).empty());
    EXPECT_EQ(pet.m_petTalkTime, 7000u);

    int talks = 0;
    constexpr int kStamps = 400;
    for (int i = 0; i < kStamps; ++i) {
        m_mode.messages.clear();
        // 3001 ms is the shortest wait that counts, since exactly 3000 was too soon above.
        pet.m_petTalkTime = m_res.now - 3001;
        pet.OnProcess();
        pet.OnProcess();  // the stamp is spent: nothing more
        // A due stamp is spent whether or not the pet talks, so there is one draw per stamp and
        // not one per frame.
        EXPECT_EQ(pet.m_petTalkTime, 0u);
        const auto sent = m_mode.Sent(148);
        if (sent.empty()) continue;
        ASSERT_EQ(sent.size(), 2u);
        // Built from the pet's job: 1100 x 10 + 4 = 11004.
        EXPECT_EQ(sent[0].a, 1100 * 10 + 4);
        EXPECT_EQ(sent[1].a, 704);
        ++talks;
    }
    // The two bounds allow 61 to 139 talks out of 400, a band around one in four.
    EXPECT_GT(talks, kStamps * 15 / 100);
    EXPECT_LT(talks, kStamps * 35 / 100);

    // Another actor's pet, or a pet without a stamp, never talks.
    m_session.petId = 89;
    m_mode.messages.clear();
    for (int i = 0; i < 40; ++i) {
        // Due on every pass, so only the pet id keeps it quiet. At about one in four, 40 silent
        // draws by luck would be very unlikely.
        pet.m_petTalkTime = m_res.now - 5000;
        pet.OnProcess();
    }
    EXPECT_TRUE(m_mode.Sent(148).empty());
}

TEST_F(GameActorWalkTest, StandingPlayedOnceAndHeldLoopsAgain)
{
    TestActor actor;
    actor.SetState(0, 0);
    actor.m_playMode = 1;
    m_res.now += 50;
    actor.OnProcess();
    // A standing motion left in play mode 1 goes back to 0 on the next step and starts over from
    // the current time.
    EXPECT_EQ(actor.m_playMode, 0);
    EXPECT_EQ(actor.m_motionStartTime, m_res.now);
}

TEST_F(GameActorWalkTest, FadeOutAlphaAndRemoval)
{
    TestActor actor;
    actor.m_id = 5;
    m_res.now = 2000;
    actor.StartFadeOut();
    EXPECT_EQ(int32_t(actor.m_id), -1);
    EXPECT_EQ(actor.m_shadowVisible, 0);
    EXPECT_EQ(actor.m_fadeEndTime, 2510u);
    const struct {
        uint32_t at;
        bool kept;
        int alpha;
    } cases[] = {{2000, true, 255}, {2100, true, 205}, {2509, true, 0}, {2510, true, 0}, {2511, false, 0}};
    // Alpha is half the time left, rounded down: at 2100 it is 410 / 2 = 205, and at 2509 it is 1
    // / 2 = 0. The actor is kept at the end time itself and removed one tick later.
    for (const auto& c : cases) {
        m_res.now = c.at;
        EXPECT_EQ(actor.OnProcess(), c.kept) << c.at;
        if (c.kept) EXPECT_EQ(actor.GetAlpha(), c.alpha) << c.at;
    }
    // A fade whose end would be tick 0 ends at 1.
    TestActor wrapped;
    // 510 ms on from here the 32-bit clock wraps to exactly 0, so the end time is moved to 1.
    m_res.now = uint32_t(-510);
    wrapped.StartFadeOut();
    EXPECT_EQ(wrapped.m_fadeEndTime, 1u);
    TestActor plain;
    // An actor that never started a fade is kept.
    EXPECT_TRUE(plain.UpdateFadeOut());
}

TEST_F(GameActorWalkTest, FreezeEndsAtItsTime)
{
    TestActor actor;
    m_res.now = 100;
    actor.m_freezeMotion = 1;
    actor.m_freezeEndTime = 200;
    actor.SetState(6, 0);
    // The freeze still holds at its end time and is lifted only once the clock has passed it,
    // which also resets the end time to 0.
    m_res.now = 200;
    actor.OnProcess();
    EXPECT_EQ(actor.m_freezeMotion, 1);
    m_res.now = 201;
    actor.OnProcess();
    EXPECT_EQ(actor.m_freezeMotion, 0);
    EXPECT_EQ(actor.m_freezeEndTime, 0u);
}

TEST_F(GameActorWalkTest, State8FacesItsTargetEvery34Ticks)
{
    TestActor target;
    target.m_position[0] = -10;  // due west: 270 degrees
    // The actor knows its target only by id, so the target has to be registered with the game mode
    // to be found.
    m_mode.actors[55] = &target;
    TestActor actor;
    actor.m_targetId = 55;
    m_res.now = 1000;
    actor.SetState(8, 0);
    // 33 ticks of 24 ms, at 1792, must not turn the actor yet; the 34th, at 1816, does.
    m_res.now = 1000 + 24 * 33;
    actor.OnProcess();
    EXPECT_EQ(actor.m_rotation, 0);
    m_res.now = 1000 + 24 * 34;
    actor.OnProcess();
    EXPECT_FLOAT_EQ(actor.m_rotation, 270);
}

} // namespace
