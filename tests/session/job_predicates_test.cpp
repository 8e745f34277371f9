// Job predicates, the displayed job, effect-state bits, job and actor
// ranges, ridden and baby jobs, dual weapons and the world readers.
#include <gtest/gtest.h>

#include <map>

#include "recording_session_windows.h"
#include "session/effect_state_bits.h"
#include "session/session.h"
#include "session/session_world.h"

namespace {

// Checks how the session classifies jobs, items, actors and effect-state words, mainly with values
// on both sides of a border. Static predicates are called without a session; the others get one
// whose job, state word, ids or party list are set directly. Two fakes stand in for the game
// world: the world hands out actors from a map by id, and its player pointer can aim at an entry
// of that map. The session reaches them after SetWorld, which takes the world by address, so the
// world has to stay alive while it is asked.
class FakeActor final : public ISessionActor {
public:
    FakeActor(int job, int32_t guild) : m_job(job), m_guild(guild) {}
    int GetJob() const override { return m_job; }
    int32_t GetGuildId() const override { return m_guild; }
    int GetScreenX() const override { return 0; }
    int GetScreenY() const override { return 0; }
    float GetScreenScale() const override { return 1.0f; }

private:
    int m_job;
    int32_t m_guild;
};

class FakeWorld final : public ISessionWorld {
public:
    ISessionActor* GetGameActorById(int32_t id) override
    {
        // A search rather than operator[], which would need a default constructor and would add an
        // actor for each unknown id.
        const auto it = actors.find(id);
        return it == actors.end() ? nullptr : &it->second;
    }
    ISessionActor* GetPlayer() override { return player; }
    bool IsPvpMap() const override { return pvp; }
    bool IsBattlegroundMap() const override { return battleground; }

    // Actors are held by value. A std::map does not move its entries on insertion, so pointers
    // handed out, and the player pointer, stay valid while more are added.
    std::map<int32_t, FakeActor> actors;
    // Null means the player has no actor yet, a state the guild check must cope with.
    FakeActor* player = nullptr;
    bool pvp = false;
    bool battleground = false;
};

// Builds a state word from bit numbers 0 to 31: 19 and 23 give 0x00880000. The unsigned 1 keeps a
// shift by 31 well defined.
uint32_t Bits(std::initializer_list<int> bits)
{
    uint32_t word = 0;
    for (int bit : bits)
        word |= 1u << bit;
    return word;
}

}  // namespace

TEST(JobPredicatesTest, DisplayedJobTakesTheFirstMatchingBit)
{
    CSession session;
    // The first two rows show the order: with bits 19 and 23 both set, job 4054 shows the job of
    // bit 19, and bit 23 counts when it is alone. A bit that means nothing to a job leaves it as
    // it is, as bit 19 does for job 7.
    const struct {
        int job;
        uint32_t state;
        int shown;
    } cases[] = {
        {4054, Bits({19, 23}), 4080}, {4054, Bits({23}), 4088}, {4060, Bits({26}), 4095},
        {7, Bits({5}), 13},           {7, Bits({19}), 7},       {4047, Bits({15}), 4048},
        {4100, Bits({22}), 4112},     {4098, Bits({21, 5}), 4111}, {1, Bits({5}), 1},
    };
    for (const auto& c : cases) {
        session.m_job = c.job;
        session.m_effectState = int32_t(c.state);
        EXPECT_EQ(session.GetDisplayJob(), c.shown) << c.job << " " << std::hex << c.state;
    }
}

TEST(JobPredicatesTest, JobRangeBorders)
{
    // Player jobs form two ranges, 0 to 29 and 4001 to 5999, tested at their ends and one step
    // outside.
    for (int job : {0, 29, 4001, 5999}) EXPECT_TRUE(CSession::IsPcJob(job)) << job;
    for (int job : {-1, 30, 4000, 6000}) EXPECT_FALSE(CSession::IsPcJob(job)) << job;
    // Again two ranges, 45 to 999 and 10001 to 19998; the round values 1000 and 10000 belong to
    // neither.
    for (int job : {45, 999, 10001, 19998}) EXPECT_TRUE(CSession::IsNpcJob(job)) << job;
    for (int job : {44, 1000, 10000, 19999}) EXPECT_FALSE(CSession::IsNpcJob(job)) << job;
    EXPECT_TRUE(CSession::IsLevel175Job(4112));
    EXPECT_TRUE(CSession::IsLevel175Job(4209));
    // 4113 lies between the two accepted jobs, so this is a set with gaps and not one range.
    EXPECT_FALSE(CSession::IsLevel175Job(4113));
}

TEST(JobPredicatesTest, ShieldSpritesAndWeaponClasses)
{
    // The highest shield differs by job: 4 for job 1, 2 for job 4, 1 for job 4191. Shield 0 has no
    // sprite.
    EXPECT_TRUE(CSession::HasShieldSprite(1, 4));
    EXPECT_FALSE(CSession::HasShieldSprite(1, 5));
    EXPECT_FALSE(CSession::HasShieldSprite(1, 0));
    EXPECT_TRUE(CSession::HasShieldSprite(4, 2));
    EXPECT_FALSE(CSession::HasShieldSprite(4, 3));
    EXPECT_TRUE(CSession::HasShieldSprite(4191, 1));
    EXPECT_FALSE(CSession::HasShieldSprite(4191, 2));
    EXPECT_FALSE(CSession::HasShieldSprite(24, 1));

    EXPECT_TRUE(CSession::IsWeaponClassForJob(4050, 99));
    EXPECT_FALSE(CSession::IsWeaponClassForJob(26, 2));
    EXPECT_TRUE(CSession::IsWeaponClassForJob(26, 1));
    EXPECT_TRUE(CSession::IsWeaponClassForJob(12, 30));
    EXPECT_FALSE(CSession::IsWeaponClassForJob(12, 24));
    EXPECT_TRUE(CSession::IsWeaponClassForJob(24, 21));
    EXPECT_FALSE(CSession::IsWeaponClassForJob(24, 1));
    EXPECT_TRUE(CSession::IsWeaponClassForJob(4093, 9));

    EXPECT_FLOAT_EQ(CSession::GetAttackMotionFactor(5, 0, 0, 0), 5.85f);
    // The last two calls differ in the final argument alone, and setting it halves the factor from
    // 6 to 3.
    EXPECT_FLOAT_EQ(CSession::GetAttackMotionFactor(4101, 0, 27, 1), 3.0f);
    EXPECT_FLOAT_EQ(CSession::GetAttackMotionFactor(4101, 0, 27, 0), 6.0f);

    // The target is changed by reference. After 6 it holds 7 and after 2 it still reads 7; the
    // reset to 0 then lets the last call show its own result.
    int target = 0;
    CSession::SetSpriteKindIndex(target, 6);
    EXPECT_EQ(target, 7);
    CSession::SetSpriteKindIndex(target, 2);
    EXPECT_EQ(target, 7);
    target = 0;
    CSession::SetSpriteKindIndex(target, 9);
    EXPECT_EQ(target, 1);
}

TEST(JobPredicatesTest, EffectStateBits)
{
    EXPECT_EQ(IsEffectStateBit28(1u << 28), 1);
    EXPECT_EQ(IsEffectStateBit0(2u), 0);
    // Compares bit 19 of two words: a difference gives 1, and a bit set in both counts as
    // unchanged.
    EXPECT_EQ(EffectStateBitChanged19(0, 1u << 19), 1);
    EXPECT_EQ(EffectStateBitChanged19(1u << 19, 1u << 19), 0);
    uint32_t word = 0;
    SetEffectStateBit6(word);
    EXPECT_EQ(word, 0x40u);
    ClearEffectStateBit6(word);
    EXPECT_EQ(IsZeroWord(word), 1);
}

TEST(ActorPredicatesTest, RangesAndSets)
{
    // The accepted ids start above 9000 and end at 9099.
    EXPECT_FALSE(CSession::IsPetEggItem(9000));
    EXPECT_TRUE(CSession::IsPetEggItem(9099));
    EXPECT_FALSE(CSession::IsPetEggItem(9100));
    EXPECT_FALSE(CSession::IsMerJob(6017));
    EXPECT_TRUE(CSession::IsHomunOrMerJob(6017));
    // 6050 passes both tests, so the two kinds overlap and code must not take one as ruling out
    // the other. 6017 passes the combined test without being a Mer job.
    EXPECT_TRUE(CSession::IsHomunJob(6050));
    EXPECT_TRUE(CSession::IsMerJob(6050));
    EXPECT_TRUE(IsAnyTalveNoviceJob(4193));
    EXPECT_FALSE(CSession::IsTalveNoviceJob(4193));
    EXPECT_TRUE(CSession::IsSexLockedJob(20, 1));
    EXPECT_FALSE(CSession::IsSexLockedJob(20, 0));
    // An id without an entry gives -1 here but 0 from the item class lookup; the two misses look
    // different.
    EXPECT_EQ(CSession::GetWeaponClass(2150), -1);
    EXPECT_EQ(CSession::GetItemClass(2150), 0);  // the table's missing-entry record
    EXPECT_TRUE(CSession::IsItemTypeGroup21(15));
    EXPECT_FALSE(CSession::IsItemTypeGroup21(16));
}

TEST(ActorPredicatesTest, RiddenBabyAndDualWeaponTables)
{
    // A job that is already ridden, such as 13 or 4186, maps to itself, so applying the mapping
    // twice does no harm.
    EXPECT_EQ(CSession::GetRiddenJob(13), 13);
    EXPECT_EQ(CSession::GetRiddenJob(4186), 4186);
    EXPECT_EQ(CSession::GetRiddenJob(4004), 4186);
    EXPECT_EQ(CSession::GetRiddenJob(4215), 4216);
    EXPECT_EQ(CSession::GetUnriddenJob(4200), 4008);
    // A job without an entry in this direction comes back unchanged.
    EXPECT_EQ(CSession::GetUnriddenJob(4202), 4202);

    EXPECT_FLOAT_EQ(CSession::GetBabyJobScale(4191), 0.75f);
    EXPECT_FLOAT_EQ(CSession::GetBabyJobScale(4193), 0.82f);
    EXPECT_FLOAT_EQ(CSession::GetBabyJobScale(4046), 1.0f);

    // The hands are not interchangeable: 1200 right with 1100 left gives 28, the reverse 2. Empty
    // hands give 0, and so does a pair outside the table such as 1500 with 1100.
    const struct {
        int right, left, type;
    } cases[] = {
        {1200, 1100, 28}, {1100, 1200, 2}, {0, 0, 0},         {0, 1300, 6},
        {13001, 0, 1},    {1300, 1349, 27}, {13450, 1301, 30}, {1500, 1100, 0}, {1201, 1202, 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSession::GetDualWeaponType(c.right, c.left), c.type) << c.right << " " << c.left;
}

TEST(ActorPredicatesTest, CompanionIdsNeverMatchMinusOne)
{
    CSession session;
    // -1 means no companion. The stored value equals the argument below, and the check must still
    // say no.
    session.m_homunId = -1;
    session.m_merId = 40;
    session.m_petId = 41;
    session.m_companionId4 = 42;
    EXPECT_FALSE(session.IsMyHomunId(-1));
    EXPECT_FALSE(session.IsMyCompanionId(-1));
    EXPECT_TRUE(session.IsMyMerId(40));
    EXPECT_TRUE(session.IsMyCompanionId(42));
    EXPECT_FALSE(session.IsMyPetId(40));
}

TEST(ActorPredicatesTest, WorldReadersAnswerNoWorldUntilOneIsInstalled)
{
    CSession session;
    // Without a world the readers answer null or false instead of following a null pointer.
    EXPECT_EQ(session.GetGameActorById(5), nullptr);
    EXPECT_FALSE(session.IsMyGuildId(9));
    EXPECT_FALSE(session.IsPvpMap());
    EXPECT_FALSE(session.IsBattlegroundMap());

    FakeWorld world;
    world.actors.emplace(5, FakeActor(1002, 0));
    world.actors.emplace(6, FakeActor(4008, 9));
    world.battleground = true;
    session.SetWorld(&world);
    EXPECT_TRUE(CSession::IsMonsterActor(session.GetGameActorById(5)));
    EXPECT_FALSE(CSession::IsMonsterActor(session.GetGameActorById(6)));
    // Id 7 is not in the map, so the predicate receives nullptr and has to accept it.
    EXPECT_FALSE(CSession::IsMonsterActor(session.GetGameActorById(7)));
    EXPECT_TRUE(session.IsBattlegroundMap());
    EXPECT_FALSE(session.IsMyGuildId(9));  // no player actor yet
    // The player becomes actor 6 of guild 9; the same guild question that failed a line earlier
    // now succeeds.
    world.player = &world.actors.at(6);
    EXPECT_TRUE(session.IsMyGuildId(9));
    EXPECT_FALSE(session.IsMyGuildId(0));
}

TEST(ActorPredicatesTest, PartyMembersAndStatusIcons)
{
    CSession session;
    MEMBER_INFO online, offline;
    online.m_aid = 1;
    offline.m_aid = 2;
    // State 1 marks a member as offline; the second argument of IsPartyMember asks for online
    // members only.
    offline.m_state = 1;
    session.m_partyList = {online, offline};
    EXPECT_TRUE(session.IsPartyMember(2, false));
    EXPECT_FALSE(session.IsPartyMember(2, true));
    EXPECT_TRUE(session.IsPartyMember(1, true));
    EXPECT_FALSE(session.IsPartyMember(3, false));

    RecordingSessionWindows windows;
    // The session holds no status itself but asks the installed windows, and the recorder reports
    // 107 as active.
    windows.activeStatus = 107;
    shell::ScopedInstall<ISessionWindows> installed(&windows);
    EXPECT_TRUE(session.HasStatus107());
    EXPECT_FALSE(session.HasStatus29());
}

TEST(CharacterFileNamesTest, ControlCharacters)
{
    // The bytes of the Korean text are above 0x7F and negative where char is signed, so a plain
    // test for less than 0x20 would wrongly report them. The text with a zero byte is given its
    // length, as the literal alone would end at ab. 0x7F counts as a control character too.
    const struct {
        std::string text;
        bool has;
    } cases[] = {
        {"", false},
        {"Mira\tVos", true},
        {"\xC7\xD1\xB1\xDB", false},  // double-byte Korean only
        {std::string("ab\0cd", 5), true},
        {"del\x7F", true},
        {"plain name", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CSession::HasControlChar(c.text), c.has) << c.text;
}
