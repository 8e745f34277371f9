#pragma once
// One packet handler group over small fakes instead of a whole game mode:
// a packet context of recording neighbours, the mode's packet state, a mode
// that keeps its world, mode messages and admin-log lines, and a pump that
// hands each received packet to the handlers the group registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../actors/fake_actor_neighbours.h"
#include "../actors/fake_game_actor_neighbours.h"
#include "fake_game_chat.h"
#include "fake_name_services.h"
#include "game/packet_context.h"
#include "game_recorders.h"
#include "net/packet_pump.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "platform/net/fake_sockets.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "actors/player.h"
#include "support/scoped_session.h"
#include "world/world.h"

namespace gametest {

class FakePacketMode final : public game::IPacketMode {
public:
    CWorld* World() const override { return world.get(); }
    intptr_t SendMsg(int msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
        posted.push_back({msg, a1});
        postedArgs.push_back({msg, a1, a2, a3, a4});
        if (textMsgs.count(msg) && a1) textArgs.push_back(reinterpret_cast<const char*>(a1));
        return 0;
    }
    void WriteAdminChatLog(const std::string& text) override { adminLog.push_back(text); }
    void ShowChatLine(const std::string& text, uint32_t colour, bool show, int displayType) override {
        chatLines.push_back({text, colour, displayType});
        if (!chatEcho) return;
        if (show) chatEcho->ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        chatEcho->ChatUiMessage(ui_msg::kChatLine, text, colour, displayType);
    }
    void ShowMsgLine(int msgId, uint32_t colour, int displayType, bool show) override {
        ShowChatLine(texts ? texts->MsgStr(msgId) : "text " + std::to_string(msgId), colour, show, displayType);
    }
    void SendPacket(uint8_t* packet, int length) override { sent.emplace_back(packet, packet + length); }
    CGameActor* FindActor(int32_t id) const override {
        return world ? dynamic_cast<CGameActor*>(world->GetGameActorById(id)) : nullptr;
    }
    CAbleToMakeEffect* FindPacketActor(uint32_t id, bool othersOnly) const override {
        if (!world) return nullptr;
        if (!othersOnly && int32_t(id) == g_session.m_aid && world->m_player) return world->m_player;
        return dynamic_cast<CAbleToMakeEffect*>(world->GetGameActorById(int32_t(id)));
    }
    std::string GetActorNameById(int32_t id) const override {
        const auto it = actorNames.find(id);
        return it == actorNames.end() ? std::string() : it->second;
    }
    int64_t ClampMoney(int64_t value, const char*, bool wide) override {
        return std::clamp<int64_t>(value, 0, wide ? INT64_MAX : INT32_MAX);
    }
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override {
        x = float(cellX) * 5.0f;
        z = float(cellY) * 5.0f;
    }
    const char* WorldName() const override { return worldName.c_str(); }
    void ApplyActorEffectFlags(int32_t id, uint32_t option, int32_t level, uint32_t flags) override {
        effectFlags.push_back({id, option, level, flags});
    }
    void LaunchEffectAtPos(const float[3], int effectId, int, int) override { launchedEffects.push_back(effectId); }
    void MakePetSpeak(int event) override { petEvents.push_back(event); }
    void RestartOnSameMap() override { ++sameMapRestarts; }
    void ForgetActorNames() override { actorNames.clear(); }
    void AttachWordDisplayWnd(CGameActor& actor) override { wordDisplays.push_back(&actor); }
    void PulsePlayerEffect(int32_t accountId) override { pulses.push_back(accountId); }
    uint32_t SkillClockNow() const override { return skillClock; }
    void LaunchArrowToPos(const float[3], const float[3], float) override { ++arrows; }
    void AddWorldObject(CGameObject* object) override { delete object; }
    std::string GetCharNameById(int32_t id) override {
        const auto it = charNames.find(id);
        return it == charNames.end() ? std::string() : it->second;
    }
    void ClearActorInfoReqTime(int32_t id) override { answeredNames.push_back(id); }
    void ClearCharNameReqTime(int32_t id) override { answeredCharNames.push_back(id); }
    void CompleteLoginNotice(int32_t id, const std::string& name) override { loginNotices.push_back({id, name}); }
    CGameActor* CreateAppearedActor(bool, int) override { return nullptr; }
    void AttachEmblemWnd(CGameActor& actor, int32_t, int32_t) override { emblems.push_back(&actor); }
    void PlayItemUseEffect(int32_t itemId, int32_t) override { itemUseEffects.push_back(itemId); }
    void TalkOnAttack(CGameActor&, int32_t) override {}
    void AddSoundSource(const std::string& name, int32_t actorId, uint32_t) override {
        soundSources.push_back({name, actorId});
    }
    void RemoveSoundSource(const std::string& name) override {
        for (auto it = soundSources.begin(); it != soundSources.end(); ++it)
            if (it->first == name) {
                soundSources.erase(it);
                return;
            }
    }
    void AimServerSkill(int32_t skillId, int32_t level) override { aimedSkills.push_back({skillId, level}); }

    struct Line {
        std::string text;
        uint32_t colour;
        int displayType;
        bool operator==(const Line&) const = default;
    };
    std::unique_ptr<CWorld> world;
    // When set, the mode's chat lines also reach this chat as the game mode
    // sends them (UI message 3 first when shown, then the line), and a
    // message text is read from these texts.
    game::IGameChat* chatEcho = nullptr;
    game::IGameClient* texts = nullptr;
    std::vector<std::pair<int, intptr_t>> posted;
    std::vector<std::array<intptr_t, 5>> postedArgs;  // each mode message and its four arguments
    std::set<int> textMsgs;          // messages whose first argument is a text
    std::vector<std::string> textArgs;  // those texts, copied
    std::vector<std::string> adminLog;
    std::vector<Line> chatLines;  // the mode's own chat lines and message texts
    std::vector<std::vector<uint8_t>> sent;
    std::map<int32_t, std::string> actorNames, charNames;
    std::vector<int32_t> answeredNames, answeredCharNames;  // the actor and character name requests answered
    std::vector<std::pair<int32_t, std::string>> loginNotices;
    std::string worldName;
    struct EffectFlags {
        int32_t id;
        uint32_t option;
        int32_t level;
        uint32_t flags;
        bool operator==(const EffectFlags&) const = default;
    };
    std::vector<EffectFlags> effectFlags;  // the actors' effect words asked for
    std::vector<int> launchedEffects;  // the effects launched at a place
    std::vector<int> petEvents;  // the pet's events
    int sameMapRestarts = 0;
    std::vector<CGameActor*> wordDisplays;  // the actors given a word display
    std::vector<int32_t> pulses;  // the player effect's pulses asked for
    uint32_t skillClock = 0;
    int arrows = 0;  // the arrows launched
    std::vector<CGameActor*> emblems;  // the actors given a guild emblem
    std::vector<int32_t> itemUseEffects;  // the items whose use effect was asked for
    std::vector<std::pair<std::string, int32_t>> soundSources;  // the repeating sounds: wave and actor
    std::vector<std::pair<int32_t, int32_t>> aimedSkills;  // the skills the server handed to aim
};

template <class Group>
class PacketGroupTest : public ::testing::Test {
protected:
    PacketGroupTest() {
        mode.world = std::make_unique<CWorld>(worldNeighbours);
        Group(context).Register(pump);
    }
    ~PacketGroupTest() override { mode.world.reset(); }  // its actors go while their neighbours stand

    void Receive(const std::vector<uint8_t>& packet) { pump.Dispatch(packet.data(), int(packet.size())); }
    // The chat's UI messages and the windows' calls a packet left go.
    void ClearRecords() {
        chat.ui.clear();
        mode.chatLines.clear();
        windows.opened.clear();
        windows.closed.clear();
        windows.windowMsgArgs.clear();
        windows.windowTexts.clear();
        windows.boxes.clear();
    }
    // The mode's own chat lines reach the chat (and its message texts are
    // the client's), as the game mode sends them.
    void EchoModeLines() {
        mode.chatEcho = &chat;
        mode.texts = &client;
    }

    support::ScopedSession session;  // first: the group's actors write the session while they go
    FakeActorNeighbours actorNeighbours;
    FakeGameActorNeighbours gameActorNeighbours;
    Steps steps;
    RecordingWindows windows{steps};
    RecordingClient client;
    FakeGameChat chat;
    FakeNameServices names;
    platform::ManualClock clock{100000};
    NoFilesWorldNeighbours worldNeighbours;
    platform::FakeSockets sockets;
    CQvnConnection connection{sockets, clock};
    game::ModePacketState state;
    FakePacketMode mode;
    RecordingSupport support;
    game::PacketContext context{windows, client, chat, names, clock, connection, state, mode, support, pump};
    CPacketPump pump{connection};
};

// A group whose mode's lines reach the chat as the game mode sends them;
// each packet is received with the chat's and the windows' records cleared.
template <class Group>
class ChatPacketGroupTest : public PacketGroupTest<Group> {
protected:
    ChatPacketGroupTest() { this->EchoModeLines(); }
    void Receive(const std::vector<uint8_t>& packet) {
        this->ClearRecords();
        PacketGroupTest<Group>::Receive(packet);
    }
    // The chat's UI messages as "message text colour type" ("shown" for 3).
    std::vector<std::string> Chat() const { return this->chat.Messages(); }
    // Every window message as "window:message".
    std::vector<std::string> WindowMsgs() const { return this->windows.Messages(); }
};

// --- a connected connection for the groups that send on it ---
// Connects the context's connection over the fake sockets; each call gives
// the bytes sent since the last one.
class SentBytes {
public:
    SentBytes(CQvnConnection& connection, platform::FakeSockets& sockets) : m_connection(connection), m_sockets(sockets) {
        SERVER_ADDR address{"127.0.0.1", 5121};
        connection.Connect(&address);
        sockets.CompleteConnect(sockets.LastHandle());
    }
    std::vector<uint8_t> operator()() {
        m_connection.Poll();
        const auto& outbound = m_sockets.Last()->outbound;
        std::vector<uint8_t> bytes(outbound.begin() + long(m_seen), outbound.end());
        m_seen = outbound.size();
        return bytes;
    }

private:
    CQvnConnection& m_connection;
    platform::FakeSockets& m_sockets;
    size_t m_seen = 0;
};
// --- end of a connected connection ---

} // namespace gametest

// --- the user's character in a group's world ---
#include "../actors/world_player_fakes.h"

namespace gametest {

// The user's character in a group's world, made with no layer files. A test
// fixture holds it as a member: the world goes when it does, while the
// character's neighbours still stand.
class PacketWorldPlayer {
public:
    explicit PacketWorldPlayer(FakePacketMode& mode) : m_mode(mode) { m_mode.world->CreatePlayer(); }
    ~PacketWorldPlayer() { m_mode.world.reset(); }
    PacketWorldPlayer(const PacketWorldPlayer&) = delete;
    PacketWorldPlayer& operator=(const PacketWorldPlayer&) = delete;

private:
    PlayerFakes m_fakes;
    FakePacketMode& m_mode;
};

} // namespace gametest

// --- groups that answer together, and the fake mode's requests ---
#include "replay/memory_replay.h"
#include "shell/neighbour_slot.h"

namespace gametest {

// Several groups over one context, registered as one (a test whose packets
// reach more than one group: PacketGroupTest<PacketGroups<A, B>>).
template <class... Groups>
class PacketGroups {
public:
    explicit PacketGroups(game::PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump) { (Groups(m_context).Register(pump), ...); }

private:
    game::PacketContext& m_context;
};

// The requests the fake mode sent since the last call, end to end as they
// would leave on the connection.
inline std::vector<uint8_t> TakeSent(FakePacketMode& mode) {
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& packet : mode.sent) bytes.insert(bytes.end(), packet.begin(), packet.end());
    mode.sent.clear();
    return bytes;
}

// The replay recorder in memory, installed and empty while a test lives.
struct MemoryReplayInstalled {
    MemoryReplayInstalled() { MemoryReplay::Instance().Clear(); }
    ~MemoryReplayInstalled() { MemoryReplay::Instance().Clear(); }
    shell::ScopedInstall<IReplayRecorder> installed{&MemoryReplay::Instance()};
};

} // namespace gametest
// --- end of groups that answer together ---
