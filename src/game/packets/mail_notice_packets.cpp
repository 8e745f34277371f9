// The content of one mail, the results of attaching to a mail and of putting
// an item up for auction, a party member's find, a new party leader, a guild
// member coming on line or going off line, and the rank-point notice.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <list>
#include <string>

#include "data/items/item_info.h"
#include "data/tables/guild_info.h"
#include "data/tables/guild_packets.h"
#include "game/game_chat_text.h"
#include "game/packets/mail_notice_packets.h"

#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "game/packets/mail_entry.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::PacketReader;

constexpr int kUiAttachFailed = 104;
constexpr intptr_t kUiClearPlacedItem = 1;
constexpr int kMailHead = 99;
// The mail view's text buffer holds 599 bytes and a zero.
constexpr size_t kMailTextBytes = 599;
constexpr int kTitleBytes = 40, kNameBytes = 24;
constexpr char kBlankTitle[] = "     ";
constexpr uint32_t kAttachFailedColour = 255, kFoundColour = 0xFFFF00, kLeaderColour = 0xFFFF;
constexpr int kAttachFailedText = 1126, kItemFoundText = 1276, kNewLeaderText = 1552;
constexpr int kFoundDisplay = 8, kPartyDisplay = 11;
// The rank-point lines by kind; each text takes the points gained and the
// total.
struct RankLine {
    int kind, pointsText;
    uint32_t colour;
};
constexpr RankLine kRankLines[] = {
    {0, 901, 0xCDCDCD}, {1, 902, 0xCDFFCD}, {2, 926, 0xFFCDCD}, {3, 953, 0xCDCDCD}};

// Money less an amount, worked in 64 bits and kept within 32.
int32_t LessMoney(int32_t money, int32_t amount) {
    const int64_t left = int64_t(money) - amount;
    return int32_t(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

// The party member with the account id, if the party list holds one.
const MEMBER_INFO* PartyMember(int32_t accountId) {
    const std::list<MEMBER_INFO>& party = g_session.m_partyList;
    const auto found =
        std::find_if(party.begin(), party.end(), [accountId](const MEMBER_INFO& m) { return m.m_aid == accountId; });
    return found == party.end() ? nullptr : &*found;
}

} // namespace

namespace game {

void MailNoticePackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<MailNoticePackets> kRoutes[] = {
        {0x0242, &MailNoticePackets::OnMailContent},         // 0x0242
        {0x0255, &MailNoticePackets::OnMailAttachResult},    // 0x0255
        {0x0256, &MailNoticePackets::OnAuctionItemResult},   // 0x0256
        {0x02B8, &MailNoticePackets::OnPartyItemFound},      // 0x02B8
        {0x07FC, &MailNoticePackets::OnPartyLeaderChanged},  // 0x07FC
        {0x016D, &MailNoticePackets::OnGuildMemberOnline},   // 0x016D
        {0x01F2, &MailNoticePackets::OnGuildMemberLook},     // 0x01F2
        {0x097E, &MailNoticePackets::OnRankPoints},          // 0x097E
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void MailNoticePackets::OnMailAttachResult(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const uint16_t index = r.U16(2);
    switch (r.U8(4)) {
    case 0:
        if (index == 0) {
            g_session.m_money = LessMoney(g_session.m_money, g_session.m_mailAttachCount);
            g_session.RedrawPlayerInfoWnds();
        } else if (g_session.FindInventoryItem(index).m_itemIndex == index) {
            g_session.RemoveInventoryItem(index, g_session.m_mailAttachCount);
        }
        break;
    case 1:
        m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        m_context.mode.ShowMsgLine(kAttachFailedText, kAttachFailedColour, 0, false);
        if (m_context.windows.HasWindow(window_ids::kMailListWnd))
            m_context.windows.SendWindowMsg(window_ids::kMailListWnd, kUiAttachFailed);
        break;
    default: break;
    }
}

void MailNoticePackets::OnAuctionItemResult(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const uint16_t index = r.U16(2);
    const int result = r.U8(4);
    if (result == 0 && index != 0 && g_session.FindInventoryItem(index).m_itemIndex == index)
        g_session.RemoveInventoryItem(index, 1);
    // A refused item: the auction window empties the item it holds for sale
    // (message 60 with c = 1).
    if (result == 1 && m_context.windows.HasWindow(window_ids::kAuctionWnd))
        m_context.windows.SendWindowMsg(window_ids::kAuctionWnd, window_msg::kRefresh, 0, 0, kUiClearPlacedItem);
}

void MailNoticePackets::OnGuildMemberOnline(const uint8_t* p, int n) { OnGuildMemberState(0x016D, p, n); }

void MailNoticePackets::OnGuildMemberLook(const uint8_t* p, int n) { OnGuildMemberState(0x01F2, p, n); }

void MailNoticePackets::OnRankPoints(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    for (const RankLine& row : kRankLines)
        if (row.kind == r.I16(2))
            m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(row.pointsText), {r.U32(4), r.U32(8)}),
                                        row.colour, false, 0);
}

// The mail's fields into the open mail, its text (at most 599 bytes, cut
// at a whole character) to the mail view, and the read mark into the list.
void MailNoticePackets::OnMailContent(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    OPEN_MAIL& mail = g_session.m_openMail;
    mail.m_mailId = r.U32(4);
    mail.m_title = r.Text(8, kTitleBytes);
    if (mail.m_title.empty()) mail.m_title = kBlankTitle;
    mail.m_senderName = r.Text(48, kNameBytes);
    mail.m_kept = r.U32(72);
    mail.m_money = r.U32(76);
    mail.m_itemCount = r.U32(80);
    mail.m_itemId = r.U16(84);
    mail.m_itemType = r.U16(86);
    mail.m_isIdentified = r.U8(88);
    mail.m_isDamaged = r.U8(89);
    mail.m_refineLevel = r.U8(90);
    for (int i = 0; i < 4; ++i) mail.m_cards[i] = r.U16(91 + 2 * i);

    m_context.state.m_mailText =
        length > kMailHead ? game::CutChatText(r.Text(kMailHead, length - kMailHead), kMailTextBytes) : std::string();
    m_context.windows.OpenWindow(window_ids::kMailViewWnd);
    m_context.windows.SendWindowMsg(window_ids::kMailViewWnd, window_msg::kRefresh, intptr_t(m_context.state.m_mailText.size()),
                            reinterpret_cast<intptr_t>(m_context.state.m_mailText.c_str()));

    std::vector<MAIL_ENTRY>& mails = g_session.m_mailList;
    const int32_t mailId = int32_t(mail.m_mailId);
    const auto entry = std::find_if(mails.begin(), mails.end(),
                                    [mailId](const MAIL_ENTRY& m) { return game::MailEntryId(m) == mailId; });
    if (entry == mails.end()) return;
    entry->m_bytes[kMailReadMarkAt] = 1;
    if (m_context.windows.HasWindow(window_ids::kMailListWnd)) m_context.windows.SendWindowMsg(window_ids::kMailListWnd, window_msg::kRefresh);
}

void MailNoticePackets::OnPartyItemFound(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int32_t accountId = r.I32(2);
    if (accountId == g_session.m_aid) return;
    const MEMBER_INFO* member = PartyMember(accountId);
    if (!member) return;
    const std::string name = member->m_name;
    ITEM_INFO item;
    item.m_type = r.U8(21);
    item.m_location = r.U16(19);
    item.SetItemId(r.U16(6));
    for (int i = 0; i < 4; ++i) item.m_slot[i] = r.U16(11 + 2 * i);
    item.m_isIdentified = r.U8(8);
    item.m_hideFlag = r.U8(9);  // damaged
    item.m_refiningLevel = r.U8(10);
    m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(kItemFoundText), {name, item.GetDisplayName()}),
                 kFoundColour, false, kFoundDisplay);
}

void MailNoticePackets::OnPartyLeaderChanged(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int32_t oldLeader = r.I32(2), newLeader = r.I32(6);
    const MEMBER_INFO* found = PartyMember(newLeader);
    if (!found) return;
    const std::string name = found->m_name;
    g_session.SetPartyMemberRole(oldLeader, 1);
    g_session.SetPartyMemberRole(newLeader, 0);
    g_session.m_isPartyLeader = newLeader == g_session.m_aid ? 1 : 0;
    m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(kNewLeaderText), {name}), kLeaderColour, false,
                 kPartyDisplay);
    g_session.RefreshPartyListWnd();
}

// The member's state in the guild list, the log-on notice when the name is
// known (else it is asked for), and the mini-map mark goes when off line.
void MailNoticePackets::OnGuildMemberState(uint16_t id, const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    if (id == 0x016D) ApplyGuildMemberOnline(g_guildInfo, packet, size_t(length));
    else ApplyGuildMemberLook(g_guildInfo, packet, size_t(length));
    const int32_t online = r.I32(10);
    const std::string name = m_context.mode.GetCharNameById(r.I32(6));
    if (!name.empty()) m_context.mode.SendMsg(mode_msg::kLoginNotice, reinterpret_cast<intptr_t>(name.c_str()), online);
    if (online == 0) m_context.mode.SendMsg(mode_msg::kOtherUnmark, r.I32(2));
}

} // namespace game
