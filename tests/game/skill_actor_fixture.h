/*
 * Stands in for the effect framework and for actors, so that a test can deliver a packet and then
 * read what it caused. An effect request reaches RecordingEffects through the installed
 * IActorEffects, is noted in a shared EffectLog, and yields a RecordedEffect that writes its own
 * messages to the same log. SkillActor keeps its log in itself. SkillWorldTest wires these into an
 * entered game mode and must take them out again before its members die.
 */
#pragma once
// Recording actors and effects for the skill packets: what the effect
// framework was asked, and an actor that keeps its states, actions and
// messages.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/game_actor.h"
#include "actors/launched_effect.h"
#include "actors/player.h"
#include "fake_move_services.h"
#include "fake_player_neighbours.h"
#include "files/formats/gat_res.h"
#include "game_actor_fixture.h"
#include "game_fakes.h"
#include "pc_fixture.h"
#include "shell/math/math3d.h"
#include "world/world.h"

namespace gametest {

constexpr int kRemove = 109;

// What the effect framework was asked: classic effects made (owner, id),
// the messages they took, and the manager's effects spawned.
struct EffectLog {
    struct Msg {
        int effect, message;
        intptr_t a, b;
        C3dVector at;
    };
    struct Spawn {
        int owner, id;
        float x, y, z;
    };
    // The owner is 0 when the effect's owner is null or no CRenderObject.
    std::vector<std::pair<uint32_t, int>> launched;
    std::vector<Msg> messages;
    std::vector<Spawn> spawned;
    std::set<int> newStyle;  // ids the manager knows
};

class RecordedEffect final : public CLaunchedEffect {
public:
    RecordedEffect(EffectLog& log, int type) : m_log(log), m_type(type) {}
    int GetType() const override { return m_type; }
    // For message 14 a points to a vector, for message 44 c points to three floats. The position
    // is copied here, so the log stays readable after the caller's data is gone. Other messages
    // are dropped.
    int SendEffectMsg(void*, int message, intptr_t a, intptr_t b, intptr_t c) override {
        EffectLog::Msg msg{m_type, message, a, b, {}};
        if (message == 14 && a) msg.at = *reinterpret_cast<const C3dVector*>(a);
        if (message == 44 && c) {
            const auto* at = reinterpret_cast<const float*>(c);
            msg.at = {at[0], at[1], at[2]};
        }
        if (message == 14 || message == 44) m_log.messages.push_back(msg);
        return 0;
    }
    // A constant count, with EndIn ignored, means the effect never reports that it is running out.
    int StepsLeft() const override { return 100; }
    void EndIn(int) override {}

private:
    EffectLog& m_log;
    int m_type;
};

class RecordingEffects final : public IActorEffects {
public:
    explicit RecordingEffects(EffectLog& log) : m_log(log) {}
    CLaunchedEffect* NewEffect(CGameObject* owner, int id, const C3dVector&) override {
        const auto* object = dynamic_cast<const CRenderObject*>(owner);
        m_log.launched.push_back({object ? object->m_id : 0, id});
        return new RecordedEffect(m_log, id);
    }
    int EffectLifetime(int) override { return 10; }
    // With newStyle empty this denies each id, so a test must insert the ids it wants known.
    bool HasEffectType(int id) override { return m_log.newStyle.count(id) != 0; }
    bool SpawnEffect(int owner, int id, float x, float y, float z, int, int) override {
        m_log.spawned.push_back({owner, id, x, y, z});
        return true;
    }
    void SpawnMaxLevelAura(CGameActor*, bool, bool) override {}
    bool SpawnOrbs(int, int, float, float, float, int) override { return false; }
    void RemoveEffect(int, int) override {}
    bool SpawnSmokeColumn(float, float, float) override { return false; }
    void RenderEffects() override {}

private:
    EffectLog& m_log;
};

// An actor that keeps its states, actions and messages and handles the
// effect messages as every actor does (unless told to ignore removals).
class SkillActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
    void SetState(int state, int flag) override {
        states.push_back(state);
        m_state = state;
        (void)flag;
    }
    void SetAction(int action, int motionKind, int playMode) override {
        actions.push_back({action, motionKind, playMode});
    }
    // The message is logged before a removal can be swallowed, so an ignored removal still counts.
    // Message 7 carries text in a, which must not be null. The call names CAbleToMakeEffect to run
    // its effect handling directly, passing over any handling in CGameActor.
    int SendMsg(CGameObject* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                intptr_t d = 0) override {
        messages.push_back({message, a, b, c});
        if (message == 7) speech.push_back(reinterpret_cast<const char*>(a));
        if (message == kRemove && ignoresRemoval) return 0;
        return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
    }
    // Compares the message and its first argument alone: after {82, 1000, 0, 0}, Count(82, 1000)
    // is 1 and Count(82, 0) is 0.
    int Count(int message, intptr_t a) const {
        return int(std::count_if(messages.begin(), messages.end(),
                                 [&](const auto& m) { return m[0] == message && m[1] == a; }));
    }
    std::vector<int> states;
    std::vector<std::array<int, 3>> actions;
    // Arguments that were pointers are kept as bare numbers and may dangle later.
    std::vector<std::array<intptr_t, 4>> messages;
    std::vector<std::string> speech;
    bool ignoresRemoval = false;
};


// A game mode on a map with the user's character, over recording actors,
// effects and sounds; what entering did is forgotten.
class SkillWorldTest : public GameModeTest {
protected:
    // The session's own id is set before Enter, and the recorders are installed after it, so they
    // replace whatever entering put in place.
    explicit SkillWorldTest(uint32_t user) {
        g_session.m_aid = int32_t(user);
        g_session.m_isEffectOn = 1;
        Enter();
        shell::Install<IActorGameMode>(&m_actorMode);
        shell::Install<IActorEffects>(&m_effects);
        grid.m_width = grid.m_height = 400;
        grid.m_zoom = 5;
        mode->World()->m_attr = &grid;
        mode->World()->CreatePlayer();
    }
    // The grid is a member here, so the world drops its pointer to it first. The mode belongs to
    // the base class and would otherwise outlive the fakes and the log declared below.
    ~SkillWorldTest() override {
        if (mode && mode->World()) {
            mode->World()->m_attr = nullptr;
            mode->OnExit();
        }
        mode.reset();
        m_res.ClearWorld();
        shell::Install<IActorEffects>(nullptr);
    }
    // The id and position are set before the world sees the actor. The fixture keeps no pointer to
    // it and does not delete it.
    SkillActor* AddActor(uint32_t id, float x, float y, float z) {
        auto* actor = new SkillActor;
        actor->m_id = id;
        actor->m_position[0] = x, actor->m_position[1] = y, actor->m_position[2] = z;
        mode->World()->AddActor(actor);
        return actor;
    }
    CPlayer& Player() { return *mode->World()->m_player; }

    FakeActorNeighbours m_res;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_actorMode{1024, 1024};
    FakePcNeighbours m_pc{m_res};
    FakePlayerNeighbours m_playerNeighbours;
    FakeMoveServices sound;
    // Declared before m_effects, which holds a reference to it. Resetting it by assignment keeps
    // that reference valid.
    EffectLog m_log;
    RecordingEffects m_effects{m_log};
    C3dAttr grid;
};

} // namespace gametest
