// The clip effect: the clip of each id, played once over its position or
// in a loop over its owner's head, hidden with its owner, and ending when
// its clip cannot be had.
#include <gtest/gtest.h>

#include <set>

#include "effects/classes/str_clip_effect.h"
#include "effects/classes/str_clip_table.h"
#include "effects/effect_mgr.h"
#include "platform/core/log.h"
#include "log_lines.h"
#include "str_particle_fixture.h"

namespace {

constexpr int kOwner = 7;

class StrClipEffectTest : public StrParticleTest {
protected:
    void SetUp() override
    {
        StrParticleTest::SetUp();
        probes.scene.owners[kOwner] = C3dVector{0, 0, 50};
    }
    // Serves a short clip under the name of that id's row.
    void ServeClipOf(int effectId, int length = 3)
    {
        const StrClipRow* row = FindStrClip(effectId);
        ASSERT_NE(row, nullptr);
        Serve(row->fileName, TimedClip(length, {SpanLayer(0, length)}));
    }
    CEZ2STREffect* Spawn(int effectId, int owner = kOwner)
    {
        return dynamic_cast<CEZ2STREffect*>(probes.Manager().SpawnEffect(owner, effectId, 0, 0, 50, 0));
    }
    // One step and one frame of the manager; false once the effect is gone.
    bool Frame(int owner, int effectId)
    {
        r->ClearRenderList();
        probes.Manager().Process();
        probes.Manager().Render();
        probes.Manager().DeletePendingEffects();
        return probes.Manager().FindOwnerEffect(owner, effectId) != nullptr;
    }
};

TEST_F(StrClipEffectTest, ThirtyNineIdsEachWithItsClip)
{
    int count = 0;
    const StrClipRow* rows = StrClipRows(&count);
    EXPECT_EQ(count, 39);
    std::set<int> ids;
    int looping = 0;
    for (int i = 0; i < count; ++i) {
        ids.insert(rows[i].effectId);
        looping += rows[i].play != StrClipPlay::kOnce;
        EXPECT_EQ(probes.Manager().HasEffectType(rows[i].effectId), true) << rows[i].effectId;
    }
    EXPECT_EQ(ids.size(), 39u);
    EXPECT_EQ(looping, 8);  // the seven decorations and the red cross
    EXPECT_EQ(FindStrClip(204)->fileName, std::string("\xbb\xa1\xb0\xa3\xc6\xf7\xbc\xc7.str"));
    EXPECT_EQ(FindStrClip(1061)->fileName, std::string("JQ_K_VOGEV\\deffender.str"));
    EXPECT_EQ(FindStrClip(1000), nullptr);
}

TEST_F(StrClipEffectTest, APotionFlashPlaysOnceAboveItsPositionAndEnds)
{
    ServeClipOf(204, 3);
    CEZ2STREffect* effect = Spawn(204, 0);
    ASSERT_NE(effect, nullptr);
    CEZ2STRParticle* particle = effect->m_strParticle;
    ASSERT_NE(particle, nullptr);
    int frames = 0;
    while (frames < 100 && Frame(0, 204)) {
        ++frames;
        if (frames == 1) {
            ASSERT_EQ(Queued(), 1u);
            EXPECT_NEAR(particle->m_anchor[1], 240 - 80, 1e-3);  // 80 pixels above the point
            EXPECT_NEAR(QueuedQuad().m_quadVertices[1].y, 160 - 16 * Scale(), 1e-3);
        }
    }
    // Clip frames 0..3, the step that finds the clip ended, and it is gone
    // in the next.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(TakeStrParticle(0, 0, 0, 1), particle);  // back in its pool
    held.push_back(particle);
}

TEST_F(StrClipEffectTest, DecorationsSitOnTheirOwnersHead)
{
    struct Row {
        int id;
        bool baby;
        bool altJob;
        float shift;
        float lift;
    };
    const Row rows[] = {
        {1035, false, false, 5, 16}, {1035, true, false, 5, 14}, {1083, false, false, 0, 3},
        {1083, true, false, 0, 1},   {1084, true, false, 0, 2},  {1034, false, true, 0, 16},
    };
    for (const Row& row : rows) {
        ServeClipOf(row.id);
        probes.scene.looks[kOwner] = EffectOwnerLook{row.baby, row.altJob, false};
        CEZ2STREffect* effect = Spawn(row.id);
        ASSERT_NE(effect, nullptr);
        ASSERT_TRUE(Frame(kOwner, row.id));
        const CEZ2STRParticle& p = *effect->m_strParticle;
        // The camera looks along +z: camera space is the world's.
        EXPECT_NEAR(p.m_pos.x, row.shift, 1e-4) << row.id;
        EXPECT_NEAR(p.m_pos.y, -row.lift, 1e-4) << row.id;
        float x = 0, y = 0, rhw = 0;
        r->ProjectPoint(p.m_pos, view, &x, &y, &rhw);
        EXPECT_NEAR(p.m_anchor[1], y, 1e-3) << row.id << ": anchored at its point";
        EXPECT_NEAR(p.m_anchor[0], x, 1e-3) << row.id;
        probes.Manager().RemoveEffect(kOwner, row.id);
        probes.Manager().DeletePendingEffects();
    }
}

TEST_F(StrClipEffectTest, ADecorationHidesWithItsOwnerAndNeverEnds)
{
    ServeClipOf(1034, 3);
    ServeClipOf(998, 3);
    ASSERT_NE(Spawn(1034), nullptr);
    ASSERT_NE(Spawn(998), nullptr);
    for (int frame = 0; frame < 200; ++frame) {
        const bool hidden = frame >= 50 && frame < 100;
        probes.scene.looks[kOwner] = EffectOwnerLook{false, false, hidden};
        ASSERT_TRUE(Frame(kOwner, 1034)) << frame;
        ASSERT_TRUE(probes.Manager().HasOwnerEffect(kOwner, 998)) << frame;
        // The red cross loops too, but shows whether or not its owner is hidden.
        EXPECT_EQ(Queued(), hidden ? 1u : 2u) << frame;
    }
    // Both go with their owner.
    probes.scene.owners.erase(kOwner);
    EXPECT_FALSE(Frame(kOwner, 1034));
    EXPECT_FALSE(probes.Manager().HasOwnerEffect(kOwner, 998));
}

TEST_F(StrClipEffectTest, WithoutAClipOrAParticleTheEffectEndsAtItsNextStep)
{
    // No clip served for 205 (looping or not, the effect ends).
    for (int id : {205, 1036}) {
        ASSERT_NE(Spawn(id), nullptr);
        EXPECT_FALSE(Frame(kOwner, id)) << id;
    }
    // No pools: no particle to play.
    ServeClipOf(204);
    CEffectMemoryMgr::DestroyInstance();
    CEZ2STREffect* effect = Spawn(204);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_strParticle, nullptr);
    EXPECT_FALSE(Frame(kOwner, 204));
    CEffectMemoryMgr::CreateInstance();
}

// A clip that cannot be had is said once for its row, however often its
// effect comes; each row on its own.
TEST_F(StrClipEffectTest, AMissingClipIsLoggedOncePerRow)
{
    testing::internal::CaptureStderr();
    for (int id : {996, 997, 996, 996, 997}) {
        ASSERT_NE(Spawn(id), nullptr) << id;
        EXPECT_FALSE(Frame(kOwner, id)) << id;
    }
    // A line written again would be counted by the log's repeat memory: its
    // "(N more times)" line shows here too.
    platform::FlushLogRepeats();
    const std::string log = testing::internal::GetCapturedStderr();
    auto count = [&log](const std::string& line) { return effecttest::CountLines(log, line); };
    EXPECT_EQ(count("no clip \"jyumonjikiri.str\""), 1);
    EXPECT_EQ(count("no clip \"setsudan.str\""), 1);
}

} // namespace
