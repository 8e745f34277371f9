// Chat-room signs and join answers, the clan, rankings, server sounds and
// small notices, and the player's rates. Each becomes chat lines, a sign
// over an actor, a window message or a sound.
#include "game/packets/zone_social_packets.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "data/tables/clan_info_mgr.h"
#include "game/game_chat_neighbours.h"
#include "game/game_move_services.h"
#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "game/packets/received_lines.h"
#include "game/packets/result_lines.h"
#include "net/map_file_name.h"
#include "net/net_alerts.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "shell/ui_messages.h"
#include "text/checked_format.h"
#include "ui/balloon/chatroom_info.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/balloon/ui_title_boxes.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "world/world.h"

namespace {

using game::PacketReader;

constexpr uint32_t kRed = 0x0000FF, kNameColour = 0xFFFF00, kClanChatColour = 0xB4B4FF, kNoticeColour = 0x64FFFF,
                   kRateColour = 0x62B0FF, kRateBalloonColour = 0xFFFF;
constexpr int kActorRoomSign = 32, kActorRoomSignOff = 33;
constexpr int kRoomSettingsMsg = 34, kDialogueNoticeMsg = 75, kMileageMsg = 34;
constexpr int kNameField = 24;
constexpr int kClanChannel = 20;

// --- Chat rooms ---
constexpr int kRoomHead = 17;
// The member list: from byte 8 on, a role word and a 24-byte name each;
// the room window is cleared, told the room, then each member.
constexpr int kMembersHead = 8, kMemberSize = 28;
constexpr int kRoomClearMsg = 43, kRoomMemberMsg = 44;

// The line a join answer prints: a message alone, the name before it, or
// the message used as a format with the name.
enum class JoinLine { Message, NameFirst, Format };
struct JoinAnswerRow {
    uint32_t result;
    int message;
    JoinLine kind;
    uint32_t colour;
};
constexpr JoinAnswerRow kJoinAnswers[] = {
    {0, 80, JoinLine::Message, kRed},     {1, 2060, JoinLine::NameFirst, kRed},
    {2, 2061, JoinLine::NameFirst, kNameColour}, {3, 83, JoinLine::Message, kRed},
    {4, 608, JoinLine::Message, kRed},    {5, 1324, JoinLine::Message, kRed},
    {7, 71, JoinLine::Message, kRed},     {8, 1388, JoinLine::Format, kRed},
    {9, 1871, JoinLine::Message, kRed},
};

// --- Clan chat: the text from 28 on, at most 220 bytes ---
constexpr int kClanChatHead = 28, kClanChatLongest = 248;

// --- Rankings ---
constexpr int kRankingLength = 288, kRankedNames = 4, kRankedPoints = 244, kOwnPoints = 284, kRanks = 10;
constexpr const char* kRankingRule = "===========================================";
struct RankingStyle {
    uint32_t titleColour, lineColour;
    const char* title;
};
RankingStyle GetRankingStyle(int kind) {
    static constexpr RankingStyle kStyles[] = {
        {0x9B9B9B, 0xCDCDCD, "========== BLACKSMITH RANK ============"},
        {0x9BCD9B, 0xCDFFCD, "=========== ALCHEMIST RANK ============="},
        {0xCD9B9B, 0xFFCDCD, "============ HALMUND RANK ============="},
        {0x9B9B9B, 0xCDCDCD, "=========== KILLER RANK =============="},
    };
    if (kind >= 0 && kind < int(std::size(kStyles))) return kStyles[kind];
    return {0, 0, kRankingRule};
}

// --- Sounds ---
constexpr int kSoundName = 2, kSoundAct = 26, kSoundInterval = 27, kSoundObject = 31;
enum SoundAct { kPlayOnce = 0, kRepeat = 1, kStop = 2 };
constexpr float kWaveFar = 250, kWaveNear = 40, kWaveVolume = 1.0f;

// A wave the server names is a plain file name: a stem and one extension,
// each of the bytes a map name may hold, so that it never reaches outside
// the sound folder.
bool IsPlainWaveName(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (i != dot && !net::IsSafeMapName(name.substr(i, 1))) return false;
    return true;
}

// --- Small notices ---
struct TargetSkill {
    int32_t skillId, level;
};
constexpr TargetSkill kTargetSkills[] = {{10000, 5}, {20000, 5}, {20001, 5}, {40000, 1}};
constexpr int kNotice1950 = 1950;
constexpr game::ResultLine kMergeResults[] = {{0, 2171, kNoticeColour}, {1, 2172, kRed}, {2, 2173, kRed}};
constexpr int kDynamicNpcText = 2631;

// --- Rates: three totals, then 13-byte records of four kinds ---
constexpr int kRateHead = 16, kRateRecord = 13, kRateKinds = 4;
constexpr const char* kRateRule = "==================================================================";
constexpr int kRateHeaders[3] = {1933, 1934, 1935};
constexpr int kRateFormat = 2330;

} // namespace

namespace game {

void ZoneSocialPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<ZoneSocialPackets> kRoutes[] = {
        {0x00D7, &ZoneSocialPackets::OnChatRoomSign},      // 0x00D7
        {0x00D8, &ZoneSocialPackets::OnChatRoomClosed},    // 0x00D8
        {0x00DB, &ZoneSocialPackets::OnChatRoomMembers},   // 0x00DB
        {0x00DF, &ZoneSocialPackets::OnChatRoomChanged},   // 0x00DF
        {0x00FD, &ZoneSocialPackets::OnJoinAnswer},        // 0x00FD
        {0x02C5, &ZoneSocialPackets::OnJoinAnswerWide},    // 0x02C5
        {0x098A, &ZoneSocialPackets::OnClanInfo},          // 0x098A
        {0x0988, &ZoneSocialPackets::OnClanCounts},        // 0x0988
        {0x0989, &ZoneSocialPackets::OnClanLeave},         // 0x0989
        {0x098E, &ZoneSocialPackets::OnClanChat},          // 0x098E
        {0x097D, &ZoneSocialPackets::OnRanking},           // 0x097D
        {0x01D3, &ZoneSocialPackets::OnSoundEffect},       // 0x01D3
        {0x019E, &ZoneSocialPackets::OnTargetSkill10000},  // 0x019E
        {0x01E4, &ZoneSocialPackets::OnTargetSkill20000},  // 0x01E4
        {0x01F8, &ZoneSocialPackets::OnTargetSkill20001},  // 0x01F8
        {0x08B4, &ZoneSocialPackets::OnTargetSkill40000},  // 0x08B4
        {0x01E6, &ZoneSocialPackets::OnSkillCallText},     // 0x01E6
        {0x08CE, &ZoneSocialPackets::OnNotice1950},        // 0x08CE
        {0x08D6, &ZoneSocialPackets::OnDialogueNotice},    // 0x08D6
        {0x096F, &ZoneSocialPackets::OnMergeResult},       // 0x096F
        {0x0A15, &ZoneSocialPackets::OnMileageInfo},       // 0x0A15
        {0x0A17, &ZoneSocialPackets::OnDynamicNpcResult},  // 0x0A17
        {0x08CB, &ZoneSocialPackets::OnRateInfo},          // 0x08CB
        {0x097B, &ZoneSocialPackets::OnRateInfo},          // 0x097B
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// --- Chat rooms ---
// The title is what the packet holds after its head (a longer one is cut
// to its leading 60 bytes); the room is remembered with its owner.
CHATROOM_INFO ZoneSocialPackets::NoteRoom(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int total = std::min<int>(r.I16(2), length);
    CHATROOM_INFO room;
    if (total > kRoomHead) room.SetTitleFromServer(reinterpret_cast<const char*>(packet + kRoomHead), size_t(total - kRoomHead));
    room.type = r.U8(16);
    room.currentMembers = r.I16(14);
    room.memberLimit = r.I16(12);
    room.roomId = r.I32(8);
    m_context.state.m_chatRoomOwners[r.U32(8)] = r.U32(4);
    return room;
}

// An owner out of sight gets no sign; the room stays noted.
void ZoneSocialPackets::OnChatRoomSign(const uint8_t* packet, int length) {
    if (length < kRoomHead) return;
    const CHATROOM_INFO room = NoteRoom(packet, length);
    if (!m_context.mode.World()) return;
    if (CGameActor* owner = m_context.mode.FindActor(PacketReader(packet, length).I32(4)))
        owner->SendMsg(nullptr, kActorRoomSign, reinterpret_cast<intptr_t>(&room));
}

// A room that was never shown has no owner to look up: nothing is added.
void ZoneSocialPackets::OnChatRoomClosed(const uint8_t* packet, int length) {
    const uint32_t roomId = PacketReader(packet, length).U32(2);
    const auto& owners = m_context.state.m_chatRoomOwners;
    const auto found = owners.find(roomId);
    if (found != owners.end() && m_context.mode.World())
        if (CGameActor* owner = m_context.mode.FindActor(int32_t(found->second)))
            owner->SendMsg(nullptr, kActorRoomSignOff);
    IGameWindows& windows = m_context.windows;
    if (windows.HasWindow(window_ids::kChatRoomWnd) && uint32_t(m_context.state.m_chatRoomValues[3]) == roomId) {
        windows.CloseWindow(window_ids::kChatRoomWnd);
        windows.CloseWindow(window_ids::kChatRoomSettingsWnd);
    }
}

// The members of a room the user entered. The owner's sign goes while the
// user is inside; the list is shown only for the room the sign names, and
// the mode keeps that room, its member count the entries'.
void ZoneSocialPackets::OnChatRoomMembers(const uint8_t* packet, int length) {
    ModePacketState& state = m_context.state;
    state.m_chatJoinPending = 0;
    const PacketReader r(packet, length);
    const uint32_t roomId = r.U32(4);
    const auto found = state.m_chatRoomOwners.find(roomId);
    if (found == state.m_chatRoomOwners.end() || !m_context.mode.World()) return;
    CGameActor* owner = m_context.mode.FindActor(int32_t(found->second));
    if (!owner) return;
    const auto* sign = dynamic_cast<const UIChatRoomTitle*>(owner->m_nameBalloon);
    CHATROOM_INFO room = sign ? sign->m_room : CHATROOM_INFO{};
    const bool listed = sign && uint32_t(room.roomId) == roomId;
    owner->SendMsg(nullptr, kActorRoomSignOff);
    if (!listed) return;

    const int total = std::min<int>(r.U16(2), length);
    const int count = total > kMembersHead ? (total - kMembersHead) / kMemberSize : 0;
    std::vector<std::pair<std::string, int32_t>> members;
    members.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int at = kMembersHead + i * kMemberSize;
        members.emplace_back(r.Text(at + 4, kNameField), r.I32(at));
    }
    room.currentMembers = count;
    IGameWindows& windows = m_context.windows;
    windows.OpenWindow(window_ids::kChatRoomWnd);
    windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomClearMsg);
    windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomSettingsMsg, reinterpret_cast<intptr_t>(&room));
    for (const auto& [name, role] : members)
        windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomMemberMsg, reinterpret_cast<intptr_t>(name.c_str()), role);
    state.m_chatRoomTitle = room.title;
    state.m_chatRoomPassword = room.password;
    state.m_chatRoomValues = {room.type, count, room.memberLimit, room.roomId};
}

// The room window (opened when closed) takes the room's new settings; the
// mode keeps them as the room shown.
void ZoneSocialPackets::OnChatRoomChanged(const uint8_t* packet, int length) {
    if (length < kRoomHead) return;
    const CHATROOM_INFO room = NoteRoom(packet, length);
    ModePacketState& state = m_context.state;
    state.m_chatRoomTitle = room.title;
    state.m_chatRoomValues = {room.type, room.currentMembers, room.memberLimit, room.roomId};
    m_context.windows.OpenWindow(window_ids::kChatRoomWnd);
    m_context.windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomSettingsMsg, reinterpret_cast<intptr_t>(&room));
}

void ZoneSocialPackets::OnJoinAnswer(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    ShowJoinAnswer(r.Text(2, kNameField), r.U8(26));
}

void ZoneSocialPackets::OnJoinAnswerWide(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    ShowJoinAnswer(r.Text(2, kNameField), r.U32(26));
}

void ZoneSocialPackets::ShowJoinAnswer(const std::string& name, uint32_t result) {
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    for (const JoinAnswerRow& row : kJoinAnswers) {
        if (row.result != result) continue;
        const std::string text = m_context.client.MsgStr(row.message);
        const std::string line = row.kind == JoinLine::NameFirst ? name + text
                                 : row.kind == JoinLine::Format  ? text::CheckedFormat(text, {name})
                                                                 : text;
        m_context.mode.ShowChatLine(line, row.colour, false, 0);
        return;
    }
}

// --- The clan: the clan manager reads the records ---
void ZoneSocialPackets::OnClanInfo(const uint8_t* packet, int length) {
    CClanInfoMgr* clan = CClanInfoMgr::GetInstance();
    if (!clan || length < 0) return;
    // The manager drops a record whose names reach past the packet.
    ApplyClanInfo(*clan, packet, size_t(length));
}

void ZoneSocialPackets::OnClanCounts(const uint8_t* packet, int length) {
    if (CClanInfoMgr* clan = CClanInfoMgr::GetInstance(); clan && length >= 0)
        ApplyClanOnlineCount(*clan, packet, size_t(length));
}

void ZoneSocialPackets::OnClanLeave(const uint8_t* packet, int length) {
    CClanInfoMgr* clan = CClanInfoMgr::GetInstance();
    if (!clan || length < 0) return;
    if (CWorld* world = m_context.mode.World(); world && world->m_player) world->m_player->SetMarkValues(0, 0);
    ApplyClanLeft(*clan, packet, size_t(length));
}

void ZoneSocialPackets::OnClanChat(const uint8_t* packet, int length) {
    if (length < kClanChatHead || length > kClanChatLongest) return;
    const std::string text = PacketReader(packet, length).Text(kClanChatHead, length - kClanChatHead);
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, kClanChatColour, kClanChannel);
}

// --- Rankings: a title, ten ranks, the player's own points, framed: fourteen lines ---
void ZoneSocialPackets::OnRanking(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const RankingStyle style = GetRankingStyle(r.I16(2));
    IGameChat& chat = m_context.chat;
    chat.ChatUiMessage(ui_msg::kChatLine, style.title, style.titleColour, 0);
    char line[128];
    for (int rank = 1; rank <= kRanks; ++rank) {
        const std::string name = r.Text(kRankedNames + (rank - 1) * kNameField, kNameField);
        std::snprintf(line, sizeof line, "[ %2d ] %-18s  :  %4d POINT", rank, name.c_str(),
                      int(r.I32(kRankedPoints + (rank - 1) * 4)));
        chat.ChatUiMessage(ui_msg::kChatLine, line, style.lineColour, 0);
    }
    chat.ChatUiMessage(ui_msg::kChatLine, kRankingRule, style.titleColour, 0);
    std::snprintf(line, sizeof line, "MY POINT    :  %4d POINT ", int(r.I32(kOwnPoints)));
    chat.ChatUiMessage(ui_msg::kChatLine, line, style.lineColour, 0);
    chat.ChatUiMessage(ui_msg::kChatLine, kRankingRule, style.titleColour, 0);
    static_assert(kOwnPoints + 4 == kRankingLength);
}

// --- Sounds ---
// Once from where the object stands (or at the listener), again and again
// from the mode's repeating sounds, or a repeating one stopped.
void ZoneSocialPackets::OnSoundEffect(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const std::string name = r.Text(kSoundName, kNameField);
    if (!IsPlainWaveName(name)) {
        if (!m_context.state.m_refusedWaveLogged) NetLog("the server named a sound that is no plain file name");
        m_context.state.m_refusedWaveLogged = true;
        return;
    }
    IGameMoveServices& sounds = shell::Need<IGameMoveServices>();
    const int32_t objectId = r.I32(kSoundObject);
    switch (r.U8(kSoundAct)) {
    case kPlayOnce: {
        float x = 0, z = 0;
        CWorld* world = m_context.mode.World();
        const CGameActor* object = world ? m_context.mode.FindActor(objectId) : nullptr;
        if (object && world->m_player) {
            x = world->m_player->m_position[0] - object->m_position[0];
            z = world->m_player->m_position[2] - object->m_position[2];
        }
        sounds.PlayWave(name, x, 0, z, kWaveFar, kWaveNear, kWaveVolume);
        break;
    }
    case kRepeat:
        m_context.mode.AddSoundSource(name, objectId, r.U32(kSoundInterval));
        sounds.PlayWave(name, 0, 0, 0, kWaveFar, kWaveNear, kWaveVolume);
        break;
    case kStop: m_context.mode.RemoveSoundSource(name); break;
    default: break;
    }
}

// --- Small notices ---
void ZoneSocialPackets::OnTargetSkill10000(const uint8_t*, int) {
    m_context.mode.AimServerSkill(kTargetSkills[0].skillId, kTargetSkills[0].level);
}
void ZoneSocialPackets::OnTargetSkill20000(const uint8_t*, int) {
    m_context.mode.AimServerSkill(kTargetSkills[1].skillId, kTargetSkills[1].level);
}
void ZoneSocialPackets::OnTargetSkill20001(const uint8_t*, int) {
    m_context.mode.AimServerSkill(kTargetSkills[2].skillId, kTargetSkills[2].level);
}
void ZoneSocialPackets::OnTargetSkill40000(const uint8_t*, int) {
    m_context.mode.AimServerSkill(kTargetSkills[3].skillId, kTargetSkills[3].level);
}

void ZoneSocialPackets::OnSkillCallText(const uint8_t* packet, int length) {
    m_context.state.m_skillCallText = PacketReader(packet, length).Text(2, kNameField);
}

void ZoneSocialPackets::OnNotice1950(const uint8_t*, int) { m_context.mode.ShowMsgLine(kNotice1950, kRed, 0, false); }

void ZoneSocialPackets::OnDialogueNotice(const uint8_t*, int) {
    if (m_context.windows.HasWindow(window_ids::kNpcDialogueWnd))
        m_context.windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kDialogueNoticeMsg);
}

// Whatever the result, the merge window closes.
void ZoneSocialPackets::OnMergeResult(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int result = r.U8(6);
    if (const ResultLine* row = FindResult(kMergeResults, result)) {
        m_context.mode.ShowMsgLine(row->message, row->colour, 0, false);
        if (result == 0 && m_context.windows.HasWindow(window_ids::kItemMergeWnd))
            m_context.windows.SendWindowMsg(window_ids::kItemMergeWnd, window_msg::kRefresh, r.U16(2), r.U16(4));
    }
    m_context.windows.CloseWindow(window_ids::kItemMergeWnd);
}

void ZoneSocialPackets::OnMileageInfo(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    m_context.windows.OpenWindow(window_ids::kMileageWnd);
    m_context.windows.SendWindowMsg(window_ids::kMileageWnd, kMileageMsg, r.U8(2) != 0 ? 1 : 0, r.U32(4), r.U32(8),
                                    int8_t(r.U8(3)));
}

void ZoneSocialPackets::OnDynamicNpcResult(const uint8_t* packet, int length) {
    const uint32_t code = PacketReader(packet, length).U32(2);
    std::string text;
    if (code == 3) text = m_context.client.MsgStr(kDynamicNpcText);
    else if (code == 2) text = "dynamic npc not found ";
    else if (code == 1) text = "dynamic npc create error found(unknown) ";
    else return;
    m_context.mode.ShowChatLine(text, kNoticeColour, false, 0);
}

// --- Rates: three lines in the notice balloon and, framed, in the chat ---
void ZoneSocialPackets::OnRateInfo(const uint8_t* packet, int length) {
    if (length < kRateHead) return;
    const int records = (length - kRateHead) / kRateRecord;
    if (records == 0) return;
    const PacketReader r(packet, length);
    // Per kind the contribution to each rate, in the order of the totals
    // (rate 1, rate 3, rate 2); the last record of a kind holds.
    std::array<std::array<int32_t, 3>, kRateKinds> kinds{};
    for (int i = 0; i < records; ++i) {
        const int at = kRateHead + i * kRateRecord;
        const int kind = r.U8(at);
        if (kind >= kRateKinds) continue;
        kinds[kind] = {r.I32(at + 1), r.I32(at + 5), r.I32(at + 9)};
    }
    const std::array<int32_t, 3> totals = {r.I32(4), r.I32(8), r.I32(12)};
    const std::string format = m_context.client.MsgStr(kRateFormat);
    auto line = [&](int header, int field) {
        auto value = [](int32_t thousandths) { return double(thousandths) * 0.001; };
        return m_context.client.MsgStr(header) +
               text::CheckedFormat(format, {value(totals[field]), value(kinds[0][field]), value(kinds[3][field]),
                                            value(kinds[1][field]), g_session.m_serverName, value(kinds[2][field])});
    };
    // Rate 1 is the first field, rate 2 the third, rate 3 the second.
    const std::string lines[3] = {line(kRateHeaders[0], 0), line(kRateHeaders[1], 2), line(kRateHeaders[2], 1)};
    m_context.state.m_noticeBalloonTime = m_context.clock.NowMs();
    if (UITransBalloonText* balloon = NoticeBalloon(m_context)) {
        balloon->SetColorText(lines[0].c_str(), kRateBalloonColour);
        balloon->AddColorText(lines[1].c_str(), kRateBalloonColour);
        balloon->AddColorText(lines[2].c_str(), kRateBalloonColour);
        balloon->Move(TopBalloonX(m_context, *balloon), 51);
    }
    IGameChat& chat = m_context.chat;
    chat.ChatUiMessage(ui_msg::kChatLine, kRateRule, kRateColour, 0);
    for (const std::string& text : lines) chat.ChatUiMessage(ui_msg::kChatLine, text, kRateColour, 0);
    chat.ChatUiMessage(ui_msg::kChatLine, kRateRule, kRateColour, 0);
}

} // namespace game
