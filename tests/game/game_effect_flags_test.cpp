// The effect-flag word: a player's lasting effects launched once each, in
// the table's order; another actor's on and off with their ending effects;
// hidden actors lose theirs; darkening.
#include "appear_fixture.h"
#include "effects/classic/qvn_effect.h"

using namespace gametest;
using packets::AppearArgs;

namespace {

class EffectFlagsTest : public AppearTest {
protected:
    // A player (job 7) or a monster standing with no flags yet.
    RecordingActor* Make(uint32_t id, bool player, int32_t job = 0) {
        AppearArgs args = Distinct(id);
        args.objectType = player ? 0 : 5;
        args.job = job ? job : player ? 7 : 1002;
        args.effectState = 0;
        args.effectFlags = 0;
        args.posture = args.bodyState = args.healthState = 0;  // standing, unhurt
        Appear(0x09DD, args);
        RecordingActor* actor = Actor(id);
        if (actor && player) actor->m_isPc = 1;
        return actor;
    }
    void Flags(uint32_t id, uint32_t flags, uint32_t option = 0) {
        mode->ApplyActorEffectFlags(int32_t(id), option, 42, flags);
    }
    static std::vector<int> Types(const CGameActor& actor) {
        std::vector<int> types;
        for (const CLaunchedEffect* effect : actor.m_effects)
            if (effect) types.push_back(effect->GetType());
        return types;
    }
};

} // namespace

TEST_F(EffectFlagsTest, AnUnknownIdChangesNothing) {
    RecordingActor* actor = Make(1, false);
    ASSERT_NE(actor, nullptr);
    Flags(999, 0xFFFFFFFF);
    EXPECT_TRUE(Types(*actor).empty());
    EXPECT_EQ(actor->m_level, 77);
}

// Every player bit in the table's order, each once; a second call adds
// nothing; 418 brings 544; the colour group takes its first bit only.
TEST_F(EffectFlagsTest, APlayersEffectsComeOnceInTheTablesOrder) {
    RecordingActor* actor = Make(2, true);
    ASSERT_NE(actor, nullptr);
    const uint32_t all = 0x1 | 0x2 | 0x4 | 0x4000 | 0x8 | 0x10 | 0x1000 | 0x2000 | 0x8000 | 0x20000 | 0x10000 |
                         0x40 | 0x100 | 0x80 | 0x200 | 0x400 | 0x800;
    Flags(2, all);
    const std::vector<int> expected = {166, 203, 254, 418, 544, 419, 424, 586, 655, 474, 382, 368, 394, 396, 375};
    EXPECT_EQ(Types(*actor), expected);
    EXPECT_EQ(actor->m_level, 42);
    Flags(2, all);
    EXPECT_EQ(Types(*actor), expected);
    // A player's effects stay when their bits go.
    Flags(2, 0);
    EXPECT_EQ(Types(*actor), expected);
}

// Bits 0x1 and 0x2 give one effect 166 with the colour of 0x1 (130); 0x2
// alone the colour 128; 0x4000 only without the colour bits.
TEST_F(EffectFlagsTest, TheColourGroupGivesOneEffectWithItsColour) {
    struct Case {
        uint32_t id, flags;
        int effect;
        C3dVector colour;
    };
    for (const Case& c : {Case{10, 0x1 | 0x2, 166, {200, 200, 0}}, Case{11, 0x2 | 0x4, 166, {250, 150, 150}},
                          Case{12, 0x4, 166, {180, 180, 250}}, Case{13, 0x4000, 617, {}}}) {
        SCOPED_TRACE(c.id);
        RecordingActor* actor = Make(c.id, true);
        ASSERT_NE(actor, nullptr);
        Flags(c.id, c.flags);
        ASSERT_EQ(Types(*actor), std::vector<int>{c.effect});
        if (c.effect != 166) continue;
        const auto* effect = dynamic_cast<const CQvnEffect*>(actor->m_effects.front());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->m_pos.x, c.colour.x);
        EXPECT_EQ(effect->m_pos.y, c.colour.y);
        EXPECT_EQ(effect->m_pos.z, c.colour.z);
    }
}

// Another actor's effects follow their bits; 420 and 655 leave 540 and 656
// in their place, one for each.
TEST_F(EffectFlagsTest, AnotherActorsEffectsGoWithTheirBitsAndLeaveTheirEndings) {
    RecordingActor* actor = Make(20, false);
    ASSERT_NE(actor, nullptr);
    Flags(20, 0x2 | 0x4 | 0x10 | 0x10000 | 0x8000 | 0x8);
    EXPECT_EQ(Types(*actor), (std::vector<int>{420, 427, 254, 655, 667}));
    actor->LaunchEffect(420, 0, 0, 0, 0);  // a second one
    Flags(20, 0x2 | 0x4 | 0x10 | 0x10000 | 0x8000);
    EXPECT_EQ(Types(*actor).size(), 6u);  // nothing new
    Flags(20, 0x10000);
    EXPECT_EQ(Types(*actor), (std::vector<int>{655, 540, 540}));
    Flags(20, 0);
    EXPECT_EQ(Types(*actor), (std::vector<int>{540, 540, 656}));
}

// An effect that message 109 cannot remove is tried once for each counted,
// never again and again.
TEST_F(EffectFlagsTest, AnEffectThatWillNotGoDoesNotHoldTheFrame) {
    RecordingActor* actor = Make(21, false);
    ASSERT_NE(actor, nullptr);
    Flags(21, 0x2);
    actor->LaunchEffect(420, 0, 0, 0, 0);
    actor->keepsEffects = true;
    Flags(21, 0);
    EXPECT_EQ(Types(*actor), (std::vector<int>{420, 420, 540, 540}));
}

// A hidden actor (stored option 0x2 or 0x4) loses its flag effects and
// gains none; players also lose 586.
TEST_F(EffectFlagsTest, AHiddenActorLosesItsFlagEffects) {
    RecordingActor* player = Make(30, true);
    RecordingActor* monster = Make(31, false);
    ASSERT_TRUE(player && monster);
    Flags(30, 0x8 | 0x10 | 0x1000 | 0x20000 | 0x2000);
    for (int effect : {203, 254, 418, 586}) monster->LaunchEffect(effect, 0, 0, 0, 0);
    player->m_effectState = 0x4;
    monster->m_effectState = 0x2;
    Flags(30, 0x8 | 0x10 | 0x80);
    Flags(31, 0x2 | 0x10);
    EXPECT_EQ(Types(*player), (std::vector<int>{544, 419}));
    EXPECT_EQ(Types(*monster), (std::vector<int>{586}));
}

// Darkening: the posing jobs hold a pose, other jobs stop their motion;
// all are shaded and keep the shade.
TEST_F(EffectFlagsTest, DarkeningShadesAndStopsOrPoses) {
    struct Case {
        uint32_t id;
        bool player;
        int32_t job;
        bool frozen;
    };
    for (const Case& c : {Case{40, true, 15, false}, Case{41, true, 7, true}, Case{42, false, 1002, true}}) {
        SCOPED_TRACE(c.id);
        RecordingActor* actor = Make(c.id, c.player, c.job);
        ASSERT_NE(actor, nullptr);
        actor->m_job = c.job;  // as drawn, whatever form the job id names
        ASSERT_EQ(actor->GetJob(), c.job);
        ASSERT_EQ(actor->m_freezeMotion, 0);
        ASSERT_TRUE(CSession::IsPlayerJob(c.job) == c.player);
        Flags(c.id, 0x20);
        EXPECT_EQ(actor->m_freezeMotion, c.frozen ? 1 : 0);
        EXPECT_EQ(actor->m_colorLocked, 1);
        EXPECT_EQ(std::vector<int>({actor->GetRed(), actor->GetGreen(), actor->GetBlue()}),
                  std::vector<int>({64, 64, 64}));
        if (!c.frozen)
            EXPECT_EQ(std::vector<int>({actor->m_motionSeq.action, actor->m_motionSeq.first, actor->m_motionSeq.last,
                                        actor->m_motionSeq.rangeOn, actor->m_motionSeq.timed}),
                      std::vector<int>({96, 4, 4, 1, 1}));
    }
}
