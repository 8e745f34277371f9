// Actors leaving sight (0x0080): what stays in the world, what is removed,
// the departure effects, the names forgotten, the user's target cleared and
// the user's own death.
#include <algorithm>
#include <string>
#include <vector>

#include "../actors/fake_npc_neighbours.h"
#include "../actors/world_player_fakes.h"
#include "actors/player.h"
#include "fake_move_services.h"
#include "game/mode_messages.h"
#include "game/packets/move_packets.h"
#include "game/packets/vanish_packets.h"
#include "npc_packet_fixture.h"
#include "packet_group_fixture.h"
#include "packets/vanish_packets.h"
#include "quiet_effect.h"
#include "shell/neighbour_slot.h"
#include "world/world.h"

using namespace gametest;
using packets::VanishReason;

namespace {

constexpr int32_t kUser = 2000001, kMonster = 110003, kTrader = 2000010;
constexpr int kRestartMenu = 155;
constexpr uint32_t kHiddenState = 1u << 6;

// An actor whose messages go to a log the test keeps: the world deletes the
// actors it removes.
class LoggingActor final : public CGameActor {
public:
    explicit LoggingActor(std::vector<int>& log) : m_log(log) {}
    bool OnProcess() override { return true; }
    int SendMsg(CGameObject* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                intptr_t d = 0) override {
        m_log.push_back(message);
        return CGameActor::SendMsg(sender, message, a, b, c, d);
    }

private:
    std::vector<int>& m_log;
};

bool HasPosted(const std::vector<std::pair<int, intptr_t>>& posted, int msg, intptr_t a1) {
    return std::find(posted.begin(), posted.end(), std::pair<int, intptr_t>{msg, a1}) != posted.end();
}

// The vanish group alone over the packet fakes, with the revival's group
// beside it; the world holds the user's character.
class VanishTest : public ChatPacketGroupTest<PacketGroups<game::VanishPackets, game::MovePackets>> {
protected:
    VanishTest() {
        g_session.m_aid = kUser;
        mode.world->CreatePlayer();
        effects.launched.clear();
    }
    ~VanishTest() override { mode.world.reset(); }  // while the player's and the effects' fakes stand
    LoggingActor* AddActor(int32_t id, int job) {
        auto* actor = new LoggingActor(actorLog);
        actor->m_id = uint32_t(id);
        actor->SetJob(job);
        mode.world->AddActor(actor);
        return actor;
    }
    size_t ActorCount() const { return mode.world->m_actors.size(); }
    bool Posted(int msg, intptr_t a1) const { return HasPosted(mode.posted, msg, a1); }
    void ClearPosted() { mode.posted.clear(); }

    FakeNpcNeighbours npcNeighbours;  // non-player actors
    PlayerFakes playerFakes;  // the user's character
    QuietRecordingEffects effects;  // what the actors launch themselves
    shell::ScopedInstall<IActorEffects> effectsInstalled{&effects};
    std::vector<int> actorLog;
};

// The pet's talk and emotion on the user's death are the game mode's own
// (its pet table and its posted messages): this one needs the whole mode.
class VanishPetTest : public NpcPacketTest {
protected:
    VanishPetTest() {
        shell::Install<IActorEffects>(&effects);
        g_session.m_aid = kUser;
        mode->World()->CreatePlayer();
    }
    ~VanishPetTest() override {
        Leave();
        shell::Install<IActorEffects>(&actorNeighbours.effects);
    }
    bool Posted(int msg, intptr_t a1) const { return HasPosted(static_cast<RecordingGameMode&>(*mode).posted, msg, a1); }

    QuietRecordingEffects effects;
    FakeMoveServices moveServices;
};

TEST_F(VanishTest, EachReasonRemovesOrKeepsTheActorWithItsEffect) {
    struct Case {
        const char* what;
        uint8_t reason;
        int job;
        uint32_t effectState;
        int actorMsg;  // -1 none
        bool stays;  // still in the world's list (fading or dying), no longer under its id
        std::vector<int> effects;
    };
    const Case cases[] = {
        {"out of sight: it fades out under no id", 0, 1002, 0, 99, true, {}},
        {"a dead monster stays to play its death", 1, 1002, 0, 28, true, {}},
        {"logged out", 2, 0, 0, -1, false, {314}},
        {"teleported", 3, 1002, 0, -1, false, {304}},
        {"teleported while hidden leaves no trace", 3, 1002, kHiddenState, -1, false, {}},
        {"an unknown reason only removes it", 9, 1002, 0, -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggingActor* actor = AddActor(kMonster, c.job);
        actor->m_effectState = c.effectState;
        state.m_actorInfoCache[kMonster] = {"Pond Frog", "", "", ""};
        const size_t before = ActorCount();
        actorLog.clear();
        effects.launched.clear();
        mode.launchedEffects.clear();
        ClearPosted();
        Receive(packets::ActorVanished(kMonster, c.reason));
        EXPECT_EQ(ActorCount(), c.stays ? before : before - 1);
        EXPECT_EQ(mode.world->GetGameActorById(kMonster), nullptr);
        if (c.actorMsg >= 0) EXPECT_EQ(actorLog, std::vector<int>{c.actorMsg});
        else EXPECT_TRUE(actorLog.empty());
        EXPECT_EQ(mode.launchedEffects, c.effects);  // launched at its place
        EXPECT_TRUE(Posted(mode_msg::kUnmarkActorCell, kMonster));
        EXPECT_EQ(state.m_actorInfoCache.count(kMonster), 0u);
    }
}

TEST_F(VanishTest, AnActorNotInTheWorldStillReachesTheMessengerGroup) {
    windows.open = {34};
    Receive(packets::ActorVanished(kTrader, VanishReason::OutOfSight));
    EXPECT_FALSE(Posted(mode_msg::kUnmarkActorCell, kTrader));  // nothing was removed
    EXPECT_EQ(WindowMsgs(), std::vector<std::string>{"34:6"});
    EXPECT_EQ(windows.windowMsgArgs.at(0)[3], kTrader);
}

TEST_F(VanishTest, TheDeathOfTheUsersTargetClearsTheTargetFirst) {
    AddActor(kMonster, 1002);
    mode.world->m_player->m_pendingTargetId = kMonster;
    Receive(packets::ActorVanished(kMonster, VanishReason::Died));
    EXPECT_EQ(mode.world->m_player->m_pendingTargetId, 0);
    // Another actor's death leaves the target alone.
    AddActor(kTrader, 0);
    mode.world->m_player->m_pendingTargetId = 77;
    Receive(packets::ActorVanished(kTrader, VanishReason::Died));
    EXPECT_EQ(mode.world->m_player->m_pendingTargetId, 77);
    EXPECT_FALSE(Posted(mode_msg::kUnmarkActorCell, kTrader));  // a player's death keeps its cell mark
}

TEST_F(VanishTest, TheUsersDeathLocksTheGameAndTogglesTheRestartMenu) {
    Receive(packets::ActorVanished(kUser, VanishReason::Died));
    EXPECT_EQ(state.m_isPlayerDead, 1);
    EXPECT_EQ(state.m_actionLocked, 1);
    EXPECT_EQ(windows.closed, (std::vector<int>{48, 16, 17, 25, 22, 23, 24}));
    EXPECT_EQ(windows.opened, std::vector<int>{kRestartMenu});
    // A second death notice while the menu is open closes it.
    windows.open = {kRestartMenu};
    Receive(packets::ActorVanished(kUser, VanishReason::Died));
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_EQ(windows.closed.back(), kRestartMenu);
    // Revived, the game takes input again.
    Receive(gametest::Packet(0x0148, {{4, uint32_t(kUser)}, {2, 0}}));
    EXPECT_EQ(state.m_isPlayerDead, 0);
    EXPECT_EQ(state.m_actionLocked, 0);
}

TEST_F(VanishPetTest, TheUsersDeathInServiceFourShowsABoxAndThePetSpeaks) {
    client.serviceType = 4;
    moveServices.petOut = true;
    Receive(packets::ActorVanished(kUser, VanishReason::Died));
    EXPECT_EQ(windows.boxes, std::vector<std::string>{"text 695"});
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_TRUE(Posted(148, 4401));  // the pet's talk
    EXPECT_TRUE(Posted(148, 15));    // and its emotion
}

TEST_F(VanishTest, ALoggedOutShopOwnerClosesTheShopHeViews) {
    windows.open = {43};
    state.m_viewedShopOwnerId = kTrader;
    Receive(packets::ActorVanished(kTrader + 1, VanishReason::LoggedOut));
    EXPECT_FALSE(Posted(246, 0));
    Receive(packets::ActorVanished(kTrader, VanishReason::LoggedOut));
    EXPECT_TRUE(Posted(246, 0));
}

} // namespace
