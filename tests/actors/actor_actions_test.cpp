// An actor's actions and skill uses: the attack's state and the hit records
// queued on its target (their messages, damages, delays, kinds and running
// totals), the skill uses' effects, combos and ground effects, the floating
// digits, and the position helpers the game mode shares.
#include <algorithm>

#include "actor_msg_fixture.h"
#include "actors/actor_action_tables.h"
#include "actors/actor_positions.h"
#include "actors/actor_skill_records.h"

namespace {

// Message parameters are pointer-sized integers, so a record travels as its address. The tests
// keep each record in a local that outlives the SendMsg call.
intptr_t P(const void* record) { return reinterpret_cast<intptr_t>(record); }

// A queued record as the target lists it; `due` counts from the attack's
// hit time (now plus the attack motion).
struct Queued {
    int message;
    int32_t damage;
    int due;
    int32_t total;
    int32_t kind;
    int32_t effect;
    bool operator==(const Queued&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison with it, so a
// mismatch names the differing field instead of dumping bytes.
void PrintTo(const Queued& q, std::ostream* os)
{
    *os << "{msg " << q.message << ", dmg " << q.damage << ", due " << q.due << ", total " << q.total << ", kind "
        << q.kind << ", fx " << q.effect << "}";
}

class ActorActionsTest : public ActorMsgTest {
protected:
    static constexpr int32_t kTarget = 5001;

    // Both actors are registered by id because the handlers look a target up through the game
    // mode. The 20 units along x keep the two apart, which gives the attacker a direction to face.
    ActorActionsTest()
    {
        Place(m_attacker);
        Place(m_target, kTarget);
        m_target.m_position[0] += 20;
        m_mode.actors[kActorId] = &m_attacker;
        m_mode.actors[kTarget] = &m_target;
    }

    // The target's records, their due times from `base`.
    std::vector<Queued> QueuedOn(const CGameActor& actor, uint32_t base) const
    {
        std::vector<Queued> out;
        // The subtraction is unsigned and then read as int, so a record due before `base` shows up
        // as a small negative number and not as a huge one.
        for (const DELAYED_ACTOR_MSG& m : actor.m_delayedMsgs)
            out.push_back({m.m_messageId, m.m_damage, int(m.m_dueTime - base), m.m_totalDamage, m.m_hitKind,
                           m.m_effectId});
        return out;
    }
    // The attack motion's milliseconds as the handler reads them after the
    // action's state was entered.
    uint32_t HitBase(const CGameActor& actor) const
    {
        // One unit of motion delay is 24 ms: a hit at motion 4 with a delay of 4 lands 4 * 4 * 24
        // = 384 ms after now. The fields are those of the state just entered, so this must be
        // called after the message is sent. A product of zero or less leaves now itself, which
        // also avoids converting a negative float to unsigned.
        const float ms = actor.m_hitMotion * actor.m_motionDelay * 24.0f;
        return m_res.now + (ms > 0 ? uint32_t(ms) : 0);
    }

    MsgActor m_attacker, m_target;
};

// --- Message 11 ---

ACTOR_ACTION_INFO Action(uint32_t type, int32_t count, int32_t damage, int32_t second, uint32_t target)
{
    // `damage` is the sum over all hits and `count` splits it, so 90 with 3 hits queues 30 each.
    // The motions 216 and 144 are half of the 432 and 288 that Skill() fills in; the test below
    // expects factors of 0.5 with them.
    ACTOR_ACTION_INFO info{};
    info.damage = damage;
    info.secondDamage = second;
    info.action = type;
    info.targetId = target;
    info.count = count;
    info.cellX = info.cellY = -1;
    info.attackMotion = 216;
    info.damageMotion = 144;
    return info;
}

struct ActionRow {
    const char* name;
    uint32_t type;
    int32_t count, damage, second;
    int job;
    bool onSelf;
    int state;  // after the message
    std::vector<Queued> queued;
};

TEST_F(ActorActionsTest, ActionsEnterTheirStateAndQueueTheirHitsOnTheTarget)
{
    // A single hit carries 1 in its total field, while several hits carry the running damage: 90
    // in three hits gives 30, 60 and 90. A second hand after a multi-hit continues that sum, so 90
    // + 7 = 97. A count of 40 is not split at all and stays one hit of 90.
    const std::vector<ActionRow> rows = {
        {"pick up", 1, 1, 30, 0, 1002, false, 5, {}},
        {"sit", 2, 1, 30, 0, 1002, false, 6, {}},
        {"stand", 3, 1, 30, 0, 1002, false, 0, {}},
        {"type 5 shows nothing", 5, 1, 30, 0, 1002, false, 0, {}},
        {"type 6 shows nothing", 6, 1, 30, 0, 1002, false, 0, {}},
        {"type 7 shows nothing", 7, 1, 30, 0, 1002, false, 0, {}},
        {"type 12 shows nothing", 12, 1, 30, 0, 1002, false, 0, {}},
        {"a plain attack", 0, 1, 30, 0, 1002, false, 2, {{26, 30, 0, 1, 0, -1}}},
        {"type 8 with 40 hits is one", 8, 40, 90, 0, 1002, false, 2, {{26, 90, 0, 1, 0, -1}}},
        {"type 8 with three hits",
         8,
         3,
         90,
         0,
         1002,
         false,
         2,
         {{111, 30, 0, 30, 0, -1}, {111, 30, 200, 60, 0, -1}, {111, 30, 400, 90, 0, -1}}},
        {"type 4 lands without a pose", 4, 1, 30, 0, 1002, false, 2, {{39, 30, 0, 1, 0, -1}}},
        {"type 10 marks its hit with effect 1", 10, 1, 30, 0, 1002, false, 2, {{93, 30, 0, 1, 0, 1}}},
        {"type 11 misses", 11, 1, 30, 0, 1002, false, 2, {{94, 30, 0, 1, 0, -1}}},
        {"on itself: a silent hit, no attack pose", 0, 1, 30, 0, 1002, true, 0, {{26, 30, 0, 1, -2, -1}}},
        {"a slow monster's hit comes later", 0, 1, 30, 0, 1016, false, 2, {{26, 30, 192, 1, 0, -1}}},
        {"drawn jobs 4046..4048 hit with kind 434", 0, 1, 30, 0, 4047, false, 2, {{26, 30, 0, 1, 434, -1}}},
        {"job 12's second hand 350 ms later", 0, 1, 30, 7, 12, false, 2, {{26, 30, 0, 1, 0, -1}, {26, 7, 350, 1, 0, -1}}},
        {"a player job has no second hand", 0, 1, 30, 7, 7, false, 2, {{26, 30, 0, 1, 0, -1}}},
        {"a non-player job's multi-hit and second hand",
         8,
         3,
         90,
         7,
         100,
         false,
         2,
         {{111, 30, 0, 30, 0, -1}, {111, 30, 100, 60, 0, -1}, {111, 30, 100, 90, 0, -1}, {111, 7, 350, 97, 0, -1}}},
    };
    for (const ActionRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh actors for each row keep the records of one row out of the next. The mode's map
        // holds plain pointers to them, so it has to be replaced before the message is sent: the
        // entries of the row before point at destroyed actors.
        MsgActor attacker, target;
        Place(attacker, kActorId, row.job);
        Place(target, kTarget);
        target.m_position[0] += 20;
        m_mode.actors = {{kActorId, &attacker}, {kTarget, &target}};
        const ACTOR_ACTION_INFO info = Action(row.type, row.count, row.damage, row.second,
                                              row.onSelf ? uint32_t(kActorId) : uint32_t(kTarget));
        attacker.SendMsg(nullptr, 11, P(&info));
        EXPECT_EQ(attacker.m_state, row.state);
        EXPECT_EQ(attacker.m_targetId, int32_t(info.targetId));
        // When the actor hits itself the record is queued on the attacker, which is then also the
        // one to inspect. Its base still comes from the attacker, whose state stayed 0.
        const CGameActor& hit = row.onSelf ? attacker : target;
        EXPECT_EQ(QueuedOn(hit, HitBase(attacker)), row.queued);
        if (!row.queued.empty()) {
            EXPECT_EQ(hit.m_delayedMsgs.front().m_attackerId, kActorId);
            EXPECT_FLOAT_EQ(hit.m_delayedMsgs.front().m_hitMotionFactor, 0.5f);
            EXPECT_FLOAT_EQ(attacker.m_attackSpeedFactor, 0.5f);
        }
    }
}

TEST_F(ActorActionsTest, AnAttackFacesItsTargetEndsACastAndCarriesTheBlueFlag)
{
    // Set by hand as if a cast were running, so that the 0 expected below can only come from the
    // attack ending it.
    m_attacker.m_castStarted = 1;
    ACTOR_ACTION_INFO info = Action(0, 1, 30, 0, kTarget);
    info.flag = 1;
    m_attacker.SendMsg(nullptr, 11, P(&info));
    EXPECT_EQ(m_attacker.m_castStarted, 0);
    EXPECT_EQ(EffectTypes(m_attacker), std::vector<int>{131});
    // The angle runs from the attacker to the target, using the 20 units between them; swapping
    // the two points would give the opposite direction.
    EXPECT_FLOAT_EQ(m_attacker.m_rotation, AngleToPoint(m_attacker.m_position[0], m_attacker.m_position[2],
                                                        m_target.m_position[0], m_target.m_position[2]));
    ASSERT_EQ(m_target.m_delayedMsgs.size(), 1u);
    // The flag of the packet has to survive in the queued record, because the number is shown only
    // when the hit falls due.
    EXPECT_EQ(m_target.m_delayedMsgs.front().m_blueNumber, 1);

    // Without a target the attack is shown and nothing is queued.
    MsgActor alone;
    Place(alone, 77);
    // No actor is registered under 999999, so the lookup finds none. The attacker must still enter
    // its attack state without touching a target.
    const ACTOR_ACTION_INFO away = Action(0, 1, 30, 0, 999999);
    alone.SendMsg(nullptr, 11, P(&away));
    EXPECT_EQ(alone.m_state, 2);
}

// --- Message 37 ---

SKILL_ACTION_INFO Skill(int32_t skill, int32_t type, int32_t count, int32_t damage, int32_t level, int32_t target)
{
    // The level matters to the expectations as much as the damage: for most single hits it ends up
    // in the total field of the queued record, and it can also shift the kind of hit.
    SKILL_ACTION_INFO info{};
    info.skillId = skill;
    info.damage = damage;
    info.action = type;
    info.targetId = target;
    info.level = level;
    info.count = count;
    info.cellX = info.cellY = -1;
    info.attackMotion = 432;
    info.damageMotion = 288;
    return info;
}

TEST_F(ActorActionsTest, ASkillOfTypeSevenDoesNothingAtAll)
{
    const SKILL_ACTION_INFO info = Skill(5, 7, 1, 30, 3, kTarget);
    m_attacker.SendMsg(nullptr, 37, P(&info));
    // Type 7 has to leave before any side effect, so each trace a skill could leave is checked:
    // the state, the target's queue, the recorded skill uses and the effects.
    EXPECT_EQ(m_attacker.m_state, 0);
    EXPECT_TRUE(m_target.m_delayedMsgs.empty());
    EXPECT_TRUE(m_actions.skillUses.empty());
    EXPECT_TRUE(EffectTypes(m_attacker).empty());
}

TEST_F(ActorActionsTest, APlainSkillHitQueuesOneTintedHitUnlessTheSkillIsExempt)
{
    const SKILL_ACTION_INFO plain = Skill(5, 5, 1, 40, 3, kTarget);
    m_attacker.SendMsg(nullptr, 37, P(&plain));
    ASSERT_EQ(m_actions.skillUses.size(), 1u);
    EXPECT_EQ(m_actions.skillUses[0], (FakeActorActionNeighbours::SkillUse{5, 1, &m_attacker, &m_target}));
    // The 3 in the total field is the skill's level, not a damage sum. The kind and the effect are
    // both -1.
    EXPECT_EQ(QueuedOn(m_target, HitBase(m_attacker)), (std::vector<Queued>{{96, 40, 0, 3, -1, -1}}));
    EXPECT_EQ(m_attacker.m_state, 0);  // no casting pose

    // An exempt skill queues nothing and goes on to its casting pose.
    m_target.m_delayedMsgs.clear();
    m_actions.skillUses.clear();
    // The pair is the begin effect and the state to enter, here effect 30 and state 13. State 13
    // is then what proves that the handler went on to the cast.
    m_actions.begin[11] = {30, 13};
    const SKILL_ACTION_INFO exempt = Skill(11, 5, 1, 40, 3, kTarget);
    m_attacker.SendMsg(nullptr, 37, P(&exempt));
    EXPECT_EQ(m_actions.skillUses.size(), 2u);  // the plain hit's and the cast's
    EXPECT_EQ(m_attacker.m_state, 13);
    // The size is the telling check. The plain hit and the cast's own hit both use message 96, so
    // if the exempt skill had queued its plain hit too, there would be two records that look alike
    // by message.
    ASSERT_EQ(m_target.m_delayedMsgs.size(), 1u);  // the cast's own hit
    EXPECT_EQ(m_target.m_delayedMsgs.front().m_messageId, 96);
}

TEST_F(ActorActionsTest, SkillHitsTakeTheirMessageEffectAndKindFromTheSkill)
{
    struct Row {
        const char* name;
        int32_t skill, type, count, damage, level;
        std::vector<Queued> queued;
    };
    // Base kinds by skill. For skill 171 the level moves the kind up from 186: level 3 gives 186 +
    // 3 - 1 = 188. Skill 54 has 77 here although its row expects -1, which shows that a hit with
    // damage drops the configured kind.
    m_actions.hitKind = {{171, 186}, {54, 77}, {7, 5}};
    // Single hits keep the level in the total field, and type 8 puts the running damage there: 30,
    // 60, 90. Only the first of several hits keeps the skill's kind, yet the effect stays on each
    // of them. Skill 415 is a single hit that carries its damage of 30 there and not its level of
    // 4, as it is delivered by follow-up message 129.
    const std::vector<Row> rows = {
        {"level 3 of a kind-186 skill hits with 188", 171, 6, 1, 30, 3, {{97, 30, 0, 3, 188, 0}}},
        {"level 1 keeps 186", 171, 4, 1, 30, 1, {{39, 30, 0, 1, 186, 0}}},
        {"skill 170 heals as type 10", 170, 4, 1, 30, 2, {{93, 30, 0, 2, -1, 0}}},
        {"skill 7 hits with effect 49", 7, 4, 1, 30, 2, {{39, 30, 0, 2, 5, 49}}},
        {"skill 54 with damage: effect 152, no kind", 54, 4, 1, 30, 2, {{39, 30, 0, 2, -1, 152}}},
        {"skill 77 lands 500 ms later", 77, 4, 1, 30, 2, {{39, 30, 500, 2, -1, 0}}},
        {"skills from 493 have no hit effect", 600, 4, 1, 30, 2, {{39, 30, 0, 2, -1, -1}}},
        {"type 8: further hits 200 ms apart with kind -1",
         7,
         8,
         3,
         90,
         2,
         {{111, 30, 0, 30, 5, 49}, {111, 30, 200, 60, -1, 49}, {111, 30, 400, 90, -1, 49}}},
        {"skill 56's hits are 280 ms apart and its level is the count",
         56,
         8,
         2,
         60,
         9,
         {{111, 30, 0, 30, -1, -1}, {111, 30, 280, 60, -1, -1}}},
        {"follow-up skills deliver as 129 and 132",
         413,
         8,
         2,
         60,
         4,
         {{129, 30, 0, 30, -1, -1}, {132, 30, 200, 60, -1, -1}}},
        {"skill 415 lands 300 ms later", 415, 4, 1, 30, 4, {{129, 30, 300, 30, -1, -1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MsgActor attacker, target;
        Place(attacker);
        Place(target, kTarget);
        m_mode.actors = {{kActorId, &attacker}, {kTarget, &target}};
        const SKILL_ACTION_INFO info = Skill(row.skill, row.type, row.count, row.damage, row.level, kTarget);
        attacker.SendMsg(nullptr, 37, P(&info));
        // The base is taken from the attacker after the cast, so the due column holds only the
        // delay added on top of the motion, such as the 500 ms of skill 77.
        EXPECT_EQ(QueuedOn(target, HitBase(attacker)), row.queued);
    }
}

TEST_F(ActorActionsTest, ABeginEffectAndAHitEffectShowTheSkillOnItsUser)
{
    // Each table feeds a different part of the result: `begin` gives effect 70 and state 13, and
    // `hitEffect` gives 80. The skill has two hits, but 80 is expected once on its user.
    m_actions.begin[30] = {70, 13};
    m_actions.useEffect = {30};
    m_actions.hitEffect[30] = 80;
    const SKILL_ACTION_INFO info = Skill(30, 8, 2, 30, 3, kTarget);
    m_attacker.SendMsg(nullptr, 37, P(&info));
    EXPECT_EQ(EffectTypes(m_attacker), (std::vector<int>{70, 80}));
    EXPECT_EQ(m_attacker.m_state, 13);
    // Level -2 shows no begin effect.
    MsgActor quiet;
    // This actor is not registered with the mode. The message is sent to it directly, and only the
    // target has to be found by id.
    Place(quiet, 42);
    const SKILL_ACTION_INFO silent = Skill(30, 8, 2, 30, -2, kTarget);
    quiet.SendMsg(nullptr, 37, P(&silent));
    EXPECT_EQ(EffectTypes(quiet), std::vector<int>{80});
}

TEST_F(ActorActionsTest, CombosPlayTheirPoseSoundAndEffects)
{
    m_actions.timing[kActorId] = 1234;
    // Skill 272 shows effects on both sides, 262 and 273 on the target and 263 on the user. It
    // must not send message 122, which 2328 below does.
    const SKILL_ACTION_INFO turn = Skill(272, 4, 1, 30, 3, kTarget);
    m_attacker.SendMsg(nullptr, 37, P(&turn));
    EXPECT_EQ(m_attacker.m_motionSeq.action, 96);
    EXPECT_EQ(m_attacker.m_motionSeq.first, 5);
    EXPECT_EQ(m_attacker.m_motionSeq.rangeOn, 1);
    EXPECT_EQ(EffectTypes(m_target), (std::vector<int>{262, 273}));
    EXPECT_EQ(EffectTypes(m_attacker), std::vector<int>{263});
    EXPECT_TRUE(m_mode.Sent(122).empty());

    // 2328 shakes the screen, sounds and shows 886 and 888 once: while the
    // actor carries 888 only the pose plays.
    for (int round = 0; round < 2; ++round) {
        // Nothing is cleared between the rounds, so the counts add up. A count still at 1 in the
        // second round shows that the message, the sound and effect 888 were not repeated.
        SCOPED_TRACE(round);
        const SKILL_ACTION_INFO combo = Skill(2328, 4, 1, 30, 3, kTarget);
        m_attacker.SendMsg(nullptr, 37, P(&combo));
        EXPECT_EQ(m_attacker.m_motionSeq.framesPerStep, 6);
        EXPECT_EQ(m_mode.Sent(122).size(), 1u);
        const std::vector<std::string> waves = Waves();
        EXPECT_EQ(std::count(waves.begin(), waves.end(), "effect\\ZT_FUTRUTOMIGO.wav"), 1);
        // Counted and not compared as a whole list, since the actor still carries 263 from the
        // first combo and also receives 886.
        const std::vector<int> types = EffectTypes(m_attacker);
        EXPECT_EQ(std::count(types.begin(), types.end(), 888), 1);
    }
}

// --- Message 38 ---

TEST_F(ActorActionsTest, GroundSkillsPlaceTheirEffectsAndSounds)
{
    // Each cast aims at cell 12, 11, so the placed effects share one point and differ only in
    // their id and last value.
    auto cast = [&](int32_t skill, int32_t level) {
        const CELL_SKILL_INFO info{skill, 0, 12, 11, level};
        m_attacker.SendMsg(nullptr, 38, P(&info));
    };
    float x = 0, z = 0;
    // The expected point comes from the same cell conversion the fake mode offers the handler,
    // with the mode's ground height as y.
    m_mode.CellToWorld(12, 11, x, z);
    const float y = m_mode.groundHeight;

    cast(484, 1);
    EXPECT_TRUE(m_actions.placed.empty());
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\wizard_earthspike.wav"});
    EXPECT_EQ(m_attacker.m_targetId, 0);

    cast(89, 1);
    // With `reduced` set, skill 723 places 708 under service type 0 but 89 under service type 1.
    // The order of these lines matters, because `reduced` stays on for the casts that follow.
    m_session.serviceType = 0;
    m_actions.reduced = true;
    cast(723, 1);
    m_session.serviceType = 1;
    cast(723, 1);
    cast(478, 7);
    cast(2571, 1);
    using Placed = FakeActorActionNeighbours::Placed;
    // In order of casting: 89, then 723 twice, 478 and 2571. Skill 484 has no entry, as it only
    // makes a sound.
    EXPECT_EQ(m_actions.placed, (std::vector<Placed>{{89, x, y, z, 1099},
                                                     {708, x, y, z, 1099},
                                                     {89, x, y, z, 1099},
                                                     {498, x, y, z, 1508},
                                                     {1062, x, y, z, -1}}));

    // Scripted ground effects replace the table's.
    m_actions.scriptedGround = {21};
    m_actions.placed.clear();
    cast(21, 1);
    EXPECT_TRUE(m_actions.placed.empty());

    // 2447: ten effects 928 on the caster, each aimed near the point.
    m_res.waves.clear();
    // Remembered before the cast to show that the spread comes from the shared random sequence:
    // two draws for each of the ten effects. The check below sees that the seed moved, not how
    // often.
    const uint32_t seed = m_actions.seed;
    cast(2447, 1);
    const std::vector<int> types = EffectTypes(m_attacker);
    EXPECT_EQ(std::count(types.begin(), types.end(), 928), 10);
    EXPECT_NE(m_actions.seed, seed);  // twenty draws of the random sequence
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\qx_kizestinu.wav"});
}

// --- Message 88 ---

TEST_F(ActorActionsTest, FloatingNumbersShowAtMostSixDigits)
{
    struct Row {
        int32_t value;
        int digits;
        int shown;
    };
    // Both ends of the range are covered: 1234567 is cut to 999999, and -5 is raised to 0. Zero
    // still needs one digit, and 100000 is the smallest value that fills all six.
    for (const Row& row : {Row{1234567, 6, 999999}, Row{0, 1, 0}, Row{-5, 1, 0}, Row{42, 2, 42}, Row{100000, 6, 100000}}) {
        SCOPED_TRACE(row.value);
        // Removes the digits of the row before, so that the front of the world is this row's units
        // digit and Numbers() finds a single number.
        m_res.ClearWorld();
        MsgActor actor;
        Place(actor);
        actor.SendMsg(nullptr, 88, row.value, intptr_t(0xFFFFFFFF), 14);
        EXPECT_EQ(Numbers(), (std::vector<std::tuple<int, uint32_t, int>>{{row.shown, 0xFFFFFFFFu, 14}}));
        EXPECT_EQ(actor.m_attached.size(), size_t(row.digits));
        // Units first, each 8 to the left of the one before.
        const auto* units = dynamic_cast<const CMsgEffect*>(m_res.world.front());
        ASSERT_NE(units, nullptr);
        // Half the width of the number puts it centred on the actor. Six digits start at 5 * 4 =
        // 20 and go 20, 12, 4, -4, -12, -20; two digits stand at 4 and -4, and a single one at 0.
        EXPECT_EQ(units->m_value, (row.digits - 1) * 4);
    }
}

TEST_F(ActorActionsTest, ATotalReplacesTheActorsEarlierTotal)
{
    MsgActor actor;
    Place(actor);
    // Kind 22 is the running total, of which the actor shows one at a time. The 7 of kind 21 in
    // between must survive when the second total arrives.
    actor.SendMsg(nullptr, 88, 30, intptr_t(0xFFFFFF00), 22);
    actor.SendMsg(nullptr, 88, 7, intptr_t(0xFFFFFFFF), 21);
    actor.SendMsg(nullptr, 88, 60, intptr_t(0xFFFFFF00), 22);
    EXPECT_EQ(Numbers(), (std::vector<std::tuple<int, uint32_t, int>>{{7, 0xFFFFFFFFu, 21}, {60, 0xFFFFFF00u, 22}}));
    // Two digits of 60 and one of 7. The two digits of 30 were detached when the new total came,
    // although they are still in the world until it steps.
    EXPECT_EQ(actor.m_attached.size(), 3u);
    // Digits are made units first, so the last object in the world is the 6 of 60.
    const auto* total = dynamic_cast<const CMsgEffect*>(m_res.world.back());
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->m_scale, 0.5f);
    // The world deletes the earlier total at its next step, without a word to the actor.
    m_res.StepWorld();
    // The world falls from five digits to three, while the actor's list does not change a second
    // time.
    EXPECT_EQ(m_res.world.size(), 3u);
    EXPECT_EQ(actor.m_attached.size(), 3u);
}

// --- Position helpers and tables ---

TEST(ActorPositions, CellsDirectionsAndCoordinates)
{
    uint8_t packed[3];
    // Ten bits of x, ten of y and four of direction fill the three bytes exactly, so the largest
    // values must set every bit. A wrong shift would leave a gap.
    PackCellDir(1023, 1023, 15, packed);
    EXPECT_EQ(std::vector<int>(packed, packed + 3), (std::vector<int>{0xFF, 0xFF, 0xFF}));
    PackCellDir(150, 37, 0, packed);
    // For cell 150, 37 this is 0x25, 0x82, 0x50: the top eight bits of x, then its low two bits
    // with the top six of y, then the low four of y above direction 0.
    EXPECT_EQ(std::vector<int>(packed, packed + 3), (std::vector<int>{150 >> 2, ((150 << 6) | (37 >> 4)) & 0xFF, (37 << 4) & 0xFF}));

    struct Angle {
        float angle;
        int direction;
    };
    // Directions are steps of 45 degrees counted from -180: 0 lies four steps on, 90.9 just over
    // six, and 180 makes eight, which wraps to 0. Below -180 there is no wrap: -20 / 45 still
    // gives 0, but -46 / 45 gives -1, so callers must expect a negative result.
    for (const Angle& a : {Angle{0, 4}, Angle{-180, 0}, Angle{180, 0}, Angle{90.9f, 6}, Angle{-200, 0}, Angle{-226, -1}})
        EXPECT_EQ(AngleToDirection(a.angle), a.direction) << a.angle;

    struct Split {
        float value;
        int32_t cell, sub;
    };
    // The fractions fit a shift by half a cell and sixteenths: 10.25 + 0.5 = 10.75 gives cell 10
    // and 0.75 * 16 = 12, while 10.5 + 0.5 = 11 starts cell 11 at 0. Zero and negative values give
    // 0 and 0, and a value too large for the cell stops at INT32_MAX.
    for (const Split& s : {Split{0, 0, 0}, Split{-3, 0, 0}, Split{10.25f, 10, 12}, Split{10.5f, 11, 0}, Split{1e20f, INT32_MAX, 0}}) {
        // Neither -1 is an expected answer, so an output left unwritten fails the checks.
        int32_t cell = -1, sub = -1;
        SplitCoord(s.value, cell, sub);
        EXPECT_EQ(cell, s.cell) << s.value;
        if (s.value < 1e9f) EXPECT_EQ(sub, s.sub) << s.value;
    }
}

TEST(ActorActionTables, EveryRowNamesItsSkillsOnceAndTheAltJobsMapToBaseJobs)
{
    // Cell skills go in negated, so the same id may stand once in each table. Zeros are empty
    // places of a row and are left out, since they would count as duplicates.
    std::vector<int> skills;
    for (const auto& row : actor_actions::ComboRows())
        for (int s : row.skills) if (s) skills.push_back(s);
    for (const auto& row : actor_actions::CellRows())
        for (int s : row.skills) if (s) skills.push_back(-s);
    std::vector<int> sorted = skills;
    std::sort(sorted.begin(), sorted.end());
    // Sorting brings equal ids together, so the absence of an equal neighbour proves that each id
    // occurs once.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());

    // Base job 0 is a real answer, which is why a job without a base is reported as -1 and callers
    // must not test for zero.
    EXPECT_EQ(actor_actions::AltJobBase(4124), 0);
    EXPECT_EQ(actor_actions::AltJobBase(4216), 4215);
    EXPECT_EQ(actor_actions::AltJobBase(4211), -1);
    EXPECT_EQ(actor_actions::AltJobBase(12), -1);
}

} // namespace

// While a replay plays the motions are drawn at the speed's delay factor,
// but a hit falls due by the recording's clock, after the time live play
// gives it: the same moment of the recording at every speed (an attack of a
// slow-hitting monster, and a skill with a delay of its own, each of three
// hits). It is shown once the recording's clock reaches it, however far the
// millisecond clock has run, and waits while the clock stands (a pause).
TEST_F(ActorActionsTest, InAReplayHitsFallDueAtTheSameMomentOfTheRecordingAtEverySpeed)
{
    static constexpr const char* kSixMotions = "six motions.act";
    static constexpr uint32_t kRecorded = 7000;  // the recording's time of the packet handled
    m_res.AddAct(kSixMotions, MakeActData(104, 6));
    // The file name is set after Place and before the message, because the attack reads its
    // motions when it enters its state. The map is refilled each time, as the actors are locals of
    // the caller.
    const auto attack = [this](MsgActor& attacker, MsgActor& target, int message, const void* record) {
        Place(attacker, kActorId, 1016);
        attacker.SetActName(kSixMotions);  // its attack lands at the fifth motion
        Place(target, kTarget);
        target.m_position[0] += 20;
        m_mode.actors = {{kActorId, &attacker}, {kTarget, &target}};
        attacker.SendMsg(nullptr, message, P(record));
    };
    // Due times relative to `from`, which is the clock in use: m_res.now in live play and the
    // recorded time in a replay. Unlike HitBase this leaves the attack motion in, since the
    // motion's share is what a speed factor could wrongly change.
    const auto dues = [this, &attack](bool replaying, float factor, int message, const void* record, uint32_t from) {
        m_res.replaying = replaying;
        m_res.replayFactor = factor;
        m_res.recordTime = kRecorded;
        MsgActor attacker, target;
        attack(attacker, target, message, record);
        std::vector<int> out;
        for (const DELAYED_ACTOR_MSG& m : target.m_delayedMsgs) out.push_back(int(m.m_dueTime - from));
        return out;
    };
    const ACTOR_ACTION_INFO hit = Action(8, 3, 90, 0, kTarget);
    const SKILL_ACTION_INFO skill = Skill(77, 8, 3, 90, 1, kTarget);
    const struct {
        const char* what;
        int message;
        const void* record;
    } uses[] = {{"an attack", 11, &hit}, {"a skill", 37, &skill}};
    const struct {
        const char* what;
        float factor;
    } speeds[] = {{"speed 1", 1}, {"speed 4", 0.6f}, {"half speed", 1.2f}, {"speed 16", 0.2f}};
    for (const auto& use : uses) {
        SCOPED_TRACE(use.what);
        const std::vector<int> live = dues(false, 1, use.message, use.record, m_res.now);
        ASSERT_EQ(live.size(), 3u);
        // 192 ms is the slow monster's extra delay in the table above. At least 100 ms more must
        // come from the motion; with a motion of no length, the comparisons below would pass even
        // if the factor were applied to it.
        ASSERT_GT(live[0], 192 + 100) << "the attack motion takes a while before it lands";
        for (const auto& speed : speeds) {
            SCOPED_TRACE(speed.what);
            // Scaling the motion by 0.6 or 1.2 would move the hits earlier or later than in live
            // play, so equal lists mean that the factor does not reach the due times.
            EXPECT_EQ(dues(true, speed.factor, use.message, use.record, kRecorded), live);
        }
    }

    // Shown by the recording's clock, not the millisecond clock.
    m_res.replaying = true;
    m_res.replayFactor = 0.6f;
    m_res.recordTime = kRecorded;
    MsgActor attacker, target;
    attack(attacker, target, 11, &hit);
    ASSERT_EQ(target.m_delayedMsgs.size(), 3u);
    const uint32_t first = target.m_delayedMsgs.front().m_dueTime;
    m_res.now += 100000;  // paused: the recording's clock stands
    target.ProcessDelayedMsgs();
    EXPECT_EQ(target.m_delayedMsgs.size(), 3u);
    // A record is due when the clock equals its time, so exactly one goes and the later two stay.
    m_res.recordTime = first;
    target.ProcessDelayedMsgs();
    EXPECT_EQ(target.m_delayedMsgs.size(), 2u);
    // The last of the three hits falls due no later than 400 ms after the first, so this one step
    // empties the queue.
    m_res.recordTime = first + 400;
    target.ProcessDelayedMsgs();
    EXPECT_TRUE(target.m_delayedMsgs.empty());
    m_res.replaying = false;
}
