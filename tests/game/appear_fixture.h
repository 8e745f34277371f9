#pragma once
// The appear packets' fixture: a game mode whose appear packets make
// recording actors, and arguments whose values tell every field apart.
#include <cstring>
#include <variant>

#include "../actors/fake_actor_neighbours.h"
#include "../actors/fake_game_actor_neighbours.h"
#include "../actors/fake_npc_neighbours.h"
#include "game/plain_test_actor.h"
#include "files/formats/gat_res.h"
#include "game/packets/appear_unpack.h"
#include "game_fakes.h"
#include "packets/appear_packets.h"
#include "session/pet_acc_act_name.h"
#include "session/session_world.h"
#include "platform/core/clock.h"
#include "world/world.h"

namespace gametest {

using packets::AppearArgs;


struct SentMsg {
    int message = -1;
    intptr_t par2 = -1;
    std::variant<ACTOR_APPEAR_INFO, ACTOR_APPEAR_MOVE_INFO> record;
};

inline bool IsMoveMsg(int message) { return message == 5 || message == 6 || message == 122 || message == 123; }

// A non-player actor that keeps every appear message it gets, with a copy
// of the record, then handles it as any actor does.
class RecordingActor final : public NpcActorPlaceholder {
public:
    explicit RecordingActor(bool nonPlayer) : nonPlayer(nonPlayer) {}
    // As the actor classes do: the look's job and sex are kept.
    void SetJobLook(int job, int sex, int) override {
        SetJob(job);
        SetSex(sex);
    }
    int SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3,
                intptr_t par4) override {
        seen_.push_back({message, par1, par2, par3, m_listed, m_level});
        if (message == 109 && keepsEffects) return 0;
        if (par1 && (IsMoveMsg(message) || message == 3 || message == 4 || message == 121 || message == 124)) {
            SentMsg sent{message, par2, {}};
            if (IsMoveMsg(message)) sent.record = *reinterpret_cast<const ACTOR_APPEAR_MOVE_INFO*>(par1);
            else sent.record = *reinterpret_cast<const ACTOR_APPEAR_INFO*>(par1);
            sent_.push_back(sent);
        }
        // The actor classes take the 32-bit weapon forms as the older ones.
        if (message == 121) message = 4;
        if (message == 124) message = 3;
        return CGameActor::SendMsg(sender, message, par1, par2, par3, par4);
    }
    const ACTOR_APPEAR_INFO& Standing(size_t i = 0) const { return std::get<ACTOR_APPEAR_INFO>(sent_.at(i).record); }
    const ACTOR_APPEAR_MOVE_INFO& Moving(size_t i = 0) const {
        return std::get<ACTOR_APPEAR_MOVE_INFO>(sent_.at(i).record);
    }
    // Every message in order, with its values and whether the actor was
    // listed by then.
    struct Seen {
        int message;
        intptr_t par1, par2, par3;
        int32_t listed;
        int16_t level;
    };
    const Seen* Find(int message) const {
        for (const Seen& seen : seen_)
            if (seen.message == message) return &seen;
        return nullptr;
    }
    bool nonPlayer;
    bool keepsEffects = false;  // refuses message 109
    std::vector<SentMsg> sent_;
    std::vector<Seen> seen_;
};

// The game mode whose appear packets make recording actors (or, with
// `realFactory`, the ones the client makes).
class AppearGameMode final : public CGameMode {
public:
    using CGameMode::CGameMode;
    CGameActor* CreateAppearedActor(bool nonPlayer, int job) override {
        if (realFactory) return CGameMode::CreateAppearedActor(nonPlayer, job);
        return new RecordingActor(nonPlayer);
    }
    bool realFactory = false;
};

class PvpWorld final : public ISessionWorld {
public:
    ISessionActor* GetGameActorById(int32_t) override { return nullptr; }
    ISessionActor* GetPlayer() override { return nullptr; }
    bool IsPvpMap() const override { return true; }
    bool IsBattlegroundMap() const override { return false; }
};

class AppearTest : public GameModeTest {
protected:
    AppearTest() {
        mode = std::make_unique<AppearGameMode>(game::GameNeighbours{frame, map, windows, client, names, support, input, chat},
                                                connection, clock);
        Enter();
        grid.m_width = grid.m_height = 400;
        grid.m_zoom = 5;
        mode->World()->m_attr = &grid;
        g_session.m_petId = -1;
        g_session.m_homunId = -1;
        g_session.m_merId = -1;
        g_session.m_myHomunInSight = g_session.m_myMercenaryInSight = 0;
    }
    ~AppearTest() override {
        g_session.SetWorld(nullptr);
        if (!mode->World()) return;  // the test left the map itself
        mode->World()->m_attr = nullptr;
        mode->OnExit();
    }
    AppearGameMode& Mode() { return static_cast<AppearGameMode&>(*mode); }
    void Appear(uint16_t id, const AppearArgs& args) { Appear(packets::Appear(id, args)); }
    // The packet twice for one id: one actor made, which gets the new and
    // then the found message; null (with a failure) when it is not so.
    RecordingActor* AppearTwice(uint16_t packet, const AppearArgs& args, int newMsg, int foundMsg) {
        const size_t before = ActorCount();
        Appear(packet, args);
        Appear(packet, args);
        EXPECT_EQ(ActorCount(), before + 1);
        RecordingActor* actor = Actor(args.id);
        if (!actor || actor->sent_.size() != 2) {
            ADD_FAILURE() << "no actor with two messages";
            return nullptr;
        }
        EXPECT_EQ(actor->sent_[0].message, newMsg);
        EXPECT_EQ(actor->sent_[1].message, foundMsg);
        return actor;
    }
    void Appear(const packets::Bytes& bytes) {
        mode->DispatchPacket(bytes.data(), int(bytes.size()));
    }
    RecordingActor* Actor(uint32_t id) {
        return dynamic_cast<RecordingActor*>(mode->World()->GetGameActorById(int32_t(id)));
    }
    CGameActor* AnyActor(uint32_t id) { return dynamic_cast<CGameActor*>(mode->World()->GetGameActorById(int32_t(id))); }
    size_t ActorCount() const { return mode->World()->m_actors.size(); }

    FakeActorNeighbours actorNeighbours;
    FakeGameActorNeighbours gameActorNeighbours;
    FakeNpcNeighbours npcNeighbours;  // the factory makes non-player actors
    C3dAttr grid;
};

// Values whose upper halves tell a 16-bit field from a 32-bit one.
inline AppearArgs Distinct(uint32_t id) {
    AppearArgs a;
    a.id = id;
    a.job = 1002;
    a.sex = 1;
    a.x = 120;
    a.y = 130;
    a.dir = 3;
    a.dstX = 125;
    a.dstY = 131;
    a.subX = 4;
    a.subY = 9;
    a.moveStartTime = 5000;
    a.speed = 200;
    a.bodyState = 1;
    a.healthState = 2;
    a.effectState = 0x20008;
    a.head = 7;
    a.weapon = 0x30002;
    a.accessory = 11;
    a.accessory2 = 12;
    a.accessory3 = 13;
    a.shield = 14;
    a.headPalette = 15;
    a.bodyPalette = 16;
    a.headDir = 1;
    a.guildId = 70000;
    a.emblemVersion = 17;
    a.markValue = 18;
    a.effectFlags = 0x20006;
    a.flag = 19;
    a.xSize = 20;
    a.ySize = 21;
    a.posture = 2;
    a.objectType = 5;
    a.level = 77;
    a.font = 9;
    return a;
}

} // namespace gametest
