// The player's social ties as the zone server reports them: party creation
// and options, the party booking board, friends (requests, removal, on-line
// state), the partner notice, marriage, adoption and star-place requests,
// chat rooms, the whisper block list and coloured talk. Most become chat
// lines or open the request windows.
#include <string>

#include "game/packets/social_packets.h"

#include "actors/game_actor.h"
#include "data/tables/party_booking_mgr.h"
#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packets/trade_packets.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "game/packets/result_lines.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/balloon/chatroom_info.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::FindResult;
using game::PacketReader;
using game::ResultLine;

// Colours are packed with red in the low byte, so 0x0000FF is red, 0x00FFFF is red plus green, and
// 0xFFFF00 comes out as cyan.
constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kNotice = 0xFFFF00, kInviteColour = 0x64FFFF;
// Display argument for the lines about party options; the party creation and invite lines pass 0
// instead.
constexpr int kPartyDisplay = 11;
// The booking list's own redraw: its window command 247.
constexpr int kWindowCommand = 6, kBookingListRedraw = 247;
// Message numbers are private to the window that receives them: 91 goes to both the adoption
// window and the star-place window with different arguments.
constexpr int kFriendAcceptMsg = 95, kCoupleMsg = 90, kBabyMsg = 91, kStarPlaceMsg = 91;
constexpr int kRoomSettingsMsg = 34, kRoomOwnerMsg = 43, kRoomMemberMsg = 44, kRoomRoleMsg = 46;
constexpr int kActorColourTalk = 7;
// Names travel in fixed 24-byte fields, which is also the stride of the whisper block list.
constexpr int kNameField = 24;
constexpr size_t kTalkLineBytes = 255;

// Party option texts: the party, its experience, pick-up and sharing rules,
// and the values.
constexpr int kPartyText = 291, kExpText = 292, kPickUpText = 293, kShareText = 738, kEachText = 287,
              kEvenText = 288, kAnyoneText = 290, kLevelGapText = 1535, kSharedByMasterText = 373;

// Each row holds a result code, a message id and a colour. A code without a row prints nothing,
// because the handlers test the pointer FindResult returns.
constexpr ResultLine kPartyCreated[] = {{0, 77, kNotice}, {1, 78, kRed}, {2, 79, kRed}, {3, 1387, kRed}};
constexpr ResultLine kRoomCreated[] = {{0, 64, kNotice}, {1, 65, kRed}, {2, 66, kRed}};
// There is no row for code 3, so that refusal ends the pending join without a chat line.
constexpr ResultLine kRoomRefused[] = {{0, 67, kRed},  {1, 7, kRed},    {2, 68, kRed}, {4, 55, kRed},
                                       {5, 432, kRed}, {6, 433, kRed}, {7, 434, kRed}};
// The whisper block result: kind 0 (everyone) or 1 (one name), result 0 or 1.
constexpr ResultLine kWhisperBlock[] = {{0, 58, kYellow}, {1, 59, kYellow}, {2, 60, kYellow}, {3, 61, kYellow}};
// Texts for the booking message boxes; the handlers pick one by result code and show it with a
// single OK button.
constexpr int kBookingFailed = 1826, kBookingFull = 1941, kBookingNone = 1827, kBookingDeleteFailed = 1828,
              kBookingDeleteGone = 1829;
constexpr int kPartnerText = 836, kNoBlockedNames = 62, kBlockedNames = 63;

// Joins three looked-up texts in the form "party - topic : value", so every party option line has
// the same shape.
std::string PartyLine(const std::string& party, const std::string& topic, const std::string& value) {
    return party + " - " + topic + " : " + value;
}

} // namespace

namespace game {

void SocialPackets::Register(CPacketPump& pump) {
    // The handlers' offsets count from the start of the packet. The two-byte id comes first, so
    // the first field is read at 2.
    static constexpr PacketRoute<SocialPackets> kRoutes[] = {
        {0x00FA, &SocialPackets::OnPartyCreated},        // 0x00FA
        {0x0101, &SocialPackets::OnPartyExpShare},       // 0x0101
        {0x07D8, &SocialPackets::OnPartyOptions},        // 0x07D8
        {0x02C9, &SocialPackets::OnPartyInviteSetting},  // 0x02C9
        {0x0803, &SocialPackets::OnBookingRegistered},   // 0x0803
        {0x0805, &SocialPackets::OnBookingResults},      // 0x0805
        {0x0809, &SocialPackets::OnBookingNew},          // 0x0809
        {0x0807, &SocialPackets::OnBookingDeleted},      // 0x0807
        {0x080B, &SocialPackets::OnBookingRemoved},      // 0x080B
        {0x080A, &SocialPackets::OnBookingJobs},         // 0x080A
        {0x0207, &SocialPackets::OnFriendRequest},       // 0x0207
        {0x020A, &SocialPackets::OnFriendRemoved},       // 0x020A
        {0x0206, &SocialPackets::OnFriendOnline},        // 0x0206
        {0x0205, &SocialPackets::OnPartnerNotice},       // 0x0205
        {0x01E2, &SocialPackets::OnMarriageRequest},     // 0x01E2
        {0x01F6, &SocialPackets::OnAdoptionRequest},     // 0x01F6
        {0x0253, &SocialPackets::OnStarPlace},           // 0x0253
        {0x00D6, &SocialPackets::OnChatRoomCreated},     // 0x00D6
        {0x00E1, &SocialPackets::OnChatRoomRole},        // 0x00E1
        {0x00DA, &SocialPackets::OnChatRoomRefused},     // 0x00DA
        {0x00D2, &SocialPackets::OnWhisperBlockResult},  // 0x00D2
        {0x00D4, &SocialPackets::OnWhisperBlockList},    // 0x00D4
        {0x02C1, &SocialPackets::OnColouredTalk},        // 0x02C1
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// --- Party ---
void SocialPackets::OnPartyCreated(const uint8_t* p, int n) {
    const int result = PacketReader(p, n).U8(2);
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    // The chat is shown first, then the result line is added to it; failures print in red and open
    // no window.
    if (const ResultLine* row = FindResult(kPartyCreated, result))
        m_context.mode.ShowMsgLine(row->message, row->colour, 0, false);
    // Only result 0 means a party now exists, so only then does the group window open.
    if (result == 0) m_context.windows.OpenWindow(window_ids::kMessengerGroupWnd);
}

void SocialPackets::OnPartyExpShare(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    IGameClient& client = m_context.client;
    const int32_t value = PacketReader(p, n).I32(2);
    // The session is updated before the refresh message goes out, so a window that reads the
    // setting while refreshing finds the new value.
    g_session.m_partySettings[0] = value;
    if (windows.HasWindow(window_ids::kPartySettingWnd)) windows.SendWindowMsg(window_ids::kPartySettingWnd, window_msg::kRefresh);
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    // 0 and 1 build a line from parts, while 2 has one complete text. Any other value is still
    // stored but prints nothing.
    if (value == 0 || value == 1)
        m_context.mode.ShowChatLine(PartyLine(client.MsgStr(kPartyText), client.MsgStr(kExpText),
                                              client.MsgStr(value == 0 ? kEachText : kEvenText)),
                                    kYellow, false, kPartyDisplay);
    else if (value == 2)
        m_context.mode.ShowMsgLine(kSharedByMasterText, kYellow, kPartyDisplay, false);
}

// Each value with a text gets its line.
void SocialPackets::OnPartyOptions(const uint8_t* packet, int length) {
    IGameWindows& windows = m_context.windows;
    IGameClient& client = m_context.client;
    const PacketReader r(packet, length);
    // The experience rule is four bytes at 2, followed by one byte each for pick-up at 6 and
    // sharing at 7.
    const int32_t exp = r.I32(2), pickUp = r.U8(6), share = r.U8(7);
    // The slots are fixed: 0 experience, 1 pick-up, 2 sharing. OnPartyExpShare writes slot 0 as
    // well, so the later of the two packets decides it.
    g_session.m_partySettings[0] = exp;
    g_session.m_partySettings[1] = pickUp;
    g_session.m_partySettings[2] = share;
    if (windows.HasWindow(window_ids::kPartySettingWnd)) windows.SendWindowMsg(window_ids::kPartySettingWnd, window_msg::kRefresh);
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    const std::string party = client.MsgStr(kPartyText);
    auto line = [&](int topic, int value) {
        m_context.mode.ShowChatLine(PartyLine(party, client.MsgStr(topic), client.MsgStr(value)), kYellow, false,
                                    kPartyDisplay);
    };
    if (exp == 0 || exp == 1) line(kExpText, exp == 0 ? kEachText : kEvenText);
    // Here value 2 reads as the "each" line with the level-gap text in brackets, unlike the single
    // text OnPartyExpShare prints for 2.
    if (exp == 2)
        m_context.mode.ShowChatLine(PartyLine(party, client.MsgStr(kExpText), client.MsgStr(kEachText)) + "(" +
                                        client.MsgStr(kLevelGapText) + ")",
                                    kYellow, false, kPartyDisplay);
    // The two byte options are tested separately, so one packet can print up to three lines; a
    // value outside 0 and 1 drops only its own line.
    if (pickUp == 0 || pickUp == 1) line(kPickUpText, pickUp == 0 ? kEachText : kAnyoneText);
    if (share == 0 || share == 1) line(kShareText, share == 0 ? kEachText : kEvenText);
}

void SocialPackets::OnPartyInviteSetting(const uint8_t* p, int n) {
    const uint8_t value = PacketReader(p, n).U8(2);
    // The raw byte is kept, and any non-zero value selects the first of the two texts.
    g_session.m_partyInviteAllowed = value;
    m_context.mode.ShowMsgLine(value ? 1325 : 1326, kInviteColour, 0, false);
}

// --- Party booking: the board's lists live in the session's booking
// manager; the booking windows read them. ---
void SocialPackets::OnBookingRegistered(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const int16_t result = PacketReader(p, n).I16(2);
    // Result 2 has its own text and every other non-zero result shares the general failure. Both
    // leave the registration time and the windows as they were.
    if (result != 0) {
        windows.MessageBox(m_context.client.MsgStr(result == 2 ? kBookingFull : kBookingFailed), kBoxOk);
        return;
    }
    // The time comes from the client's clock when the answer arrives, not from the packet.
    g_session.m_mapInfo.m_registerTime = m_context.clock.NowMs();
    windows.OpenWindow(window_ids::kSeekPartyWnd);
    // The choice window closes only once its successor is really there; if the seek window did not
    // open, the player keeps the choice window.
    if (windows.HasWindow(window_ids::kSeekPartyWnd) && windows.HasWindow(window_ids::kBookingChoiceWnd))
        windows.CloseWindow(window_ids::kBookingChoiceWnd);
}

void SocialPackets::OnBookingResults(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    // Results matter only to an open list. With the window closed the packet is dropped and the
    // booking manager stays unchanged.
    if (!windows.HasWindow(window_ids::kBookingListWnd)) return;
    constexpr int kHead = 5;
    // Without this test a packet shorter than its head could divide to zero entries below and
    // raise the "none" box.
    if (n < kHead) return;
    // Integer division counts whole entries only, so a tail shorter than one entry is treated as
    // no result.
    if ((n - kHead) / int(PARTY_BOOKING_ENTRY::kSize) == 0) {
        windows.MessageBox(m_context.client.MsgStr(kBookingNone), kBoxOk);
        // Clears the paging mark along with the message, since this path returns before the
        // booking manager is given the packet.
        g_session.m_mapInfo.m_morePages = 0;
        return;
    }
    ApplyPartyBookingResults(g_session.m_mapInfo, p, size_t(n));
    RedrawBookingList();
}

// The list draws what it holds only when it is drawn again.
void SocialPackets::RedrawBookingList() {
    IGameWindows& windows = m_context.windows;
    // Callers update the booking manager first and then come here. With the list closed, nothing
    // is sent and the data waits in the session.
    if (windows.HasWindow(window_ids::kBookingListWnd))
        windows.SendWindowMsg(window_ids::kBookingListWnd, kWindowCommand, kBookingListRedraw);
}

void SocialPackets::OnBookingNew(const uint8_t* p, int n) {
    // Unlike the search results, single changes are applied even while the list window is closed;
    // the same holds for removals and job changes.
    ApplyPartyBookingNew(g_session.m_mapInfo, p, size_t(n));
    RedrawBookingList();
}

void SocialPackets::OnBookingDeleted(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const uint16_t result = PacketReader(p, n).U16(2);
    // Codes 0 and 1 close the seek window silently, 2 shows a box and keeps it open, 3 shows a box
    // and closes it. Higher codes are ignored.
    if (result > 3) return;
    if (result == 2) {
        windows.MessageBox(m_context.client.MsgStr(kBookingDeleteFailed), kBoxOk);
        return;
    }
    if (result == 3) windows.MessageBox(m_context.client.MsgStr(kBookingDeleteGone), kBoxOk);
    windows.CloseWindow(window_ids::kSeekPartyWnd);
}

void SocialPackets::OnBookingRemoved(const uint8_t* p, int n) {
    ApplyPartyBookingRemoved(g_session.m_mapInfo, p, size_t(n));
    RedrawBookingList();
}

void SocialPackets::OnBookingJobs(const uint8_t* p, int n) {
    ApplyPartyBookingJobs(g_session.m_mapInfo, p, size_t(n));
    RedrawBookingList();
}

// --- Friends ---
// "/notrade" (or an account the client information marks) refuses at once.
void SocialPackets::OnFriendRequest(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int32_t accountId = r.I32(2), charId = r.I32(6);
    // The refusal sends both ids back with answer 0, before the name is read or a window opened,
    // so the player sees nothing of the request.
    if (m_context.names.IsYellowAid(g_session.m_aid) || g_session.m_isNoTrade) {
        m_context.mode.SendMsg(mode_msg::kFriendAnswer, accountId, charId, 0);
        return;
    }
    const std::string name = r.Text(10, kNameField);
    m_context.windows.OpenWindow(window_ids::kFriendAcceptWnd);
    // The name is passed as a pointer into a local string, valid only until this handler returns.
    // The window must be open before the message is sent.
    m_context.windows.SendWindowMsg(window_ids::kFriendAcceptWnd, kFriendAcceptMsg, accountId, charId,
                                    reinterpret_cast<intptr_t>(name.c_str()));
}

void SocialPackets::OnFriendRemoved(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Only the id at 6 is used for the removal, and the list is redrawn only if RemoveFriend
    // reports a change.
    if (g_session.RemoveFriend(r.I32(6))) g_session.RefreshFriendListWnd();
}

// The session announces the log-on or log-off while "/loginout" is on.
void SocialPackets::OnFriendOnline(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Both ids and the raw state byte at 10 go to the session, whose return value decides whether
    // the friend window is refreshed.
    if (g_session.SetFriendOnline(r.I32(2), r.I32(6), r.U8(10))) g_session.RefreshFriendListWnd();
}

void SocialPackets::OnPartnerNotice(const uint8_t* p, int n) {
    const std::string partner = PacketReader(p, n).Text(2, kNameField);
    // The user's own name fills the first place of the text and the partner's the second.
    m_context.mode.ShowChatLine(
        text::CheckedFormat(m_context.client.MsgStr(kPartnerText), {g_session.GetPlayerName(), partner}), kNotice);
}

// --- Marriage, adoption and star place ---
void SocialPackets::OnMarriageRequest(const uint8_t* p, int n) { OnFamilyRequest(p, n, true); }

void SocialPackets::OnAdoptionRequest(const uint8_t* p, int n) { OnFamilyRequest(p, n, false); }

void SocialPackets::OnFamilyRequest(const uint8_t* p, int n, bool marriage) {
    const PacketReader r(p, n);
    // Both ids are kept in the shared state because the window message carries only the second.
    // Marriage and adoption use the same slot, so a newer request of either kind replaces the
    // older.
    m_context.state.m_familyRequestIds = {r.I32(2), r.I32(6)};
    const std::string name = r.Text(10, kNameField);
    const int window = marriage ? window_ids::kCoupleAcceptWnd : window_ids::kBabyAcceptWnd;
    m_context.windows.OpenWindow(window);
    m_context.windows.SendWindowMsg(window, marriage ? kCoupleMsg : kBabyMsg, r.I32(6),
                                    reinterpret_cast<intptr_t>(name.c_str()));
}

void SocialPackets::OnStarPlace(const uint8_t* p, int n) {
    m_context.windows.OpenWindow(window_ids::kStarPlaceWnd);
    m_context.windows.SendWindowMsg(window_ids::kStarPlaceWnd, kStarPlaceMsg, PacketReader(p, n).U8(2));
}

// --- Chat rooms ---
void SocialPackets::OnChatRoomCreated(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const int result = PacketReader(p, n).U8(2);
    // Cleared before the result is looked at, so even an unknown code ends the wait.
    m_context.state.m_chatJoinPending = 0;
    const ResultLine* row = FindResult(kRoomCreated, result);
    if (!row) return;
    m_context.mode.ShowMsgLine(row->message, row->colour, 0, true);
    if (result != 0) return;
    windows.OpenWindow(window_ids::kChatRoomWnd);
    // Set before ChatRoomRecord is called, since that builds the room's record from this same
    // state.
    m_context.state.m_isChatRoomOwner = 1;
    const CHATROOM_INFO room = ChatRoomRecord(m_context.state);
    // The record is a local passed by address, so it is valid only during this handler. The new
    // room gets its settings first, then the owner message, then the user as a member.
    windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomSettingsMsg, reinterpret_cast<intptr_t>(&room));
    windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomOwnerMsg);
    windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomMemberMsg, reinterpret_cast<intptr_t>(g_session.GetPlayerName()));
}

void SocialPackets::OnChatRoomRole(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const std::string name = r.Text(6, kNameField);
    m_context.windows.OpenWindow(window_ids::kChatRoomWnd);
    // The packet has the role at 2 and the name at 6, but the window takes the name first and the
    // role second.
    m_context.windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomRoleMsg, reinterpret_cast<intptr_t>(name.c_str()),
                                    r.I32(2));
}

void SocialPackets::OnChatRoomRefused(const uint8_t* p, int n) {
    m_context.state.m_chatJoinPending = 0;
    if (const ResultLine* row = FindResult(kRoomRefused, PacketReader(p, n).U8(2)))
        m_context.mode.ShowMsgLine(row->message, row->colour, 0, true);
}

// --- Whisper block ---
void SocialPackets::OnWhisperBlockResult(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    // The pending mark is dropped before the values are checked, so an unknown answer does not
    // leave the setting waiting.
    m_context.state.m_whisperSettingPending = 0;
    const int kind = r.U8(2), result = r.U8(3);
    // Both values must be 0 or 1 before they are combined: kind 0 with result 2 would otherwise
    // give 2 and print the line for kind 1, result 0.
    if (kind > 1 || result > 1) return;
    if (const ResultLine* row = FindResult(kWhisperBlock, kind * 2 + result))
        m_context.mode.ShowMsgLine(row->message, row->colour, 0, false);
}

void SocialPackets::OnWhisperBlockList(const uint8_t* p, int n) {
    constexpr int kHead = 4;
    const PacketReader r(p, n);
    // Whole name fields after the four-byte head are counted: 64 bytes leave 60, which makes 2
    // names and ignores the last 12 bytes. A packet with only a head gives 0.
    const int count = n > kHead ? (n - kHead) / kNameField : 0;
    m_context.mode.ShowMsgLine(count > 0 ? kBlockedNames : kNoBlockedNames, kNotice, 0, true);
    // Field i starts at 4 + 24 * i, so the third name is read at 52.
    for (int i = 0; i < count; ++i) m_context.mode.ShowChatLine(r.Text(kHead + i * kNameField, kNameField), kNotice, false);
}

// A non-player character's talk in its own colour: a chat line, a balloon
// over another actor, and the chat log while it is saved.
void SocialPackets::OnColouredTalk(const uint8_t* packet, int length) {
    constexpr int kHead = 12;
    const PacketReader r(packet, length);
    const int32_t id = r.I32(4);
    // The length test comes before the text is read, so length - kHead cannot be negative. Ignored
    // speakers are dropped entirely: no line, balloon or log entry.
    if (length < kHead || g_session.IsActorChatIgnored(id)) return;
    std::string text = r.Text(kHead, length - kHead);
    // The limit counts bytes, and the cut text is what the chat line, the balloon and the log all
    // receive.
    if (text.size() > kTalkLineBytes) text.resize(kTalkLineBytes);
    const uint32_t colour = r.U32(8);
    m_context.mode.ShowChatLine(text, colour, false);
    // The balloon needs a world and a speaker other than the user; if either is lacking, or the
    // actor is not found, the chat line and the log still get the text.
    if (m_context.mode.World() && id != g_session.m_aid)
        if (CGameActor* actor = m_context.mode.FindActor(id))
            actor->SendMsg(nullptr, kActorColourTalk, reinterpret_cast<intptr_t>(text.c_str()), intptr_t(colour));
    if (m_context.names.IsChatAutoSaveOn()) m_context.mode.WriteAdminChatLog(text);
}

} // namespace game
