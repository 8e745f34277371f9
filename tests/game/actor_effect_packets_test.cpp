// Effects on one actor: an effect by id (0x01F3) with the smoke column of
// effect 1021 and the homunculus's level step of effect 568, and the
// effect-flag update (0x028A). Classic launches are recorded; the smoke
// column is the real emitter in the real effect manager.
#include <cstdlib>

#include "../effects/effect_probe.h"
#include "actors/launched_effect.h"
#include "actors/player.h"
#include "effects/actor_effects.h"
#include "effects/classes/emitter_effect.h"
#include "fake_move_services.h"
#include "fake_player_neighbours.h"
#include "game/packets/actor_effect_packets.h"
#include "game_actor_fixture.h"
#include "packet_group_fixture.h"
#include "packets/actor_effect_packets.h"
#include "pc_fixture.h"
#include "quiet_effect.h"
#include "shell/math/math3d.h"
#include "world/world.h"

using namespace gametest;

namespace {

// The test world's account id is 0: the user's character answers to it.
constexpr uint32_t kUser = 0, kMonster = 900, kHomun = 902, kMissing = 999;
constexpr int kMsgAura = 125, kMsgRemoveEffect = 109;

// Classic effects are recorded as (owner, id); the effect manager's go to
// the real manager.
class HalfRealEffects final : public IActorEffects {
public:
    CLaunchedEffect* NewEffect(CGameObject* owner, int id, const C3dVector&) override {
        const auto* object = dynamic_cast<const CRenderObject*>(owner);
        launched.push_back({object ? object->m_id : 0, id});
        return new QuietEffect(id);
    }
    int EffectLifetime(int) override { return 10; }
    bool HasEffectType(int id) override { return real.HasEffectType(id); }
    bool SpawnEffect(int owner, int id, float x, float y, float z, int target, int value) override {
        return real.SpawnEffect(owner, id, x, y, z, target, value);
    }
    void SpawnMaxLevelAura(CGameActor* actor, bool show, bool keepOld) override {
        real.SpawnMaxLevelAura(actor, show, keepOld);
    }
    bool SpawnOrbs(int owner, int id, float x, float y, float z, int count) override {
        return real.SpawnOrbs(owner, id, x, y, z, count);
    }
    void RemoveEffect(int owner, int id) override { real.RemoveEffect(owner, id); }
    bool SpawnSmokeColumn(float x, float y, float z) override { return real.SpawnSmokeColumn(x, y, z); }
    void RenderEffects() override {}

    EffectMgrActorEffects real;
    std::vector<std::pair<uint32_t, int>> launched;
};

class LevelActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
    int SendMsg(CGameObject* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                intptr_t d = 0) override {
        messages.push_back(message);
        return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
    }
    int Count(int message) const { return int(std::count(messages.begin(), messages.end(), message)); }
    std::vector<int> messages;
};

// The effect group alone over the packet fakes, on a world that holds the
// user's character, a monster and a homunculus.
class ActorEffectPacketsTest : public PacketGroupTest<game::ActorEffectPackets> {
protected:
    ActorEffectPacketsTest() {
        g_session.m_aid = int32_t(kUser);
        g_session.m_isEffectOn = 1;
        shell::Install<IActorGameMode>(&m_actorMode);
        shell::Install<IActorEffects>(&m_effects);
        mode.world->CreatePlayer();
        Player().m_position[0] = 10;
        Player().m_position[2] = 20;
        monster = AddActor(kMonster, 1002, 98, 5, 0, 60);
        homun = AddActor(kHomun, 6001, 98, 6, 0, 61);
        BuildTrigTables();
        std::srand(3);
        m_probes.scene.viewCenter = C3dVector{5, 0, 60};
        m_effects.launched.clear();  // what making the user's character launched
    }
    ~ActorEffectPacketsTest() override {
        mode.world.reset();  // its actors go while their neighbours stand
        m_res.ClearWorld();
        shell::Install<IActorEffects>(nullptr);
    }
    LevelActor* AddActor(uint32_t id, int job, int level, float x, float y, float z) {
        auto* actor = new LevelActor;
        actor->m_id = id;
        actor->SetJob(job);
        actor->m_level = int16_t(level);
        actor->m_position[0] = x, actor->m_position[1] = y, actor->m_position[2] = z;
        mode.world->AddActor(actor);
        return actor;
    }
    CPlayer& Player() { return *mode.world->m_player; }
    void Send(const std::vector<uint8_t>& packet) { Receive(packet); }
    // The live emitters of no owner.
    std::vector<CEmitterEffect*> Emitters() {
        std::vector<CEmitterEffect*> out;
        for (CEffect* effect : EffectProbeScope::Manager().m_ownerEffects[0])
            if (auto* emitter = dynamic_cast<CEmitterEffect*>(effect)) out.push_back(emitter);
        return out;
    }

    EffectProbeScope m_probes{false};
    FakeActorNeighbours m_res;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_actorMode{1024, 1024};
    FakePcNeighbours m_pc{m_res};
    FakePlayerNeighbours m_playerNeighbours;
    FakeMoveServices sound;
    HalfRealEffects m_effects;
    LevelActor* monster = nullptr;
    LevelActor* homun = nullptr;
};

// What each effect id does on whom.
TEST_F(ActorEffectPacketsTest, EffectsById) {
    struct Case {
        uint32_t actor;
        int32_t effect;
        std::vector<std::pair<uint32_t, int>> launched;
        size_t smokeColumns;
    };
    const uint32_t self = Player().m_id;
    const Case cases[] = {
        {kMonster, 1021, {{kMonster, 1021}}, 1},  // the smoke column and the classic effect
        {kMonster, 44, {}, 0},                    // the manager's own: no classic launch
        {kUser, 1021, {{self, 1021}}, 1},         // the user's id: the user's character
        {kMonster, 60000, {{kMonster, 60000}}, 0},  // handed on: the classic effects have none
        {kMonster, -1, {}, 0},                      // no effect id below 0
        {kMissing, 1021, {}, 0},                  // no actor: nothing at all
    };
    for (const Case& c : cases) {
        EffectProbeScope::Manager().ClearEffects();
        m_effects.launched.clear();
        Send(packets::ActorEffect(c.actor, c.effect));
        EXPECT_EQ(m_effects.launched, c.launched) << c.actor << " " << c.effect;
        EXPECT_EQ(Emitters().size(), c.smokeColumns) << c.actor << " " << c.effect;
    }
    // The manager's effect of a launched id belongs to the actor.
    EffectProbeScope::Manager().ClearEffects();
    Send(packets::ActorEffect(kMonster, 44));
    EXPECT_TRUE(EffectProbeScope::Manager().HasOwnerEffect(int(kMonster), 44));
}

// The smoke column rises from the actor's position and ends by itself after
// 1250 steps.
TEST_F(ActorEffectPacketsTest, TheSmokeColumnEndsByItself) {
    Send(packets::ActorEffect(kMonster, 1021));
    ASSERT_EQ(Emitters().size(), 1u);
    CEmitterEffect& smoke = *Emitters()[0];
    EXPECT_EQ(std::tuple(smoke.m_pos.x, smoke.m_pos.z), std::tuple(5.0f, 60.0f));
    EXPECT_EQ(std::tuple(smoke.m_maxAge, smoke.m_particleCount, smoke.m_textureName),
              std::tuple(1250, 30, std::string("smoke2.bmp")));
    for (int step = 0; step < 1251; ++step) EffectProbeScope::Manager().Process();
    EXPECT_EQ(Emitters().size(), 1u);
    EffectProbeScope::Manager().Process();
    EffectProbeScope::Manager().DeletePendingEffects();
    EXPECT_TRUE(Emitters().empty());
}

// Effect 568 raises a homunculus one level and shows the aura of its new
// level; on anyone else it is only launched.
TEST_F(ActorEffectPacketsTest, TheHomunculusLevelStep) {
    Send(packets::ActorEffect(kHomun, 568));
    EXPECT_EQ(homun->m_level, 99);
    EXPECT_EQ(homun->Count(kMsgAura), 1);
    EXPECT_GT(homun->Count(kMsgRemoveEffect), 0);  // the old aura went first
    Send(packets::ActorEffect(kMonster, 568));
    EXPECT_EQ(monster->m_level, 98);
    EXPECT_EQ(monster->Count(kMsgAura), 0);
    EXPECT_EQ(m_effects.launched, (std::vector<std::pair<uint32_t, int>>{{kHomun, 568}, {kMonster, 568}}));
}

// 0x028A hands the actor's option bits, level (16 of its 32 bits) and flags
// to the effect-flag update; no actor, nothing.
TEST_F(ActorEffectPacketsTest, TheEffectFlagUpdate) {
    Send(packets::ActorEffectFlags({kMonster, 0, 0x10063, 0}));
    EXPECT_EQ(monster->m_level, 99);
    EXPECT_EQ(monster->Count(kMsgAura), 1);
    Send(packets::ActorEffectFlags({kMonster, 0x40, 99, 0}));  // the aura left out
    EXPECT_EQ(monster->Count(kMsgAura), 1);
    m_effects.launched.clear();
    const std::vector<int> before = monster->messages;
    Send(packets::ActorEffectFlags({kMissing, 0, 99, 0xFFFF}));
    EXPECT_TRUE(m_effects.launched.empty());
    EXPECT_EQ(monster->messages, before);
}

} // namespace
