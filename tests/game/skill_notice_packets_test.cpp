// Skill hits (0x0114, 0x0115, 0x01DE) and the small actor notices: the
// record each source receives, a monster's scripted action or the shout,
// the built-in hit effects and sounds of the 32-bit hit, recoveries, rising
// numbers, spirit spheres, the frozen pair, the raw record, the HP gauge and
// the result windows, over recording actors, effects and sound.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "actors/actor_skill_records.h"
#include "actors/launched_effect.h"
#include "actors/player.h"
#include "fake_move_services.h"
#include "fake_player_neighbours.h"
#include "game/packets/skill_hit_packets.h"
#include "game/packets/skill_notice_packets.h"
#include "game_actor_fixture.h"
#include "local_world_zone.h"
#include "packet_group_fixture.h"
#include "packets/skill_notice_packets.h"
#include "pc_fixture.h"
#include "quiet_effect.h"
#include "render/text/language_values.h"
#include "shell/math/math3d.h"
#include "talk_table_writer.h"
#include "testserver/script_rules.h"
#include "world/world.h"

using namespace gametest;

namespace {

constexpr uint32_t kUser = 7, kSource = 900, kTarget = 901, kMissing = 999;
constexpr int kSkillHitMsg = 37, kRisingNumber = 88, kRemove = 109, kShout = 86;
constexpr intptr_t kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Classic effects made, as (owner, id), and the counts their aim message
// carried.
struct EffectLog {
    std::vector<std::pair<uint32_t, int>> launched;
    std::vector<float> aimed;
};

class LoggingEffects final : public IActorEffects {
public:
    explicit LoggingEffects(EffectLog& log) : m_log(log) {}
    CLaunchedEffect* NewEffect(CGameObject* owner, int id, const C3dVector&) override {
        const auto* object = dynamic_cast<const CRenderObject*>(owner);
        m_log.launched.push_back({object ? object->m_id : 0, id});
        return new QuietEffect(id, &m_log.aimed);
    }
    int EffectLifetime(int) override { return 10; }
    bool HasEffectType(int) override { return false; }
    bool SpawnEffect(int, int, float, float, float, int, int) override { return false; }
    void SpawnMaxLevelAura(CGameActor*, bool, bool) override {}
    bool SpawnOrbs(int, int, float, float, float, int) override { return false; }
    void RemoveEffect(int, int) override {}
    bool SpawnSmokeColumn(float, float, float) override { return false; }
    void RenderEffects() override {}

private:
    EffectLog& m_log;
};

// Keeps its states, actions, messages, the skill records and texts it got.
class NoticeActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
    void SetState(int state, int) override { states.push_back(state); }
    void SetAction(int action, int motionKind, int playMode) override {
        actions.push_back({action, motionKind, playMode});
    }
    int SendMsg(CGameObject* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                intptr_t d = 0) override {
        messages.push_back({message, a, b, c});
        if (message == kSkillHitMsg) records.push_back(*reinterpret_cast<const SKILL_ACTION_INFO*>(a));
        if (message == 7) texts.push_back(reinterpret_cast<const char*>(a));
        return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
    }
    int Count(int message) const {
        return int(std::count_if(messages.begin(), messages.end(), [&](const auto& m) { return m[0] == message; }));
    }
    std::vector<int> states;
    std::vector<std::array<int, 3>> actions;
    std::vector<std::array<intptr_t, 4>> messages;
    std::vector<SKILL_ACTION_INFO> records;
    std::vector<std::string> texts;
};

// The skill notice group and the group of the hits with 32-bit damage over
// the packet fakes; the actors' game mode, effects and sounds record.
class SkillNoticeTest : public PacketGroupTest<game::SkillNoticePackets> {
protected:
    SkillNoticeTest() {
        game::SkillHitPackets(context).Register(pump);
        g_session.m_aid = int32_t(kUser);
        g_session.m_isEffectOn = 1;
        g_session.m_hp = 50, g_session.m_maxHp = 100, g_session.m_sp = 20, g_session.m_maxSp = 40;
        shell::Install<IActorGameMode>(&m_actorMode);
        shell::Install<IActorEffects>(&m_effects);
        mode.world->CreatePlayer();
        source = AddActor(kSource);
        target = AddActor(kTarget);
        m_log = EffectLog{};
    }
    ~SkillNoticeTest() override {
        g_session.m_monsterSkillInfoXml.Clear();
        mode.world.reset();  // its actors go while their neighbours stand
        actorNeighbours.ClearWorld();
        shell::Install<IActorEffects>(nullptr);
    }
    NoticeActor* AddActor(uint32_t id) {
        auto* actor = new NoticeActor;
        actor->m_id = id;
        actor->SetJob(0);
        mode.world->AddActor(actor);
        return actor;
    }
    CPlayer& Player() { return *mode.world->m_player; }
    static int Held(const CAbleToMakeEffect& actor, int effectId) {
        return int(std::count_if(actor.m_effects.begin(), actor.m_effects.end(),
                                 [effectId](const CLaunchedEffect* e) { return e && e->GetType() == effectId; }));
    }
    void Send(const std::vector<uint8_t>& packet) { Receive(packet); }
    std::vector<int> ModeMsgIds() {
        std::vector<int> ids;
        for (const auto& [id, a] : mode.posted) ids.push_back(id);
        return ids;
    }
    // The monster job 1002 plays action `action` for `skillId`.
    void ScriptMonster(int skillId, int action) {
        tables::MonsterSkillRow row;
        row.monster = g_session.GetJobName(1002);
        for (char& c : row.monster) c = char(std::tolower(static_cast<unsigned char>(c)));
        row.skillId = skillId;
        row.action = action;
        const std::string xml = tables::WriteMonsterSkillInfo({row}, g_serviceType == 0);
        ASSERT_TRUE(g_session.m_monsterSkillInfoXml.Parse(xml.data(), xml.data() + xml.size()));
    }

    RecordingActorGameMode m_actorMode{1024, 1024};
    FakePcNeighbours m_pc{actorNeighbours};
    FakePlayerNeighbours m_playerNeighbours;
    FakeMoveServices sound;
    EffectLog m_log;
    LoggingEffects m_effects{m_log};
    NoticeActor* source = nullptr;
    NoticeActor* target = nullptr;
};

using Launches = std::vector<std::pair<uint32_t, int>>;

packets::SkillHitArgs Hit(uint16_t skill, uint32_t from = kSource, uint32_t to = kTarget, int16_t level = 3) {
    packets::SkillHitArgs hit;
    hit.skillId = skill, hit.sourceId = from, hit.targetId = to, hit.level = level;
    hit.tick = 1234, hit.sourceDelay = 400, hit.targetDelay = 300, hit.damage = 77, hit.count = 2, hit.action = 8;
    hit.x = 12, hit.y = 34;
    return hit;
}

bool SameRecord(const SKILL_ACTION_INFO& a, const SKILL_ACTION_INFO& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// Each layout fills the record the source receives: 0x0114 and 0x01DE have
// no cell, 0x0115 has one; 0x01DE carries a damage beyond 16 bits.
TEST_F(SkillNoticeTest, EachHitLayoutFillsTheSourcesRecord) {
    packets::SkillHitArgs wide = Hit(28);
    wide.damage = 100000;
    const struct {
        packets::Bytes packet;
        SKILL_ACTION_INFO record;
    } cases[] = {
        {packets::SkillHit(Hit(28)), {28, 77, 8, int32_t(kTarget), 1234, 3, 2, -1, -1, 400, 300}},
        {packets::SkillHitAt(Hit(28)), {28, 77, 8, int32_t(kTarget), 1234, 3, 2, 12, 34, 400, 300}},
        {packets::SkillHitWide(wide), {28, 100000, 8, int32_t(kTarget), 1234, 3, 2, -1, -1, 400, 300}},
    };
    for (const auto& c : cases) {
        source->records.clear();
        Send(c.packet);
        ASSERT_EQ(source->records.size(), 1u);
        EXPECT_TRUE(SameRecord(source->records[0], c.record)) << c.packet[0];
    }
    // The user's own id names the user's character; an unknown source
    // still shouts, for no one.
    mode.posted.clear();
    Send(packets::SkillHit(Hit(28, kMissing)));
    Send(packets::SkillHitWide(Hit(28, kMissing)));
    EXPECT_EQ(ModeMsgIds(), (std::vector<int>{kShout, kShout}));
}

// A monster plays its scripted action and shouts nothing; one without an
// entry neither acts nor shouts; anyone else shouts the skill's name.
TEST_F(SkillNoticeTest, AMonsterActsAndOthersShout) {
    source->SetJob(1002);
    ScriptMonster(7, 3);
    for (const auto& packet : {packets::SkillHit(Hit(7)), packets::SkillHitWide(Hit(7))}) Send(packet);
    EXPECT_EQ(source->actions, (std::vector<std::array<int, 3>>{{16, 1, 1}, {16, 1, 1}}));
    EXPECT_TRUE(ModeMsgIds().empty());

    source->actions.clear();
    Send(packets::SkillHit(Hit(8)));
    Send(packets::SkillHitWide(Hit(8)));
    EXPECT_TRUE(source->actions.empty());
    EXPECT_TRUE(ModeMsgIds().empty());

    source->SetJob(0);
    Send(packets::SkillHitAt(Hit(8)));
    Send(packets::SkillHitWide(Hit(8)));
    EXPECT_EQ(ModeMsgIds(), (std::vector<int>{kShout, kShout}));
    // The shout over the source: its skill, the source and the level.
    const std::array<intptr_t, 5> shout{kShout, 8, reinterpret_cast<intptr_t>(static_cast<CGameObject*>(source)), 3, 0};
    EXPECT_EQ(mode.postedArgs, (std::vector<std::array<intptr_t, 5>>{shout, shout}));
}

// The built-in hit effects and sounds of the 32-bit hit.
TEST_F(SkillNoticeTest, TheWideHitsOwnEffects) {
    const std::string fire = "effect\\폭염룡.wav";
    const struct {
        packets::SkillHitArgs hit;
        Launches launched;
        std::vector<std::string> waves;
        std::vector<int> sourceStates;
    } cases[] = {
        {Hit(141, kSource, kTarget, 5), {}, {}, {}},
        {Hit(141, kSource, kTarget, -1), {{kTarget, 129}}, {}, {}},
        {Hit(662, kTarget, kTarget), {}, {}, {}},  // on itself
        {Hit(662), {{kTarget, 372}}, {}, {}},
        {Hit(2003), {{kTarget, 183}}, {}, {2}},
        {Hit(2259), {{kTarget, 583}, {kTarget, 49}}, {fire}, {}},
        {Hit(2454), {{kSource, 886}, {kTarget, 886}, {kTarget, 894}, {kTarget, 930}}, {}, {}},
        {Hit(2259, kSource, kMissing), {}, {}, {}},                   // no target: no pair row
        {Hit(708), {{kTarget, 92}}, {}, {7}},
        {Hit(2254, kSource, kMissing), {}, {"effect\\ef_rimelancer.wav"}, {}},  // the source alone
        {Hit(2203), {{kSource, 726}}, {}, {7}},
        {Hit(2238, kMissing), {{kTarget, 146}}, {"effect\\hunter_shockwavetrap.wav"}, {}},
        {Hit(2238, kMissing, kMissing), {}, {"effect\\hunter_shockwavetrap.wav"}, {}},
        {Hit(2242), {}, {}, {}},
    };
    for (const auto& c : cases) {
        // A fresh pair for each case: no effect is left from the one before.
        mode.world->RemoveActor(kSource);
        mode.world->RemoveActor(kTarget);
        source = AddActor(kSource), target = AddActor(kTarget);
        m_log = EffectLog{};
        sound.waves.clear();
        Send(packets::SkillHitWide(c.hit));
        EXPECT_EQ(m_log.launched, c.launched) << c.hit.skillId;
        EXPECT_EQ(sound.waves, c.waves) << c.hit.skillId;
        EXPECT_EQ(source->states, c.sourceStates) << c.hit.skillId;
    }
    // 2203 on a source already showing 726 changes neither.
    Send(packets::SkillHitWide(Hit(2203)));
    m_log = EffectLog{};
    source->states.clear();
    Send(packets::SkillHitWide(Hit(2203)));
    EXPECT_TRUE(m_log.launched.empty());
    EXPECT_TRUE(source->states.empty());
}

// Skill 2242 on the user does nothing at all, not even the record; on
// another object it is handled as any hit.
TEST_F(SkillNoticeTest, Skill2242OnTheUserDoesNothing) {
    Send(packets::SkillHitWide(Hit(2242, kSource, kUser)));
    EXPECT_TRUE(source->records.empty());
    EXPECT_TRUE(ModeMsgIds().empty());
    Send(packets::SkillHitWide(Hit(2242, kSource, kTarget)));
    EXPECT_EQ(source->records.size(), 1u);
}

// A recovery adds to HP or SP, and the user's character shows the amount
// and the effect even when it is 0; other kinds do nothing.
TEST_F(SkillNoticeTest, Recoveries) {
    const struct {
        int16_t kind, amount;
        int32_t hp, sp;
        Launches launched;
        intptr_t colour;  // 0: no number
    } cases[] = {
        {5, 0, 50, 20, {{Player().m_id, 331}}, kGreen},
        {5, 30, 80, 20, {{Player().m_id, 331}}, kGreen},
        {7, -5, 80, 15, {{Player().m_id, 332}}, kBlue},
        {6, 9, 80, 15, {}, 0},
    };
    for (const auto& c : cases) {
        m_log = EffectLog{};
        Send(packets::Recovery(c.kind, c.amount));
        EXPECT_EQ(std::pair(g_session.m_hp, g_session.m_sp), std::pair(c.hp, c.sp)) << c.kind << " " << c.amount;
        EXPECT_EQ(m_log.launched, c.launched) << c.kind << " " << c.amount;
    }
}

// A number in the colour of its effect id, then the effect; only 331 and
// 332 on the user add to HP or SP.
TEST_F(SkillNoticeTest, EffectsWithANumber) {
    const struct {
        uint32_t actor, effect;
        int32_t number;
        intptr_t colour;  // 0: no number shown
        int32_t hp;
    } cases[] = {
        {kUser, 657, 40, kGreen, 50}, {kUser, 331, 40, kGreen, 90}, {kTarget, 331, 40, kGreen, 90},
        {kTarget, 664, 3, 0xFFFF55B1, 90}, {kTarget, 500, 3, 0, 90},
    };
    for (const auto& c : cases) {
        auto& actor = c.actor == kUser ? static_cast<CAbleToMakeEffect&>(Player()) : *target;
        m_log = EffectLog{};
        target->messages.clear();
        Send(packets::ActorEffectNumber(c.actor, c.effect, c.number));
        EXPECT_EQ(m_log.launched, (Launches{{actor.m_id, int(c.effect)}})) << c.effect;
        EXPECT_EQ(g_session.m_hp, c.hp) << c.effect;
        if (c.actor == kTarget) {
            const bool shown = std::any_of(target->messages.begin(), target->messages.end(), [&](const auto& m) {
                return m[0] == kRisingNumber && m[1] == c.number && m[2] == c.colour && m[3] == 114;
            });
            EXPECT_EQ(shown, c.colour != 0) << c.effect;
        }
    }
    m_log = EffectLog{};
    Send(packets::ActorEffectNumber(kMissing, 657, 1));
    EXPECT_TRUE(m_log.launched.empty());
}

// Kinds 0..9 name their effects, 4 and the others none; the user's own id
// is not looked for.
TEST_F(SkillNoticeTest, EffectsByKind) {
    for (uint32_t kind : {0u, 1u, 4u, 9u, 10u, 0xFFFFFFFFu}) Send(packets::ActorEffectKind(kTarget, kind));
    Send(packets::ActorEffectKind(kUser, 0));
    EXPECT_EQ(m_log.launched, (Launches{{kTarget, 371}, {kTarget, 158}, {kTarget, 582}}));
}

// 0x01E1 adds nothing to spheres already shown; 0x01D0 always replaces
// them; hidden actors lose them; the effects switch stops all three.
TEST_F(SkillNoticeTest, SpiritSpheres) {
    Send(packets::SpiritSpheres(0x01E1, kTarget, 3));
    EXPECT_EQ(m_log.launched, (Launches{{kTarget, 228}}));
    EXPECT_EQ(m_log.aimed, (std::vector<float>{3}));
    Send(packets::SpiritSpheres(0x01E1, kTarget, 5));
    EXPECT_EQ(m_log.launched.size(), 1u);

    Send(packets::SpiritSpheres(0x01D0, kTarget, 5));
    EXPECT_EQ(m_log.launched, (Launches{{kTarget, 228}, {kTarget, 228}}));
    EXPECT_EQ(m_log.aimed, (std::vector<float>{3, 5}));
    EXPECT_EQ(Held(*target, 228), 1);  // the old spheres went

    // A job of its own sphere effect.
    source->SetJob(24);
    Send(packets::SpiritSpheres(0x01D0, kSource, 1));
    EXPECT_EQ(m_log.launched.back(), (std::pair<uint32_t, int>{kSource, 629}));

    // 0x0440 keeps spheres shown under its keep flag, else replaces them.
    m_log = EffectLog{};
    Send(packets::SpiritSpheres(0x0440, kTarget, 2, 1));
    EXPECT_EQ(m_log.launched, (Launches{{kTarget, 228}}));  // removed first, so shown again
    Send(packets::SpiritSpheres(0x0440, kTarget, 2, 0));
    EXPECT_EQ(m_log.launched.size(), 2u);

    target->m_effectState = 0x4;
    m_log = EffectLog{};
    const int removals = target->Count(kRemove);
    for (uint16_t id : {0x01D0, 0x01E1, 0x0440}) Send(packets::SpiritSpheres(id, kTarget, 2));
    EXPECT_TRUE(m_log.launched.empty());
    EXPECT_EQ(target->Count(kRemove) - removals, 5);

    target->m_effectState = 0;
    g_session.m_isEffectOn = 0;
    for (uint16_t id : {0x01D0, 0x01E1, 0x0440}) Send(packets::SpiritSpheres(id, kTarget, 2));
    Send(packets::ActorEffect347(kTarget));
    EXPECT_TRUE(m_log.launched.empty());
    g_session.m_isEffectOn = 1;
    Send(packets::ActorEffect347(kTarget));
    EXPECT_EQ(m_log.launched, (Launches{{kTarget, 347}}));
}

// Both actors freeze grey; either thaws alone.
TEST_F(SkillNoticeTest, ThePairFreezesAndThaws) {
    Send(packets::ActorPairFreeze(kSource, kMissing, 1));
    EXPECT_EQ(source->m_colorLocked, 0);
    Send(packets::ActorPairFreeze(kSource, kTarget, 1));
    EXPECT_EQ(std::tuple(source->m_colorLocked, target->m_colorLocked, target->m_freezeMotion),
              std::tuple(uint8_t(1), uint8_t(1), uint8_t(1)));
    EXPECT_EQ(target->m_color, 0xFF404040u);
    Send(packets::ActorPairFreeze(kMissing, kTarget, 0));
    EXPECT_EQ(std::tuple(source->m_colorLocked, target->m_colorLocked, target->m_freezeMotion),
              std::tuple(uint8_t(1), uint8_t(0), uint8_t(0)));
    EXPECT_EQ(target->m_color, 0xFFFFFFFFu);
}

// The record holds 256 bytes: a longer one is cut there and read as a text
// that ends.
TEST_F(SkillNoticeTest, TheRawRecordIsCutAt256Bytes) {
    Send(packets::ActorRawRecord(kTarget, packets::Bytes(300 - 8, 'r')));
    Send(packets::ActorRawRecord(kTarget, packets::Bytes{'h', 'i'}));
    Send(packets::ActorRawRecord(kTarget, {}));
    EXPECT_EQ(target->texts, (std::vector<std::string>{std::string(256, 'r'), "hi"}));
}

// Position, orbs, the HP gauge (world actors only) and the result windows.
TEST_F(SkillNoticeTest, PositionOrbsGaugeAndResults) {
    Send(packets::ActorPosNotice(kTarget, 11, -2));
    EXPECT_EQ(target->messages.back(), (std::array<intptr_t, 4>{144, 11, -2, 0}));
    Send(packets::EnergyOrbs(kTarget, 2, 3));
    EXPECT_EQ(std::pair(target->m_orbKind, target->m_orbCount), std::pair(2, 3));
    Send(packets::ActorHpGauge(kTarget, 40, 90));
    EXPECT_EQ(target->messages.back(), (std::array<intptr_t, 4>{145, 40, 90, 0}));

    windows.open = {91};
    windows.windowMsgArgs.clear();
    Send(packets::WindowResult(0x01A0, 1));
    Send(packets::WindowResult(0x01A0, 0));
    Send(packets::WindowResult(0x08B6, 1));  // window 196 is not open
    EXPECT_EQ(windows.windowMsgArgs, (std::vector<std::array<intptr_t, 6>>{{91, 80, 1, 7, 0, 0}, {91, 80, 1, 3, 0, 0}}));
}

// In the local world the monster's skill hits the user a moment after each
// use, and the user's recovery rises over the user's character.
TEST_F(SkillNoticeTest, TheLocalWorldsHitsAndRecoveriesReachTheActors) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    g_session.m_aid = 2000001;
    NoticeActor* monster = AddActor(110001);
    monster->SetJob(1002);
    testserver::ScriptClock clock(script->rules.timed);
    clock.Start(0);
    for (uint32_t now = 0; now <= 10000; now += 100)
        for (const std::vector<uint8_t>& packet : clock.Due(now))
            if (const uint16_t id = uint16_t(packet[0] | packet[1] << 8); id == 0x01DE || id == 0x013D) Send(packet);
    ASSERT_EQ(monster->records.size(), 1u);
    EXPECT_EQ(std::tuple(monster->records[0].skillId, monster->records[0].damage, monster->records[0].targetId),
              std::tuple(16, 9, 2000001));
    EXPECT_EQ(m_log.launched, (Launches{{Player().m_id, 331}}));  // the recovery's effect
}
