// The player's social ties as the zone server reports them: party creation
// and options, the party booking board, friends (requests, removal, on-line
// state), the partner notice, marriage, adoption and star-place requests,
// chat rooms, the whisper block list and coloured talk. Most become chat
// lines or open the request windows.
#include <string>

#include "actors/game_actor.h"
#include "data/tables/party_booking_mgr.h"
#include "game/game_mode.h"
#include "game/packets/trade_packets.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "game/packets/result_lines.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/balloon/chatroom_info.h"
#include "world/world.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"

namespace {

using game::FindResult;
using game::PacketReader;
using game::ResultLine;

constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kNotice = 0xFFFF00, kInviteColour = 0x64FFFF;
constexpr int kPartyDisplay = 11;
constexpr int kRefreshMsg = 60, kFriendAcceptMsg = 95, kCoupleMsg = 90, kBabyMsg = 91, kStarPlaceMsg = 91;
constexpr int kRoomSettingsMsg = 34, kRoomOwnerMsg = 43, kRoomMemberMsg = 44, kRoomRoleMsg = 46;
constexpr int kFriendAnswerMsg = 176;
constexpr int kActorColourTalk = 7;
constexpr int kNameField = 24;
constexpr size_t kTalkLineBytes = 255;

// Party option texts: the party, its experience, pick-up and sharing rules,
// and the values.
constexpr int kPartyText = 291, kExpText = 292, kPickUpText = 293, kShareText = 738, kEachText = 287,
              kEvenText = 288, kAnyoneText = 290, kLevelGapText = 1535, kSharedByMasterText = 373;

constexpr ResultLine kPartyCreated[] = {{0, 77, kNotice}, {1, 78, kRed}, {2, 79, kRed}, {3, 1387, kRed}};
constexpr ResultLine kRoomCreated[] = {{0, 64, kNotice}, {1, 65, kRed}, {2, 66, kRed}};
constexpr ResultLine kRoomRefused[] = {{0, 67, kRed},  {1, 7, kRed},    {2, 68, kRed}, {4, 55, kRed},
                                       {5, 432, kRed}, {6, 433, kRed}, {7, 434, kRed}};
// The whisper block result: kind 0 (everyone) or 1 (one name), result 0 or 1.
constexpr ResultLine kWhisperBlock[] = {{0, 58, kYellow}, {1, 59, kYellow}, {2, 60, kYellow}, {3, 61, kYellow}};
constexpr int kBookingFailed = 1826, kBookingFull = 1941, kBookingNone = 1827, kBookingDeleteFailed = 1828,
              kBookingDeleteGone = 1829;
constexpr int kPartnerText = 836, kNoBlockedNames = 62, kBlockedNames = 63;

std::string PartyLine(const std::string& party, const std::string& topic, const std::string& value) {
    return party + " - " + topic + " : " + value;
}

} // namespace

void CGameMode::RegisterSocialHandlers() {
    // --- Party ---
    m_pump.On(0x00FA, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).U8(2);
        m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        if (const ResultLine* row = FindResult(kPartyCreated, result)) ShowMsgLine(row->message, row->colour, 0, false);
        if (result == 0) m_windows.OpenWindow(window_ids::kMessengerGroupWnd);
    });
    m_pump.On(0x0101, [this](const uint8_t* p, int n) {
        const int32_t value = PacketReader(p, n).I32(2);
        g_session.m_partySettings[0] = value;
        if (m_windows.HasWindow(window_ids::kPartySettingWnd)) m_windows.SendWindowMsg(window_ids::kPartySettingWnd, kRefreshMsg);
        m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        if (value == 0 || value == 1)
            ShowChatLine(PartyLine(m_client.MsgStr(kPartyText), m_client.MsgStr(kExpText),
                                   m_client.MsgStr(value == 0 ? kEachText : kEvenText)),
                         kYellow, false, kPartyDisplay);
        else if (value == 2)
            ShowMsgLine(kSharedByMasterText, kYellow, kPartyDisplay, false);
    });
    m_pump.On(0x07D8, [this](const uint8_t* p, int n) { OnPartyOptions(p, n); });
    m_pump.On(0x02C9, [this](const uint8_t* p, int n) {
        const uint8_t value = PacketReader(p, n).U8(2);
        g_session.m_partyInviteAllowed = value;
        ShowMsgLine(value ? 1325 : 1326, kInviteColour, 0, false);
    });

    // --- Party booking: the board's lists live in the session's booking
    // manager; the booking windows read them. ---
    m_pump.On(0x0803, [this](const uint8_t* p, int n) {
        const int16_t result = PacketReader(p, n).I16(2);
        if (result != 0) {
            m_windows.MessageBox(m_client.MsgStr(result == 2 ? kBookingFull : kBookingFailed), game::kBoxOk);
            return;
        }
        g_session.m_mapInfo.m_registerTime = m_clock.NowMs();
        m_windows.OpenWindow(window_ids::kSeekPartyWnd);
        if (m_windows.HasWindow(window_ids::kSeekPartyWnd) && m_windows.HasWindow(window_ids::kBookingChoiceWnd))
            m_windows.CloseWindow(window_ids::kBookingChoiceWnd);
    });
    m_pump.On(0x0805, [this](const uint8_t* p, int n) {
        if (!m_windows.HasWindow(window_ids::kBookingListWnd)) return;
        constexpr int kHead = 5;
        if (n < kHead) return;
        if ((n - kHead) / int(PARTY_BOOKING_ENTRY::kSize) == 0) {
            m_windows.MessageBox(m_client.MsgStr(kBookingNone), game::kBoxOk);
            g_session.m_mapInfo.m_morePages = 0;
            return;
        }
        ApplyPartyBookingResults(g_session.m_mapInfo, p, size_t(n));
    });
    m_pump.On(0x0809, [](const uint8_t* p, int n) { ApplyPartyBookingNew(g_session.m_mapInfo, p, size_t(n)); });
    m_pump.On(0x0807, [this](const uint8_t* p, int n) {
        const uint16_t result = PacketReader(p, n).U16(2);
        if (result > 3) return;
        if (result == 2) {
            m_windows.MessageBox(m_client.MsgStr(kBookingDeleteFailed), game::kBoxOk);
            return;
        }
        if (result == 3) m_windows.MessageBox(m_client.MsgStr(kBookingDeleteGone), game::kBoxOk);
        m_windows.CloseWindow(window_ids::kSeekPartyWnd);
    });
    m_pump.On(0x080B, [](const uint8_t* p, int n) { ApplyPartyBookingRemoved(g_session.m_mapInfo, p, size_t(n)); });
    m_pump.On(0x080A, [](const uint8_t* p, int n) { ApplyPartyBookingJobs(g_session.m_mapInfo, p, size_t(n)); });

    // --- Friends ---
    m_pump.On(0x0207, [this](const uint8_t* p, int n) { OnFriendRequest(p, n); });
    m_pump.On(0x020A, [](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        if (g_session.RemoveFriend(r.I32(6))) g_session.RefreshFriendListWnd();
    });
    // The session announces the log-on or log-off while "/loginout" is on.
    m_pump.On(0x0206, [](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        if (g_session.SetFriendOnline(r.I32(2), r.I32(6), r.U8(10))) g_session.RefreshFriendListWnd();
    });
    m_pump.On(0x0205, [this](const uint8_t* p, int n) {
        const std::string partner = PacketReader(p, n).Text(2, kNameField);
        ShowChatLine(text::CheckedFormat(m_client.MsgStr(kPartnerText), {g_session.GetPlayerName(), partner}),
                     kNotice);
    });

    // --- Marriage, adoption and star place ---
    for (const uint16_t id : {uint16_t(0x01E2), uint16_t(0x01F6)})
        m_pump.On(id, [this, id](const uint8_t* p, int n) {
            const PacketReader r(p, n);
            m_familyRequestIds = {r.I32(2), r.I32(6)};
            const std::string name = r.Text(10, kNameField);
            const int window = id == 0x01E2 ? window_ids::kCoupleAcceptWnd : window_ids::kBabyAcceptWnd;
            m_windows.OpenWindow(window);
            m_windows.SendWindowMsg(window, id == 0x01E2 ? kCoupleMsg : kBabyMsg, r.I32(6),
                                    reinterpret_cast<intptr_t>(name.c_str()));
        });
    m_pump.On(0x0253, [this](const uint8_t* p, int n) {
        m_windows.OpenWindow(window_ids::kStarPlaceWnd);
        m_windows.SendWindowMsg(window_ids::kStarPlaceWnd, kStarPlaceMsg, PacketReader(p, n).U8(2));
    });

    // --- Chat rooms ---
    m_pump.On(0x00D6, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).U8(2);
        m_chatJoinPending = 0;
        const ResultLine* row = FindResult(kRoomCreated, result);
        if (!row) return;
        ShowMsgLine(row->message, row->colour, 0, true);
        if (result != 0) return;
        m_windows.OpenWindow(window_ids::kChatRoomWnd);
        m_isChatRoomOwner = 1;
        const CHATROOM_INFO room = game::ChatRoomRecord(*this);
        m_windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomSettingsMsg, reinterpret_cast<intptr_t>(&room));
        m_windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomOwnerMsg);
        m_windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomMemberMsg, reinterpret_cast<intptr_t>(g_session.GetPlayerName()));
    });
    m_pump.On(0x00E1, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const std::string name = r.Text(6, kNameField);
        m_windows.OpenWindow(window_ids::kChatRoomWnd);
        m_windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomRoleMsg, reinterpret_cast<intptr_t>(name.c_str()), r.I32(2));
    });
    m_pump.On(0x00DA, [this](const uint8_t* p, int n) {
        m_chatJoinPending = 0;
        if (const ResultLine* row = FindResult(kRoomRefused, PacketReader(p, n).U8(2)))
            ShowMsgLine(row->message, row->colour, 0, true);
    });

    // --- Whisper block ---
    m_pump.On(0x00D2, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        m_whisperSettingPending = 0;
        const int kind = r.U8(2), result = r.U8(3);
        if (kind > 1 || result > 1) return;
        if (const ResultLine* row = FindResult(kWhisperBlock, kind * 2 + result))
            ShowMsgLine(row->message, row->colour, 0, false);
    });
    m_pump.On(0x00D4, [this](const uint8_t* p, int n) {
        constexpr int kHead = 4;
        const PacketReader r(p, n);
        const int count = n > kHead ? (n - kHead) / kNameField : 0;
        ShowMsgLine(count > 0 ? kBlockedNames : kNoBlockedNames, kNotice, 0, true);
        for (int i = 0; i < count; ++i) ShowChatLine(r.Text(kHead + i * kNameField, kNameField), kNotice, false);
    });

    m_pump.On(0x02C1, [this](const uint8_t* p, int n) { OnColouredTalk(p, n); });
}

// Each value with a text gets its line.
void CGameMode::OnPartyOptions(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int32_t exp = r.I32(2), pickUp = r.U8(6), share = r.U8(7);
    g_session.m_partySettings[0] = exp;
    g_session.m_partySettings[1] = pickUp;
    g_session.m_partySettings[2] = share;
    if (m_windows.HasWindow(window_ids::kPartySettingWnd)) m_windows.SendWindowMsg(window_ids::kPartySettingWnd, kRefreshMsg);
    m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    const std::string party = m_client.MsgStr(kPartyText);
    auto line = [&](int topic, int value) {
        ShowChatLine(PartyLine(party, m_client.MsgStr(topic), m_client.MsgStr(value)), kYellow, false, kPartyDisplay);
    };
    if (exp == 0 || exp == 1) line(kExpText, exp == 0 ? kEachText : kEvenText);
    if (exp == 2)
        ShowChatLine(PartyLine(party, m_client.MsgStr(kExpText), m_client.MsgStr(kEachText)) + "(" +
                         m_client.MsgStr(kLevelGapText) + ")",
                     kYellow, false, kPartyDisplay);
    if (pickUp == 0 || pickUp == 1) line(kPickUpText, pickUp == 0 ? kEachText : kAnyoneText);
    if (share == 0 || share == 1) line(kShareText, share == 0 ? kEachText : kEvenText);
}

// "/notrade" (or an account the client information marks) refuses at once.
void CGameMode::OnFriendRequest(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int32_t accountId = r.I32(2), charId = r.I32(6);
    if (m_names.IsYellowAid(g_session.m_aid) || g_session.m_isNoTrade) {
        SendMsg(kFriendAnswerMsg, accountId, charId, 0);
        return;
    }
    const std::string name = r.Text(10, kNameField);
    m_windows.OpenWindow(window_ids::kFriendAcceptWnd);
    m_windows.SendWindowMsg(window_ids::kFriendAcceptWnd, kFriendAcceptMsg, accountId, charId,
                            reinterpret_cast<intptr_t>(name.c_str()));
}

// A non-player character's talk in its own colour: a chat line, a balloon
// over another actor, and the chat log while it is saved.
void CGameMode::OnColouredTalk(const uint8_t* packet, int length) {
    constexpr int kHead = 12;
    const PacketReader r(packet, length);
    const int32_t id = r.I32(4);
    if (length < kHead || g_session.IsActorChatIgnored(id)) return;
    std::string text = r.Text(kHead, length - kHead);
    if (text.size() > kTalkLineBytes) text.resize(kTalkLineBytes);
    const uint32_t colour = r.U32(8);
    ShowChatLine(text, colour, false);
    if (m_world && id != g_session.m_aid)
        if (CGameActor* actor = FindActor(id))
            actor->SendMsg(nullptr, kActorColourTalk, reinterpret_cast<intptr_t>(text.c_str()), intptr_t(colour));
    if (m_names.IsChatAutoSaveOn()) WriteAdminChatLog(text);
}
