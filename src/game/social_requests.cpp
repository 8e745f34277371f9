// The requests of chat rooms, the party, the guild, friends and family:
// each message checks what it can here (membership, a pending join, name
// lengths) and sends one request. Names and texts always fit their fields
// with a closing zero.
#include "game/social_requests.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/tables/guild_info.h"
#include "game/game_chat_neighbours.h"
#include "game/game_chat_text.h"
#include "game/game_name_services.h"
#include "game/game_neighbours.h"
#include "game/guild_rights.h"
#include "game/mode_messages.h"
#include "game/request_builder.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "ui/balloon/chatroom_info.h"
#include "ui/manager/window_id.h"

namespace {

using game::Request;

constexpr uint32_t kYellow = 0xFFFF00, kRefusedColour = 0x6E96FF;
constexpr uint32_t kChatJoinGapMs = 1000;
constexpr int kMessengerShowMsg = 6, kMessengerFriendTab = 178;
constexpr int kNameTooLongText = 531, kPartyLockedText = 1387, kInvitedText = 2059, kWrongGuildNameText = 366,
              kBlankInGuildNameText = 2427, kHashInGuildNameText = 1124, kGuildRequestText = 382,
              kLoggedOnText = 485, kLoggedOffText = 486;
constexpr int kNoHashService = 12;
constexpr int kLoginNoticeDisplay = 4;
constexpr size_t kNameField = 24, kGuildNameField = 40, kRoomPasswordField = 8;
// Reason, notice subject and notice text fields.
constexpr size_t kReasonField = 40, kSubjectField = 60, kNoticeField = 120;
constexpr size_t kMaxEmblemBytes = 2044, kMaxGuildListBytes = 2048, kListHead = 4;
constexpr size_t kPositionEntry = 12, kSettingEntry = 40;

// The chat room the user set up, kept in a replay as client event 904 so
// that playback knows its title and values: u16 0x08AE, u16 904, u16 the
// record's length, u32 the title's length, u32 the password's, the four
// values, then the title without terminator. A replay file is handed
// around, so the room's password is never written: its length is 0.
constexpr int kRecording = 2;
constexpr uint16_t kClientEvent = 0x08AE, kChatRoomEvent = 904;
constexpr size_t kRoomRecordHead = 30, kMostRecord = 0xFFFF;

void Put(std::vector<uint8_t>& out, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

const char* Text(intptr_t a) { return a ? reinterpret_cast<const char*>(a) : ""; }

// A request of two 32-bit arguments at most: message, packet, how many of
// a1 and a2 it carries (4 bytes each unless the widths say otherwise).
struct ForwardRequest {
    int msg;
    uint16_t id;
    int widths[3];  // of a1, a2, a3; 0: not carried
};
constexpr ForwardRequest kForwardRequests[] = {
    {96, 0x0102, {4, 0, 0}},  {105, 0x014D, {0, 0, 0}}, {107, 0x014F, {4, 0, 0}}, {109, 0x0157, {4, 0, 0}},
    {114, 0x016B, {4, 4, 0}}, {120, 0x0172, {4, 4, 0}}, {125, 0x0180, {4, 0, 0}}, {127, 0x0183, {4, 4, 0}},
    {176, 0x0208, {4, 4, 4}}, {177, 0x0203, {4, 4, 0}}, {180, 0x01F9, {4, 0, 0}}, {260, 0x07D7, {4, 1, 1}},
    {261, 0x07DA, {4, 0, 0}}, {284, 0x097C, {2, 0, 0}}, {61, 0x0100, {0, 0, 0}}, {48, 0x00E3, {0, 0, 0}},
};

bool HasBlank(const std::string& name) {
    constexpr char kWideBlank[] = "\xA1\xA1";
    if (name.find(' ') != std::string::npos) return true;
    if (name.size() >= 2 && (name.compare(0, 2, kWideBlank) == 0 || name.compare(name.size() - 2, 2, kWideBlank) == 0))
        return true;
    return false;
}

} // namespace

namespace game {

// The requests the guild window's member tab makes when it opens (the tab
// a new window opens while the others are not built). Made and closed again
// at the entry, the window left the damage digits over the characters
// undrawn for the rest of the map, so the entry asks for the same data
// itself.
void SocialRequests::AskForGuildData() {
    constexpr int kAskRights = 105, kAskData = 107, kInformation = 0, kMembers = 1;
    if (g_guildInfo.m_tabMask == -1) m_context.mode.SendMsg(kAskRights);
    if (g_guildInfo.m_masterName.empty()) m_context.mode.SendMsg(kAskData, kInformation);
    g_guildInfo.m_requested[kMembers] = 1;
    m_context.mode.SendMsg(kAskData, kMembers);
}

bool SocialRequests::OnMessage(int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    switch (msg) {
    case 43: case 44:
        if (a1 && (msg == 43 || m_context.windows.HasWindow(window_ids::kChatRoomWnd)))
            SendChatRoomSettings(msg == 43 ? 0x00D5 : 0x00DE, *reinterpret_cast<const CHATROOM_INFO*>(a1));
        return true;
    case mode_msg::kJoinChatRoom: JoinChatRoom(int32_t(a1), Text(a2)); return true;
    case 46: {
        std::vector<uint8_t> packet = Request(0x00E0).U32(uint32_t(a2)).Field(Text(a1), kNameField).Done();
        Send(packet);
        return true;
    }
    case 47: Send(Request(0x00E2).Field(Text(a1), kNameField).Done()); return true;
    case 48:
        if (m_context.windows.HasWindow(window_ids::kChatRoomWnd)) SendForward(msg, a1, a2, a3);
        return true;
    case 58: case 282: StartPartyCreation(msg, Text(a1)); return true;
    case mode_msg::kPartyInvite: InviteToParty(Text(a1)); return true;
    case mode_msg::kPartyAnswer:
        Send(Request(0x02C7).U32(uint32_t(a1)).U8(a2 != 0).Done());
        if (a2) m_context.windows.OpenWindow(window_ids::kMessengerGroupWnd);
        else g_session.m_pendingPartyName.clear();
        return true;
    case 62:
        if (g_session.m_isPartyLeader) {
            const std::string name = Text(a1);
            const MEMBER_INFO member = g_session.FindPartyMemberByName(name);
            Send(Request(0x0103).U32(uint32_t(member.m_aid)).Field(name, kNameField).Done());
        }
        return true;
    case 102: case 103: case 104: SendGuildEdits(msg, a1, size_t(a2)); return true;
    case 106: DissolveGuild(Text(a1)); return true;
    case mode_msg::kEmblemRequest:
        m_emblemRequests.remove(int32_t(a1));
        if (m_context.names.ShowsGuildEmblems()) Send(Request(0x0151).U32(uint32_t(a1)).Done());
        return true;
    case 110: case 111: LeaveOrExpelGuild(msg, a1, a2); return true;
    case 112: CreateGuild(Text(a1)); return true;
    case mode_msg::kGuildInvite: case mode_msg::kAllianceRequest:
        Send(Request(msg == mode_msg::kGuildInvite ? 0x0168 : 0x0170)
                           .U32(uint32_t(a1)).U32(uint32_t(g_session.m_aid)).U32(uint32_t(g_session.m_gid)).Done());
        return true;
    case 118:
        Send(Request(0x016E)
                           .U32(uint32_t(a1))
                           .Field(TaggedText(Text(a2), kSubjectField), kSubjectField)
                           .Field(TaggedText(Text(a3), kNoticeField), kNoticeField)
                           .Done());
        return true;
    case mode_msg::kQueueEmblemRequest:
        // One entry per guild: the emblem request takes every entry of it.
        if (std::find(m_emblemRequests.begin(), m_emblemRequests.end(), int32_t(a1)) == m_emblemRequests.end())
            m_emblemRequests.push_back(int32_t(a1));
        return true;
    case mode_msg::kLoginNotice:
        if (g_session.m_isLoginOutMsg == 1)
            m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(a2 ? kLoggedOnText : kLoggedOffText), {Text(a1)}), kYellow,
                         false, kLoginNoticeDisplay);
        return true;
    case mode_msg::kCoupleAnswer: case mode_msg::kBabyAnswer:
        Send(Request(msg == mode_msg::kCoupleAnswer ? 0x01E3 : 0x01F7)
                           .U32(uint32_t(m_context.state.m_familyRequestIds[0]))
                           .U32(uint32_t(m_context.state.m_familyRequestIds[1]))
                           .U32(uint32_t(a2))
                           .Done());
        return true;
    case 169:
        Send(
            Request(0x01E8).Field(g_session.m_pendingPartyName, kNameField).U8(uint32_t(a2)).U8(uint32_t(a3)).Done());
        return true;
    case mode_msg::kFriendAnswer:
        if (a3) {
            m_context.windows.OpenWindow(window_ids::kMessengerGroupWnd);
            m_context.windows.SendWindowMsg(window_ids::kMessengerGroupWnd, kMessengerShowMsg, kMessengerFriendTab, 1);
        }
        SendForward(msg, a1, a2, a3);
        return true;
    case 262: m_context.windows.OpenWindow(window_ids::kBookingChoiceWnd); return true;
    case 266: m_context.windows.OpenWindow(window_ids::kBookingListWnd); return true;
    case 283: RequestGuildByName(Text(a1)); return true;
    default: return SendForward(msg, a1, a2, a3);
    }
}

bool SocialRequests::SendForward(int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    const auto row = std::find_if(std::begin(kForwardRequests), std::end(kForwardRequests),
                                  [msg](const ForwardRequest& r) { return r.msg == msg; });
    if (row == std::end(kForwardRequests)) return false;
    Request request(row->id);
    const intptr_t args[3] = {a1, a2, a3};
    for (int i = 0; i < 3; ++i)
        if (row->widths[i] == 1) request.U8(uint32_t(args[i]));
        else if (row->widths[i] == 2) request.U16(uint32_t(args[i]));
        else if (row->widths[i] == 4) request.U32(uint32_t(args[i]));
    Send(request.Done());
    return true;
}

// The language tag before the window's text in font-escape mode; the text
// is cut at a whole character so that the field ends with a zero.
std::string SocialRequests::TaggedText(const std::string& text, size_t field) {
    const std::string tag = m_context.chat.FontEscape();
    if (tag.size() + 1 >= field) return game::CutChatText(text, field - 1);
    return tag + game::CutChatText(text, field - 1 - tag.size());
}

void SocialRequests::SendChatRoomSettings(uint16_t id, const CHATROOM_INFO& room) {
    m_context.state.m_chatRoomTitle = room.title;
    m_context.state.m_chatRoomPassword = room.password;
    m_context.state.m_chatRoomValues = {room.type, room.currentMembers, room.memberLimit, room.roomId};
    RecordChatRoomForReplay();
    // The title fills what the 16-bit length leaves after the head.
    constexpr size_t kHead = 15, kMaxTitle = 0xFFFF - kHead;
    const std::string title = room.title.substr(0, kMaxTitle);
    std::vector<uint8_t> password(kRoomPasswordField, 0);
    std::memcpy(password.data(), room.password.data(), std::min(room.password.size(), kRoomPasswordField));
    Request request(id);
    request.U16(0).U16(uint32_t(room.memberLimit)).U8(uint32_t(room.type)).Bytes(password.data(), password.size());
    request.Bytes(reinterpret_cast<const uint8_t*>(title.data()), title.size());
    Send(request.WithLength());
}

// One join at a time: a join with no answer for more than a second no
// longer blocks the next.
void SocialRequests::JoinChatRoom(int32_t roomId, const std::string& password) {
    const uint32_t now = m_context.clock.NowMs();
    if (now - m_lastChatJoinTime > kChatJoinGapMs) m_context.state.m_chatJoinPending = 0;
    if (m_context.windows.HasWindow(window_ids::kChatRoomWnd) || m_context.state.m_chatJoinPending) return;
    m_context.state.m_chatJoinPending = 1;
    m_lastChatJoinTime = now;
    std::vector<uint8_t> field(kRoomPasswordField, 0);
    std::memcpy(field.data(), password.data(), std::min(password.size(), kRoomPasswordField));
    Send(Request(0x00D9).U32(uint32_t(roomId)).Bytes(field.data(), field.size()).Done());
}

// Message 58 (chat command) checks the name's length and opens the party
// settings; message 282 (the settings window) only stores the name.
void SocialRequests::StartPartyCreation(int msg, const std::string& name) {
    if (g_session.m_isMsg1387) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(kPartyLockedText), kRefusedColour, false);
        return;
    }
    if (g_session.GetPartyMemberCount() > 0) return;
    if (msg == 58) {
        if (name.size() > kNameField - 1) {
            m_context.windows.MessageBox(m_context.client.MsgStr(kNameTooLongText), game::kBoxOk);
            return;
        }
        m_context.windows.CloseWindow(window_ids::kPartySettingWnd);
        m_context.windows.OpenWindow(window_ids::kPartySettingWnd);
    } else {
        m_context.windows.CloseWindow(window_ids::kPartyNameWnd);
    }
    g_session.m_pendingPartyName = game::CutChatText(name, kNameField - 1);
}

void SocialRequests::InviteToParty(const std::string& name) {
    if (name.size() >= kNameField) {
        m_context.windows.MessageBox(m_context.client.MsgStr(kNameTooLongText), game::kBoxOk);
        return;
    }
    Send(Request(0x0874).Field(name, kNameField).Done());
    if (g_session.m_isPartyLeader) m_context.mode.ShowChatLine(name + m_context.client.MsgStr(kInvitedText), kYellow, false);
}

// 102: the emblem the window passes; 103 and 104: the edits the guild
// windows kept, which go once sent.
void SocialRequests::SendGuildEdits(int msg, intptr_t data, size_t size) {
    if (m_context.chat.GuildId() == 0) return;
    if (msg == 102) {
        // Only the master's emblem goes out, and never an empty one.
        if (!g_guildInfo.m_isMaster || !data || size == 0 || size > kMaxEmblemBytes) return;
        Send(Request(0x0153).U16(0).Bytes(reinterpret_cast<const uint8_t*>(data), size).WithLength());
        return;
    }
    if (msg == 103) {
        Request request(0x0155);
        request.U16(0);
        size_t count = 0;
        for (const auto& [key, edit] : g_guildInfo.m_memberPositionEdits) {
            if (kListHead + (count + 1) * kPositionEntry > kMaxGuildListBytes) break;
            request.U32(uint32_t(edit.m_accountId)).U32(uint32_t(edit.m_charId)).U32(uint32_t(edit.m_positionId));
            ++count;
        }
        Send(request.WithLength());
        g_guildInfo.m_memberPositionEdits.clear();
        return;
    }
    Request request(0x0161);
    request.U16(0);
    size_t count = 0;
    for (const auto& [key, edit] : g_guildInfo.m_positionEdits) {
        if (kListHead + (count + 1) * kSettingEntry > kMaxGuildListBytes) break;
        const uint32_t rights = (edit.m_canInvite ? 0x1u : 0u) | (edit.m_canPunish ? 0x10u : 0u) |
                                (edit.m_canUseStorage ? 0x100u : 0u);
        request.U32(uint32_t(edit.m_positionId)).U32(rights).U32(uint32_t(edit.m_ranking));
        request.U32(uint32_t(edit.m_tributePercent)).Field(edit.m_positionName, kNameField);
        ++count;
    }
    Send(request.WithLength());
    g_guildInfo.m_positionEdits.clear();
}

void SocialRequests::DissolveGuild(const std::string& name) {
    if (m_context.chat.GuildId() == 0) return;
    const std::string field = name.substr(0, kGuildNameField - 1);
    if (field != g_guildInfo.m_guildName) {
        m_context.windows.MessageBox(m_context.client.MsgStr(kWrongGuildNameText), game::kBoxOk);
        return;
    }
    Send(Request(0x015D).Field(field, kGuildNameField).Done());
}

// 110: the player leaves with a reason; 111: a member (a1: its guild,
// account and character ids) is expelled with a reason (a2).
void SocialRequests::LeaveOrExpelGuild(int msg, intptr_t a1, intptr_t a2) {
    if (msg == 110) {
        Send(Request(0x0159)
                           .U32(uint32_t(m_context.chat.GuildId()))
                           .U32(uint32_t(g_session.m_aid))
                           .U32(uint32_t(g_session.m_gid))
                           .Field(TaggedText(Text(a1), kReasonField), kReasonField)
                           .Done());
        return;
    }
    if (m_context.chat.GuildId() == 0 || !a1) return;
    const auto* ids = reinterpret_cast<const int32_t*>(a1);
    Send(Request(0x015B)
                       .U32(uint32_t(ids[0]))
                       .U32(uint32_t(ids[1]))
                       .U32(uint32_t(ids[2]))
                       .Field(TaggedText(Text(a2), kReasonField), kReasonField)
                       .Done());
}

void SocialRequests::CreateGuild(const std::string& name) {
    if (HasBlank(name)) {
        const std::string text = m_context.client.MsgStr(kBlankInGuildNameText);
        m_context.mode.ShowChatLine(text.empty() || text.rfind("NO MSG", 0) == 0 ? "Can NOT use space in Guild Name !!" : text,
                     kRefusedColour, false);
        return;
    }
    if (m_context.client.ServiceType() == kNoHashService && name.find('#') != std::string::npos) {
        m_context.windows.MessageBox(m_context.client.MsgStr(kHashInGuildNameText), game::kBoxOk);
        return;
    }
    if (name.size() >= kNameField) {
        m_context.windows.MessageBox(m_context.client.MsgStr(kNameTooLongText), game::kBoxOk);
        return;
    }
    Send(Request(0x0165).U32(uint32_t(g_session.m_gid)).Field(name, kNameField).Done());
}

void SocialRequests::RequestGuildByName(const std::string& name) {
    if (m_context.chat.GuildId() == 0 || !g_guildCanInvite) return;
    if (name.size() > kNameField - 1) {
        m_context.windows.MessageBox(m_context.client.MsgStr(kNameTooLongText), game::kBoxOk);
        return;
    }
    Send(Request(0x0916).Field(name, kNameField).Done());
    m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(kGuildRequestText), {name}), kYellow, false);
}

// Only while the recorder records; a room whose title would not fit the
// record's 16-bit length is not kept.
void SocialRequests::RecordChatRoomForReplay() {
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.GetState() != kRecording) return;
    const size_t total = kRoomRecordHead + m_context.state.m_chatRoomTitle.size();
    if (total > kMostRecord) return;
    std::vector<uint8_t> record;
    Put(record, kClientEvent, 2);
    Put(record, kChatRoomEvent, 2);
    Put(record, uint32_t(total), 2);
    Put(record, uint32_t(m_context.state.m_chatRoomTitle.size()), 4);
    Put(record, 0, 4);  // the password's length
    for (const int32_t value : m_context.state.m_chatRoomValues) Put(record, uint32_t(value), 4);
    record.insert(record.end(), m_context.state.m_chatRoomTitle.begin(), m_context.state.m_chatRoomTitle.end());
    replay.WritePacket(int(record.size()), record.data(), IReplayRecorder::kPacketRecord, 0);
}

} // namespace game
