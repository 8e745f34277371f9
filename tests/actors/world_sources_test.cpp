// The world's invisible objects: a sound source playing from its area's
// border toward the player on its cycle, an effect emitter relaunching on
// its period while the player is near, and the launcher of an effect at a
// place living its lifetime.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/launched_effect.h"
#include "actors/world_sources.h"
#include "fake_actor_neighbours.h"
#include "files/formats/rsw_res.h"

namespace {

C3dWorldSound SoundRecord(const char* file, int32_t width, int32_t height, float range, float cycleSeconds)
{
    C3dWorldSound record;
    // Copies at most one byte less than the field holds, so the field's last byte stays as the
    // record was constructed.
    std::strncpy(record.m_waveName, file, sizeof record.m_waveName - 1);
    record.m_position = {100, 0, 200};
    record.m_value0 = 0.8f;
    record.m_value1 = width;
    record.m_value2 = height;
    record.m_value3 = range;
    record.m_last = cycleSeconds;
    return record;
}

class WorldSourcesTest : public ::testing::Test {
protected:
    // Sets only x and z, the ground plane; the height in player[1] keeps its value.
    void PlaceTheUser(float x, float z)
    {
        m_res.player[0] = x;
        m_res.player[2] = z;
    }
    FakeActorNeighbours m_res;
};

// The sound is placed where the line from the source to the player crosses the area's border, half
// a width or half a height out. For the player at (150, 220) the line leaves through x = 110 at z
// = 200 + 10 * 20 / 50 = 204, which is (-40, -16) from the player. At (110, 260) it is steeper
// than the area's diagonal and leaves through z = 220 at x = 103.33, so the offset is (-6.67,
// -40).
TEST_F(WorldSourcesTest, ASoundPlaysFromTheBorderTowardThePlayer)
{
    struct Case {
        const char* what;
        const char* file;
        int32_t width, height;
        float playerX, playerZ;
        bool plays;
        float x, z;  // where it plays, from the player
    };
    // The source stands at (100, 200); range 60.
    const Case cases[] = {
        {"east, along x", "creak.wav", 20, 40, 150, 200, true, -40, 0},
        {"shallow slope", "creak.wav", 20, 40, 150, 220, true, -40, -16},
        {"steep slope: the z border", "creak.wav", 20, 40, 110, 260, true, -6.6666665f, -40},
        {"straight north", "creak.wav", 20, 40, 100, 250, true, 0, -30},
        {"straight south", "creak.wav", 20, 40, 100, 150, true, 0, 30},
        {"on the source", "creak.wav", 20, 40, 100, 200, true, 0, 0},
        {"an area of no width", "creak.wav", 0, 40, 120, 230, true, -6.6666665f, -10},
        {"beyond the border's reach", "creak.wav", 20, 40, 100, 370, false, 0, 0},
        {"far away", "creak.wav", 20, 40, 600, 200, false, 0, 0},
        {"no file", "", 20, 40, 150, 200, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Waves left from the case before would spoil the count below.
        m_res.waves.clear();
        CSoundMaker maker;
        const C3dWorldSound record = SoundRecord(c.file, c.width, c.height, 60, 2);
        maker.SendMsg(nullptr, CSoundMaker::kMsgSetUp, reinterpret_cast<intptr_t>(&record));
        PlaceTheUser(c.playerX, c.playerZ);
        m_res.now += 1;
        // True is expected in the silent cases too: a source that has nothing to play still stays
        // alive.
        EXPECT_TRUE(maker.OnProcess());
        // Fatal on a mismatch, since waves[0] is read below.
        ASSERT_EQ(m_res.waves.size(), c.plays ? 1u : 0u);
        if (!c.plays) continue;
        const FakeActorNeighbours::PlayedWave& wave = m_res.waves[0];
        EXPECT_EQ(wave.name, c.file);
        EXPECT_NEAR(wave.x, c.x, 1e-4);
        EXPECT_FLOAT_EQ(wave.y, 0);
        EXPECT_NEAR(wave.z, c.z, 1e-4);
        EXPECT_FLOAT_EQ(wave.maxDistance, 60);
        EXPECT_FLOAT_EQ(wave.minDistance, 10);
        EXPECT_FLOAT_EQ(wave.volume, 0.8f);
    }
}

TEST_F(WorldSourcesTest, ASoundRepeatsOnItsCycle)
{
    struct Case {
        float cycleSeconds;
        std::vector<uint32_t> stepsMs;  // clock advances before each frame
        // One entry for each entry of stepsMs, as both are read with the same index.
        std::vector<bool> played;
    };
    // The cycle has to be exceeded, not just reached. With 2 seconds the sound plays at 1 ms,
    // stays silent 24 and 2000 ms after that, and plays again at 2001. With 0, a single
    // millisecond is enough.
    const Case cases[] = {
        // Cycle 0: every frame the clock has moved on.
        {0, {1, 1, 1, 24}, {true, true, true, true}},
        // On the first frame, then only once the cycle has passed.
        {2, {1, 24, 1976, 1}, {true, false, false, true}},
    };
    // Ten units outside the x border at 110 and well within the range of 60, so only the cycle
    // decides whether a frame plays.
    PlaceTheUser(120, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycleSeconds);
        CSoundMaker maker;
        const C3dWorldSound record = SoundRecord("creak.wav", 20, 40, 60, c.cycleSeconds);
        maker.SetUp(record);
        for (size_t i = 0; i < c.stepsMs.size(); ++i) {
            // Cleared before each frame, so the size tells whether this very frame played.
            m_res.waves.clear();
            m_res.now += c.stepsMs[i];
            maker.OnProcess();
            EXPECT_EQ(m_res.waves.size(), c.played[i] ? 1u : 0u) << "frame " << i;
        }
    }
}

TEST_F(WorldSourcesTest, AnEmitterFarAwayKeepsCountingAndFiresWhenThePlayerComes)
{
    C3dWorldEffect record;
    record.m_position = {0, 0, 0};
    record.m_kind = 445;
    record.m_value = 30;
    record.m_params[2] = 7;
    CEffectMaker maker;
    maker.SendMsg(nullptr, CEffectMaker::kMsgSetUp, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(maker.m_period, 30);
    // The starting count is random between m_params[2] and the period, so only its bounds can be
    // checked.
    EXPECT_GE(maker.m_counter, 7);
    EXPECT_LE(maker.m_counter, 30);
    EXPECT_EQ(maker.m_params[2], 7);

    // Even from the lowest start of 7, sixty frames carry the count past the period of 30. The
    // launch is therefore already due when the player comes near, and the first frame at distance
    // 129 makes it.
    PlaceTheUser(500, 0);
    for (int frame = 0; frame < 60; ++frame) EXPECT_TRUE(maker.OnProcess());
    EXPECT_TRUE(maker.m_effects.empty());
    PlaceTheUser(129, 0);
    maker.OnProcess();
    ASSERT_EQ(maker.m_effects.size(), 1u);
    EXPECT_EQ(maker.m_effects.front()->GetType(), 445);
    // The launching frame counts as the first of the new period. The 29 frames that follow bring
    // the count to 30 without a launch, and the next frame launches again.
    EXPECT_EQ(maker.m_counter, 1);
    // The next one after a whole period.
    for (int frame = 0; frame < 29; ++frame) maker.OnProcess();
    EXPECT_EQ(maker.m_effects.size(), 1u);
    maker.OnProcess();
    EXPECT_EQ(maker.m_effects.size(), 2u);
}

TEST_F(WorldSourcesTest, TheRandomisedEmitterSpreadsItsPeriod)
{
    struct Case {
        float interval;
        int periodLow, periodHigh, counterLow, counterHigh;
    };
    // The values are random, so each case gives inclusive bounds; where the two bounds agree the
    // result is exact. An interval of 5 must give a period of 4, and a negative one must leave
    // both period and counter at 0.
    const Case cases[] = {{100, 95, 104, 0, 100}, {5, 4, 4, 0, 5}, {-1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        C3dWorldEffect record;
        record.m_kind = CEffectMaker::kRandomisedEffect;
        record.m_value = c.interval;
        CEffectMaker maker;
        maker.SetUp(record);
        EXPECT_GE(maker.m_period, c.periodLow);
        EXPECT_LE(maker.m_period, c.periodHigh);
        EXPECT_GE(maker.m_counter, c.counterLow);
        EXPECT_LE(maker.m_counter, c.counterHigh);
    }
}

TEST_F(WorldSourcesTest, ALauncherLivesItsLifetime)
{
    struct Case {
        int lifetime;
        uint32_t livesMs;
    };
    // Lifetime 0 is 300 frames of 24 ms.
    const Case cases[] = {{0, 7200}, {10, 240}};
    const float at[3] = {5, 6, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifetime);
        // Takes the launcher of the case before out of the world, so that each case starts with an
        // empty one.
        m_res.ClearWorld();
        auto* launcher = new CDummyEffectLauncher;
        m_res.AddWorldObject(launcher);
        launcher->SendMsg(nullptr, CDummyEffectLauncher::kMsgLaunch, reinterpret_cast<intptr_t>(at), 445, c.lifetime);
        EXPECT_EQ(launcher->m_visible, 0);
        EXPECT_EQ(launcher->m_position[2], 7);
        // Fatal when the launch made no effect, because front() on an empty list is undefined.
        ASSERT_EQ(launcher->m_effects.size(), 1u);
        EXPECT_EQ(launcher->m_effects.front()->GetType(), 445);
        // The clock jumps the whole lifetime at once with no frames between, so the lifetime has
        // to be measured by time and not by counting calls. The launcher still lives at exactly
        // 240 ms for 10 frames and ends one millisecond later.
        m_res.now += c.livesMs;
        EXPECT_TRUE(launcher->OnProcess());
        m_res.now += 1;
        EXPECT_FALSE(launcher->OnProcess());
    }
}

} // namespace
