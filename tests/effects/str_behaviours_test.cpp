// The behaviours that play only their clip: the waves each cues at its
// frames, the camera shakes, the end with the clip's passes, the looping
// clip and the clip over the target point, on writer-made clips.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "clips/str_writer.h"

namespace {

// A clip whose one drawn layer keys frames 0 and `lastKey`: a pass plays
// frames 0..lastKey (layer 0, without keys, takes no part).
std::vector<uint8_t> ClipOfFrames(int lastKey)
{
    clips::StrFile file;
    file.layers.resize(2);
    file.layers[1].textures = {"texture\\effect\\probe.bmp"};
    for (int frame : {0, lastKey}) {
        std::array<uint8_t, 124> key{};
        std::memcpy(key.data(), &frame, 4);
        file.layers[1].keyFrames.push_back(key);
    }
    return clips::WriteStr(file);
}

class StrBehavioursTest : public ::testing::Test {
protected:
    // An effect of that id playing a clip of frames 0..lastKey.
    std::unique_ptr<CQvnEffect> Make(int id, int lastKey)
    {
        auto effect = std::make_unique<CQvnEffect>();
        effect->Init(&master, id, C3dVector{});
        const std::string name = "probe" + std::to_string(lastKey) + ".str";
        if (!scope.clipScreen.clips.count(name)) scope.clipScreen.AddClip(name, ClipOfFrames(lastKey));
        effect->LoadStrFile(name);
        return effect;
    }
    struct Run {
        int steps = 0;                 // steps until the effect ended
        std::vector<int> waveFrames;   // the frame of each wave played
        std::vector<std::string> waves;
        std::vector<int> shakeFrames;  // the frame of each camera shake
    };
    Run Step(CQvnEffect& effect, int limit)
    {
        Run run;
        for (run.steps = 1; run.steps <= limit; ++run.steps) {
            const int frame = effect.m_frame;
            const size_t waves = scope.game.waves.size(), msgs = scope.game.modeMsgs.size();
            const bool alive = effect.OnProcess();
            for (size_t i = waves; i < scope.game.waves.size(); ++i) {
                run.waveFrames.push_back(frame);
                run.waves.push_back(scope.game.waves[i].name);
            }
            for (size_t i = msgs; i < scope.game.modeMsgs.size(); ++i)
                if (scope.game.modeMsgs[i].message == 122) run.shakeFrames.push_back(frame);
            if (!alive) return run;
        }
        return run;
    }

    ClassicEffectScope scope;
    ProbeMaster master;
};

TEST_F(StrBehavioursTest, EachGroupCuesItsWavesAndShakesAndEndsWithTheClip)
{
    struct Case {
        int id;
        int lastKey;
        std::vector<int> waveFrames;
        std::vector<int> shakeFrames;
    };
    const Case cases[] = {
        {30, 20, {0}, {}},                  // one wave at the start
        {67, 40, {5, 30}, {}},              // two, none at frame 0
        {87, 80, {0, 20, 35, 60, 70}, {}},  // five
        {104, 70, {0, 40, 47, 65}, {}},
        {84, 40, {}, {}},                   // its wave's frame comes after the clip
        {90, 320, {0, 0, 10, 20, 50, 80, 100, 130, 140, 180, 200}, {50, 100, 150, 200, 250}},
        {92, 50, {0}, {40}},
        {102, 50, {30}, {35}},
        {49, 10, {0}, {}},                  // the session's fire hit wave
        {204, 10, {0}, {}},                 // the dispatcher's heal sequence
        {255, 20, {10}, {}},
        {273, 10, {0}, {}},
        {52, 10, {}, {}},                   // the plain clip
    };
    for (const Case& c : cases) {
        scope.game.waves.clear();
        scope.game.modeMsgs.clear();
        auto effect = Make(c.id, c.lastKey);
        effect->SetLifetime(100000);
        const Run run = Step(*effect, 2000);
        EXPECT_EQ(run.waveFrames, c.waveFrames) << c.id;
        EXPECT_EQ(run.shakeFrames, c.shakeFrames) << c.id;
        EXPECT_EQ(run.steps, c.lastKey + 2) << c.id;  // frames 0..lastKey, then the end
        EXPECT_EQ(effect->m_frame, c.lastKey + 1) << c.id;
    }
}

TEST_F(StrBehavioursTest, WavesSoundWhereTheyAreCued)
{
    master.m_position[0] = 40;
    master.m_position[2] = 10;
    scope.game.playerPos = C3dVector{15, 0, 2};
    // The fire hit wave comes from the session, relative to the player.
    auto fire = Make(49, 5);
    fire->m_pos = C3dVector{25, 0, 4};  // where the launcher put it
    Step(*fire, 1);
    ASSERT_EQ(scope.game.waves.size(), 1u);
    EXPECT_EQ(scope.game.waves[0].name, "_enemy_hit_fire1.wav");
    EXPECT_FLOAT_EQ(scope.game.waves[0].x, 10);
    EXPECT_FLOAT_EQ(scope.game.waves[0].z, 2);
    // The heal sequence moves to its master first, and sounds 80 above.
    auto heal = Make(204, 5);
    heal->m_pos = C3dVector{};
    Step(*heal, 1);
    ASSERT_EQ(scope.game.waves.size(), 2u);
    EXPECT_EQ(scope.game.waves[1].name, "_heal_effect.wav");
    EXPECT_FLOAT_EQ(scope.game.waves[1].x, 25);
    EXPECT_FLOAT_EQ(scope.game.waves[1].y, -80);
    EXPECT_FLOAT_EQ(scope.game.waves[1].z, 8);
    // Id 245 sounds at the listener.
    auto holyCross = Make(245, 5);
    Step(*holyCross, 1);
    ASSERT_EQ(scope.game.waves.size(), 3u);
    EXPECT_FLOAT_EQ(scope.game.waves[2].x, 0);
    EXPECT_FLOAT_EQ(scope.game.waves[2].z, 0);
}

TEST_F(StrBehavioursTest, ExtraPassesPlayTheClipAgainBeforeTheEnd)
{
    auto effect = Make(52, 10);
    effect->SetLifetime(100000);
    effect->SetStrExtraLoops(2);
    const Run run = Step(*effect, 1000);
    EXPECT_EQ(run.steps, 3 * 11 + 1);
}

TEST_F(StrBehavioursTest, LoopingClipLastsItsLifetimeAndIgnoredResultsToo)
{
    auto looping = Make(145, 10);
    looping->SetLifetime(100);
    EXPECT_EQ(Step(*looping, 1000).steps, 1001);  // every rewind sets the frame back
    EXPECT_LE(looping->m_frame, 11);
    auto twoHand = Make(250, 10);
    twoHand->SetLifetime(60);
    EXPECT_EQ(Step(*twoHand, 1000).steps, 60);
}

TEST_F(StrBehavioursTest, ClipOverTheTargetLeavesTheMasterWhereItWas)
{
    master.m_position[0] = 7;
    master.m_position[1] = -3;
    master.m_position[2] = 9;
    auto effect = Make(185, 10);
    effect->m_targetPos = C3dVector{100, 0, 200};
    EXPECT_TRUE(effect->OnProcess());
    EXPECT_FLOAT_EQ(master.m_position[0], 7);
    EXPECT_FLOAT_EQ(master.m_position[1], -3);
    EXPECT_FLOAT_EQ(master.m_position[2], 9);
    EXPECT_FLOAT_EQ(effect->m_screenAnchor[0], 100);  // the test view projects as it is
}

} // namespace
