// A player character's step (the hit flash, the colour coming back, the
// sound the drawing queued), the disguise (the monster's body files and
// actions, the mark over the character while it is seen) and the
// trail marks.
#include "actor_msg_fixture.h"
#include "pc_fixture.h"
#include "shell/math/math3d.h"

namespace {

constexpr int kMonster = 1002;
// "몬스터\mob1002": the monster's files under the fake's monster names.
const std::string kMonsterStem = std::string("\xb8\xf3\xbd\xba\xc5\xcd\\") + "mob1002";

class PcFrameTest : public ActorMsgTest {
protected:
    void Stand(CPc& pc)
    {
        pc.m_id = 41;
        pc.m_job = 1;
        pc.m_sex = 1;
        pc.SetBodySprite(1);
        pc.m_state = 0;
    }
    FakePcNeighbours m_pc{m_res};
};

TEST_F(PcFrameTest, HitFlashEndsAfterATenthOfASecond)
{
    CPc pc;
    Stand(pc);
    pc.m_useOverrideColor = 1;
    pc.m_overrideColor = 0xFF042BA4u;
    pc.m_createTime = m_res.now;
    m_res.now += 100;
    pc.OnProcess();
    EXPECT_EQ(pc.m_useOverrideColor, 1);
    m_res.now += 1;
    pc.OnProcess();
    EXPECT_EQ(pc.m_useOverrideColor, 0);
    EXPECT_EQ(pc.m_overrideColor, 0xFFFF0000u);
}

TEST_F(PcFrameTest, ColourComesBackToWhiteEightAStep)
{
    CPc pc;
    Stand(pc);
    pc.m_color = 0xF0000010u;  // a black figure
    pc.OnProcess();
    EXPECT_EQ(pc.m_color, 0xF8080818u);
    pc.OnProcess();
    EXPECT_EQ(pc.m_color, 0xFF101020u);
    for (int i = 0; i < 40; ++i) pc.OnProcess();
    EXPECT_EQ(pc.m_color, 0xFFFFFFFFu);
}

TEST_F(PcFrameTest, QueuedSoundPlaysBesideTheUser)
{
    CPc pc;
    Stand(pc);
    pc.m_position[0] = 30;
    pc.m_position[2] = -10;
    m_res.player[0] = 10;
    m_res.player[2] = 5;
    std::snprintf(pc.m_pendingSoundName, sizeof pc.m_pendingSoundName, "%s", "swing.wav");
    pc.m_pendingSound = 1;
    pc.OnProcess();
    EXPECT_EQ(pc.m_pendingSound, 0);
    ASSERT_EQ(Waves(), std::vector<std::string>{"swing.wav"});
    const auto& wave = m_res.waves.back();
    EXPECT_FLOAT_EQ(wave.x, 20);
    EXPECT_FLOAT_EQ(wave.z, -15);
    EXPECT_FLOAT_EQ(wave.maxDistance, 250);
    EXPECT_FLOAT_EQ(wave.minDistance, 40);
}

TEST_F(PcFrameTest, DisguisedCharacterTakesTheMonstersBodyAndActions)
{
    m_res.AddAct(kMonsterStem + ".act", sampleworld::SamplePcLayerAct(kPcBody));
    m_pc.AddLayerFiles(kMonsterStem, kPcBody);
    const struct {
        int own;
        int other[3];
        int id;
    } disguises[] = {{-1, {-1, -1, -1}, -1}, {kMonster, {5, 6, -1}, kMonster}, {-1, {5, 6, -1}, 6},
                     {-1, {5, -1, -1}, 5}};
    for (const auto& d : disguises) {
        CPc pc;
        pc.m_disguise = d.own;
        std::copy(std::begin(d.other), std::end(d.other), pc.m_otherDisguises);
        EXPECT_EQ(pc.GetDisguiseId(), d.id);
    }

    CPc pc;
    pc.m_disguise = kMonster;
    Stand(pc);
    EXPECT_EQ(pc.GetActLayerName(kPcBody), kMonsterStem + ".act");
    EXPECT_EQ(pc.GetSprLayerName(kPcBody), kMonsterStem + ".spr");
    const struct {
        int state, baseAction;
    } rows[] = {{1, 8}, {0, 0}, {2, 16}, {6, 16}, {8, 16}};
    for (const auto& row : rows) {
        pc.m_state = 0;
        pc.SetState(row.state, 1);
        EXPECT_EQ(pc.m_baseAction, row.baseAction) << row.state;
    }

    // A monster the data has no files of leaves the body empty.
    CPc missing;
    missing.m_disguise = 4444;
    Stand(missing);
    EXPECT_EQ(missing.GetActLayerName(kPcBody), "");
    EXPECT_EQ(missing.GetSprLayer(kPcBody), nullptr);
}

TEST_F(PcFrameTest, DisguiseMarkShowsWhileTheCharacterIsSeen)
{
    CPc pc;
    Stand(pc);
    pc.OnProcess();
    EXPECT_EQ(MsgEffectCount(), 0u);

    pc.m_disguise = kMonster;
    pc.OnProcess();
    ASSERT_EQ(MsgEffectCount(), 1u);
    RecordedMsgEffect* mark = LastMsgEffect();
    EXPECT_EQ(mark->m_madeKind, 44);
    EXPECT_EQ(pc.m_msgEffect, mark);
    EXPECT_EQ(mark->m_actor, &pc);
    pc.OnProcess();
    EXPECT_EQ(MsgEffectCount(), 1u);  // one mark only

    pc.m_effectState = 1u << 2;  // hidden
    pc.OnProcess();
    EXPECT_EQ(pc.m_msgEffect, nullptr);
    EXPECT_NE(mark->m_remove, 0);
    m_mode.DeleteRemoved();  // deleted, the mark tells its actor 48
    EXPECT_TRUE(std::find(pc.m_attached.begin(), pc.m_attached.end(), mark) == pc.m_attached.end());

    pc.m_effectState = 0;
    pc.OnProcess();
    ASSERT_EQ(MsgEffectCount(), 1u);
    // A mark that ends on its own is forgotten, and the next step makes one.
    LastMsgEffect()->SendMsg(nullptr, CMsgEffect::kMsgRemove);
    m_mode.DeleteRemoved();  // deleted, each mark tells its actor 48
    EXPECT_EQ(pc.m_msgEffect, nullptr);
    pc.m_disguise = -1;
    pc.OnProcess();
    EXPECT_EQ(MsgEffectCount(), 0u);
}

// The marks count world passes with a tick: one call a pass here.
TEST_F(PcFrameTest, TrailMarksAlternateAlongThePathAtTheirPeriod)
{
    BuildTrigTables();
    auto ids = [this] {
        std::vector<int> out;
        for (const auto& mark : m_pc.marks) out.push_back(mark.effectId);
        return out;
    };
    CPc pc;
    Stand(pc);
    for (int pass = 1; pass <= 36; ++pass) {
        pc.m_position[0] += 1;
        pc.LaunchTrailMarks(1);
    }
    // The 13th, 25th and 37th calls find the counter at 12, 24 and 12.
    EXPECT_EQ(ids(), (std::vector<int>{326, 327}));
    pc.m_position[0] += 1;
    pc.LaunchTrailMarks(1);
    EXPECT_EQ(ids(), (std::vector<int>{326, 327, 326}));
    for (const auto& mark : m_pc.marks) {
        EXPECT_EQ(mark.lifetime, 333);
        EXPECT_EQ(mark.angle, 135);  // walking toward +x
    }
    EXPECT_FLOAT_EQ(m_pc.marks[0].x, 13);  // where the character stands then
    m_pc.marks.clear();

    // Walking toward -x: direction 180, the mark turned to 315.
    CPc west;
    Stand(west);
    for (int pass = 1; pass <= 13; ++pass) {
        west.m_position[0] -= 1;
        west.LaunchTrailMarks(1);
    }
    ASSERT_EQ(m_pc.marks.size(), 1u);
    EXPECT_EQ(m_pc.marks[0].angle, 315);
    m_pc.marks.clear();

    // Drawn frames without a tick count nothing.
    CPc held;
    Stand(held);
    m_pc.passTicks = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        held.m_position[0] += 1;
        held.LaunchTrailMarks(1);
    }
    EXPECT_TRUE(m_pc.marks.empty());
    EXPECT_EQ(held.m_markCounter, 0);
    m_pc.passTicks = 1;

    // Standing still, nothing is left.
    CPc still;
    Stand(still);
    for (int pass = 1; pass <= 40; ++pass) still.LaunchTrailMarks(1);
    EXPECT_TRUE(m_pc.marks.empty());

    // A negative counter starts again at 0.
    CPc odd;
    Stand(odd);
    odd.m_markCounter = -5;
    odd.LaunchTrailMarks(1);
    EXPECT_EQ(odd.m_markCounter, 1);
}

TEST_F(PcFrameTest, SecondTrailEverySevenPassesOnlyAboveSeven)
{
    BuildTrigTables();
    CPc faint, strong;
    Stand(faint);
    Stand(strong);
    faint.m_fxFifth = 7;
    strong.m_fxFifth = 8;
    for (int pass = 1; pass <= 15; ++pass) {
        faint.m_position[2] += 1;
        faint.LaunchTrailMarks(2);
    }
    EXPECT_TRUE(m_pc.marks.empty());
    for (int pass = 1; pass <= 15; ++pass) {
        strong.m_position[0] += 1;
        strong.LaunchTrailMarks(2);
    }
    ASSERT_EQ(m_pc.marks.size(), 2u);
    EXPECT_EQ(m_pc.marks[0].effectId, 447);
    EXPECT_EQ(m_pc.marks[1].effectId, 448);
    EXPECT_EQ(m_pc.marks[0].angle, 135);
}

} // namespace
