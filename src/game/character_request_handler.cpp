// The requests of talking to non-player characters (contact, next, menu
// choice, number and text input, closing), of the pet, the homunculus and
// the mercenary, and of the character itself (restart, status points,
// emotions, the user count, hot keys, the equipment display). Most carry
// the message's arguments as they come: those are one table.
#include "game/character_request_handler.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "actors/player.h"
#include "game/fixed_request.h"
#include "game/game_neighbours.h"
#include "game/game_support.h"
#include "game/mode_messages.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

namespace {

using game::Arg;
using game::Field;
// A fixed request: its message, its packet id (the length comes from the
// packet length table) and up to two fields; every other byte is zero.
struct PlainRequest {
    int msg;
    uint16_t id;
    Field fields[2];
};

constexpr PlainRequest kPlainRequests[] = {
    {22, 0x00B9, {{2, 4, Arg::A1}}},                    // the dialogue's next page: NPC id
    {23, 0x00B8, {{2, 4, Arg::A2}, {6, 1, Arg::A1}}},   // a menu choice: NPC id, choice
    {25, 0x00B2, {{2, 1, Arg::A1}}},                    // restart: kind
    {29, 0x00BA, {}},                                   // the status
    {30, 0x00BB, {{2, 2, Arg::A1}, {4, 1, Arg::A2}}},   // a status point: status id, amount
    {31, 0x00BF, {{2, 1, Arg::A1}}},                    // an emotion
    {32, 0x00C1, {}},                                   // the user count
    {67, 0x0112, {{2, 2, Arg::A1}}},                    // a skill raised
    {73, 0x0118, {}},
    {75, 0x011D, {}},
    {89, 0x0146, {{2, 4, Arg::A1}}},                    // the dialogue closed: NPC id
    {99, 0x0143, {{2, 4, Arg::A1}, {6, 4, Arg::A2}}},   // a number given: NPC id, number
    {128, 0x018A, {}},                                  // leave (its word is 0)
    {146, 0x01A7, {{2, 2, Arg::A1}}},
    {147, 0x01A8, {{2, 2, Arg::A1}}},
    {148, 0x01A9, {{2, 4, Arg::A1}}},                   // the pet's talk or emotion
    {149, 0x019F, {{2, 4, Arg::A1}}},
    {150, 0x01A1, {{2, 1, Arg::A1}}},                   // a pet command
    {164, 0x01CE, {{2, 4, Arg::A1}}},
    {170, 0x01E7, {}},
    {185, 0x0965, {{4, 1, Arg::A1}}},                   // a homunculus command (its word at 2 is 0)
    {187, 0x029F, {{2, 1, Arg::A1}}},                   // a mercenary command
    {191, 0x0254, {{2, 1, Arg::A1}}},
    {208, 0x025B, {{2, 2, Arg::A2}, {4, 2, Arg::A1}}},
    {247, 0x0279, {}},
    {251, 0x0292, {}},
    {254, 0x02D8, {{6, 4, Arg::A1}}},                   // the equipment shown to others (its word at 2 is 0)
    {257, 0x0443, {{2, 4, Arg::A2}, {6, 2, Arg::A1}}},
};

// The longest plain request, with room to spare.
constexpr int kPlainBytes = 16;

constexpr uint16_t kContact = 0x0090, kWarpChoice = 0x011B, kPetName = 0x01A5, kHomunName = 0x0231,
                   kTextInput = 0x01D5, kHotKey = 0x02BA;
constexpr int kWarpPortalJob = 45;
constexpr int kStopMsg = 8;                 // the user's character stops
constexpr int kMostEmotion = 87;
constexpr uint32_t kEmotionGapMs = 2500;
// Pet lines (not emotions) go out only from a loyal pet, or for an
// administrator of right 3.
constexpr int kLoyalPet = 90, kPetLineRight = 3;
// Service types that do not ask for the user count.
constexpr int kNoUserCount[] = {3, 8, 9};
// Names of companions: 24 bytes, the last one the zero.
constexpr size_t kNameField = 24;
constexpr size_t kMapField = 16;
constexpr int kTextInputHead = 8;  // id, length, NPC id

void Put(uint8_t* at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) at[i] = uint8_t(value >> (8 * i));
}

const char* Text(intptr_t a) { return a ? reinterpret_cast<const char*>(a) : ""; }

// The text's bytes up to `field` bytes (strncpy's cut: no zero is forced).
void PutFixed(uint8_t* at, const char* text, size_t field) { std::memcpy(at, text, strnlen(text, field)); }

} // namespace

namespace game {

bool CharacterRequests::SendPlainRequest(int msg, intptr_t a1, intptr_t a2) {
    const auto row = std::find_if(std::begin(kPlainRequests), std::end(kPlainRequests),
                                  [msg](const PlainRequest& r) { return r.msg == msg; });
    if (row == std::end(kPlainRequests)) return false;
    uint8_t packet[kPlainBytes] = {};
    game::FillFixedRequest(packet, row->id, row->fields, a1, a2);
    // The length table's length, which the buffer always holds.
    const int length = m_context.connection.GetPacketSize(row->id);
    if (length >= 2 && length <= kPlainBytes) m_context.mode.SendPacket(packet, length);
    return true;
}

bool CharacterRequests::OnMessage(int msg, intptr_t a1, intptr_t a2, intptr_t, intptr_t) {
    switch (msg) {
    case mode_msg::kContactNpc:
        if (a1) ContactNpc(*reinterpret_cast<const game::NpcContact*>(a1));
        return true;
    case 29: case mode_msg::kRaiseStat:
        // One status request at a time; its answer clears the flag.
        if (m_context.state.m_statusReqPending) return true;
        m_context.state.m_statusReqPending = 1;
        if (!m_context.state.m_isPlayerDead) SendPlainRequest(msg, a1, a2);
        return true;
    case mode_msg::kEmotion: SendEmotion(a1); return true;
    case 32: {
        const int service = m_context.client.ServiceType();
        if (std::find(std::begin(kNoUserCount), std::end(kNoUserCount), service) == std::end(kNoUserCount))
            SendPlainRequest(msg, a1, a2);
        return true;
    }
    case mode_msg::kEmotionEnded: m_context.state.m_emotionPending = 0; return true;
    case mode_msg::kRaiseSkill:
        m_context.state.m_skillUpPending = 1;
        SendPlainRequest(msg, a1, a2);
        return true;
    case 74: {
        uint8_t packet[20] = {};
        Put(packet, kWarpChoice, 2);
        Put(packet + 2, uint32_t(a2), 2);
        PutFixed(packet + 4, Text(a1), kMapField);
        m_context.mode.SendPacket(packet, sizeof packet);
        return true;
    }
    case 89:
        m_context.state.m_actionLocked = 0;
        m_context.windows.CloseWindow(window_ids::kNpcDialogueWnd);
        m_context.windows.CloseWindow(window_ids::kNpcChoiceWnd);
        SendPlainRequest(msg, a1, a2);
        return true;
    case 99:
        if (m_context.mode.FindActor(int32_t(a1))) SendPlainRequest(msg, a1, a2);
        return true;
    case 145: case 186: {
        // The name is cut to its field: 23 bytes and the zero.
        uint8_t packet[2 + kNameField] = {};
        Put(packet, msg == 145 ? kPetName : kHomunName, 2);
        PutFixed(packet + 2, Text(a1), kNameField - 1);
        m_context.mode.SendPacket(packet, sizeof packet);
        return true;
    }
    case mode_msg::kPetAction: {
        const int32_t value = int32_t(a1);
        const bool line = value % 10 < 2;
        if (value == -1 || (line && g_session.m_petIntimacy / 10 < kLoyalPet && !g_session.HasAdminRight(kPetLineRight)))
            return true;
        SendPlainRequest(msg, a1, a2);
        return true;
    }
    case 165: {
        const int32_t npcId = int32_t(a1);
        if (npcId != 0 && !m_context.mode.FindActor(npcId)) return true;
        const std::string text = Text(a2);
        std::vector<uint8_t> packet(size_t(kTextInputHead), 0);
        packet.insert(packet.end(), text.begin(), text.end());
        packet.push_back(0);
        Put(packet.data(), kTextInput, 2);
        Put(packet.data() + 2, uint32_t(packet.size()), 2);
        Put(packet.data() + 4, uint32_t(npcId), 4);
        // A text too long for one packet is refused by the connection.
        m_context.mode.SendPacket(packet.data(), int(packet.size()));
        return true;
    }
    case 190: {
        static constexpr int32_t kStandBy[6] = {9, 0, 0, 0, 0, 0};
        m_context.support.SendCompanionAiMessage(0, kStandBy);
        return true;
    }
    case 253: {
        const int32_t index = int32_t(a1);
        const SHORTCUT_SLOT slot = g_session.GetShortcutSlot(index);
        uint8_t packet[11] = {};
        Put(packet, kHotKey, 2);
        Put(packet + 2, uint32_t(index), 2);
        std::memcpy(packet + 4, &slot, sizeof slot);
        m_context.mode.SendPacket(packet, sizeof packet);
        return true;
    }
    default: return SendPlainRequest(msg, a1, a2);
    }
}

// The user's character stops first. A warp portal is contacted once until
// the map is left (or the leave mark is forgotten).
void CharacterRequests::ContactNpc(const game::NpcContact& contact) {
    CWorld* world = m_context.mode.World();
    if (CPlayer* player = world ? world->m_player : nullptr) player->SendMsg(nullptr, kStopMsg);
    if (contact.job == kWarpPortalJob) {
        if (m_context.state.m_mapLeavePending == 1) return;
        m_context.state.m_mapLeavePending = 1;
        m_context.state.m_mapLeaveTime = m_context.clock.NowMs();
    }
    uint8_t packet[7] = {};
    Put(packet, kContact, 2);
    Put(packet + 2, uint32_t(contact.npcId), 4);
    packet[6] = contact.type;
    m_context.mode.SendPacket(packet, sizeof packet);
}

// One emotion at a time, and at most one every 2.5 s: the one refused by
// the time is not sent later.
void CharacterRequests::SendEmotion(intptr_t emotion) {
    if (emotion > kMostEmotion || m_context.state.m_emotionPending) return;
    const uint32_t now = m_context.clock.NowMs();
    if (now - m_lastEmotionTime <= kEmotionGapMs) return;
    m_lastEmotionTime = now;
    m_context.state.m_emotionPending = 1;
    SendPlainRequest(31, emotion, 0);
}

} // namespace game
