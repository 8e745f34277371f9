// The storage's count, kind and closing, the bank account's balance and its
// deposits and withdrawals, and the results of sending and returning mail
// and of the auction house. Most become chat lines and open or close their
// windows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/packets/bank_mail_packets.h"

#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "game/money_clamp.h"
#include "game/packets/result_lines.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::FindResult;
using game::PacketReader;
using game::ResultLine;

// Red lies in the lowest byte, as kRed shows, so kNewMail is red 0xFE, green 0xC6 and blue 0x4F.
constexpr uint32_t kRed = 0x0000FF, kWhite = 0xFFFFFF, kNewMail = 0x4FC6FE;
// Message numbers and arguments the windows understand. kCloseNoticeMsg goes to both the storage
// and the mail window, and the argument tells the notices apart.
constexpr int kStorageCountMsg = 55, kCloseNoticeMsg = 6, kStorageClosedArg = 164, kAttachedMsg = 23,
              kAttachFullArg = 148;
// Mode messages: ask for the mail list again, run an auction search.
constexpr int kAuctionByNumber = 5;
constexpr int kStorageClosedBox = 2549, kBankRefused = 2454, kMailReturned = 1176, kMailNotReturned = 1177,
              kNewMailText = 1101, kAuctionSearchAgain = 1088;

// Each row is a result code, the text shown for it and the colour. Kind 1 has no row because
// OnStorageKind handles it before the lookup.
constexpr ResultLine kStorageKinds[] = {{0, 2496, kRed}, {2, 2497, kRed}, {3, 2498, kRed}};
// Deposits and withdrawals need separate tables since the same code means different texts: 3 is
// 2465 for a deposit and 2489 for a withdrawal.
constexpr ResultLine kDepositFailures[] = {{2, 2456, kRed}, {3, 2465, kRed}, {4, 2489, kRed}};
constexpr ResultLine kWithdrawFailures[] = {{1, 2455, kRed}, {3, 2489, kRed}};
constexpr ResultLine kAttachResults[] = {{0, 1029, kWhite}, {1, 1030, kRed}, {2, 1127, kRed}};
constexpr ResultLine kMailSent[] = {{0, 1031, kWhite}, {1, 1032, kRed}};
// There is no row for 6: OnAuctionResult takes that code as the sign to search again.
constexpr ResultLine kAuctionResults[] = {{0, 1034, kRed},  {1, 1035, kWhite}, {2, 1036, kRed},
                                          {3, 1037, kRed},  {4, 1103, kRed},   {5, 1111, kRed},
                                          {7, 1089, kRed},  {8, 1090, kRed},   {9, 1104, kRed}};
constexpr ResultLine kAuctionBids[] = {{0, 1096, kWhite}, {1, 1097, kRed}, {2, 1098, kRed}};

int64_t I64(const PacketReader& r, int offset) {
    // The low half comes first. Both halves are widened to 64 bits before the shift, as shifting a
    // 32-bit value by 32 is undefined. A low half of 0 and a high half of 1 give 4294967296.
    return int64_t(uint64_t(r.U32(offset)) | uint64_t(r.U32(offset + 4)) << 32);
}

} // namespace

namespace game {

void BankMailPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<BankMailPackets> kRoutes[] = {
        {0x00F2, &BankMailPackets::OnStorageOpened},            // 0x00F2
        {0x00F8, &BankMailPackets::OnStorageClosed},            // 0x00F8
        {0x09BF, &BankMailPackets::OnStorageClosedByServer},    // 0x09BF
        {0x09BB, &BankMailPackets::OnStorageKind},              // 0x09BB
        {0x09A6, &BankMailPackets::OnBankBalance},              // 0x09A6
        {0x09A8, &BankMailPackets::OnBankDeposit},              // 0x09A8
        {0x09AA, &BankMailPackets::OnBankWithdrawal},           // 0x09AA
        {0x0245, &BankMailPackets::OnMailAttachResult},         // 0x0245
        {0x0249, &BankMailPackets::OnMailSendResult},           // 0x0249
        {0x024A, &BankMailPackets::OnNewMail},                  // 0x024A
        {0x0260, &BankMailPackets::OnMailListOpened},           // 0x0260
        {0x0274, &BankMailPackets::OnMailReturnResult},         // 0x0274
        {0x0250, &BankMailPackets::OnAuctionResult},            // 0x0250
        {0x025D, &BankMailPackets::OnAuctionBidResult},         // 0x025D
        {0x025F, &BankMailPackets::OnAuctionOpened},            // 0x025F
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// --- Storage ---
void BankMailPackets::OnStorageOpened(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Opened before the message is sent, so that the two counts find a window to go to.
    m_context.windows.OpenWindow(window_ids::kStorageWnd);
    m_context.windows.SendWindowMsg(window_ids::kStorageWnd, kStorageCountMsg, r.I16(2), r.I16(4));

}

void BankMailPackets::OnStorageClosed(const uint8_t*, int) {
    m_context.windows.CloseWindow(window_ids::kStorageWnd);
    g_session.ClearStorageItems();

}

void BankMailPackets::OnStorageClosedByServer(const uint8_t* p, int n) {
    // Only reason 2 brings up the box; the closing below is done for every reason.
    if (PacketReader(p, n).I16(2) == 2) m_context.windows.MessageBox(m_context.client.MsgStr(kStorageClosedBox), game::kBoxOk);
    // The notice has to go out while the window still exists, so it precedes the closing.
    if (m_context.windows.HasWindow(window_ids::kStorageWnd)) m_context.windows.SendWindowMsg(window_ids::kStorageWnd, kCloseNoticeMsg, kStorageClosedArg);
    m_context.windows.CloseWindow(window_ids::kStorageWnd);
    g_session.ClearStorageItems();
    // Resets all three, so the next storage does not start out as a second or read-only one.
    g_session.m_isSecondStorage = g_session.m_secondStorageValue = g_session.m_storageReadOnly = 0;

}

void BankMailPackets::OnStorageKind(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int kind = r.I16(2);
    // A second storage keeps its value in the session and shows a line only when that value is 0.
    // It returns here, so the table is not consulted.
    if (kind == 1) {
        g_session.m_isSecondStorage = 1;
        g_session.m_secondStorageValue = r.I16(4);
        if (g_session.m_secondStorageValue == 0) m_context.mode.ShowMsgLine(2501, kRed, 0, false);
        return;
    }
    // Kind 3 also goes on to the table and shows its line; kinds 0 and 2 show theirs and change
    // nothing else.
    if (kind == 3) g_session.m_storageReadOnly = 1;
    if (const ResultLine* row = FindResult(kStorageKinds, kind)) m_context.mode.ShowMsgLine(row->message, row->colour, 0, false);

}

// --- Bank: the balance is kept in 64 bits, never below 0; the money
// carried is clamped into 32 bits. ---
void BankMailPackets::OnBankBalance(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The result lies behind the 64-bit balance, which fills offsets 2 to 9. A refusal leaves the
    // stored balance and the window as they were.
    if (r.I16(10) != 0) {
        m_context.mode.ShowMsgLine(kBankRefused, kRed, 0, true);
        return;
    }
    g_session.m_bankBalance = ClampMoney(m_context.state, I64(r, 2), "bank balance", true);
    // The answer works as a switch: it closes a bank window that is open and opens one that is
    // not.
    if (m_context.windows.HasWindow(window_ids::kBankWnd)) m_context.windows.CloseWindow(window_ids::kBankWnd);
    else m_context.windows.OpenWindow(window_ids::kBankWnd);

}

void BankMailPackets::OnBankDeposit(const uint8_t* p, int n) { OnBankTransfer(true, p, n); }
void BankMailPackets::OnBankWithdrawal(const uint8_t* p, int n) { OnBankTransfer(false, p, n); }

// Shared by both directions, which differ only in their failure table. On success the packet
// carries the new balance at 4 and the money carried at 12, so both are replaced by the sent
// amounts and not added up here.
void BankMailPackets::OnBankTransfer(bool deposit, const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int result = r.I16(2);
    if (result == 0) {
        g_session.m_bankBalance = ClampMoney(m_context.state, I64(r, 4), "bank balance", true);
        // Read as unsigned and narrowed only after the clamp, so an amount such as 3000000000 does
        // not turn negative on the way in.
        g_session.m_money = int32_t(ClampMoney(m_context.state, r.U32(12), "money carried"));
        g_session.RedrawPlayerInfoWnds();
        return;
    }
    const ResultLine* row = deposit ? FindResult(kDepositFailures, result) : FindResult(kWithdrawFailures, result);
    // A code without a row still gives a line: a withdrawal that fails with 2 shows kBankRefused.
    m_context.mode.ShowMsgLine(row ? row->message : kBankRefused, kRed, 0, true);
}

// --- Mail ---
void BankMailPackets::OnMailAttachResult(const uint8_t* p, int n) {
    const int result = PacketReader(p, n).U8(2);
    const ResultLine* row = FindResult(kAttachResults, result);
    if (!row) return;
    m_context.mode.ShowMsgLine(row->message, row->colour, 0, false);
    // Result 1 shows its line and leaves the window alone; 0 tells it of the attachment, and 2,
    // the only other code with a row, sends the notice.
    if (result != 1 && m_context.windows.HasWindow(window_ids::kMailViewWnd)) {
        if (result == 0) m_context.windows.SendWindowMsg(window_ids::kMailViewWnd, kAttachedMsg);
        else m_context.windows.SendWindowMsg(window_ids::kMailViewWnd, kCloseNoticeMsg, kAttachFullArg);
    }

}

void BankMailPackets::OnMailSendResult(const uint8_t* p, int n) {
    const int result = PacketReader(p, n).U8(2);
    // Both marks are cleared before the result is looked at, so a failure or an unknown code
    // cannot leave them set.
    g_session.m_mailSending = 0;
    g_session.m_auctionBusy = 0;
    const ResultLine* row = FindResult(kMailSent, result);
    if (!row) return;
    m_context.mode.ShowMsgLine(row->message, row->colour, 0, true);
    // After a failure the mail window stays open; only a sent mail refreshes the list and closes
    // it.
    if (result != 0) return;
    if (m_context.windows.HasWindow(window_ids::kMailListWnd)) m_context.windows.SendWindowMsg(window_ids::kMailListWnd, window_msg::kRefresh);
    m_context.windows.CloseWindow(window_ids::kMailViewWnd);

}

void BankMailPackets::OnNewMail(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // A zero here means there is nothing to announce, so neither the line nor the request for the
    // list follows.
    if (r.I32(2) == 0) return;
    m_context.mode.ShowMsgLine(kNewMailText, kNewMail, 0, false);
    m_context.mode.SendMsg(mode_msg::kMailList);

}

void BankMailPackets::OnMailListOpened(const uint8_t* p, int n) {
    const int32_t kind = PacketReader(p, n).I32(2);
    // 0 asks for the list and opens its window, 1 closes it, and other values do nothing.
    if (kind == 0) {
        m_context.mode.SendMsg(mode_msg::kMailList);
        m_context.windows.OpenWindow(window_ids::kMailListWnd);
    } else if (kind == 1) {
        m_context.windows.CloseWindow(window_ids::kMailListWnd);
    }

}

void BankMailPackets::OnMailReturnResult(const uint8_t* p, int n) {
    // The result is at offset 6 here, not at 2 as in the other mail results.
    if (PacketReader(p, n).I16(6) != 0) {
        m_context.mode.ShowMsgLine(kMailNotReturned, kRed, 0, true);
        return;
    }
    m_context.mode.ShowMsgLine(kMailReturned, kWhite, 0, true);
    m_context.windows.CloseWindow(window_ids::kMailViewWnd);
    // Asks for the list again, since the returned mail has changed it.
    m_context.mode.SendMsg(mode_msg::kMailList);

}

// --- Auction ---
void BankMailPackets::OnAuctionResult(const uint8_t* p, int n) {
    const int result = PacketReader(p, n).U8(2);
    // Cleared for every result, including codes that have no line.
    g_session.m_auctionBusy = 0;
    if (const ResultLine* row = FindResult(kAuctionResults, result)) {
        m_context.mode.ShowMsgLine(row->message, row->colour, 0, true);
    } else if (result == 6) {
        m_context.mode.ShowMsgLine(kAuctionSearchAgain, kWhite, 0, true);
        // A search by number keeps its number as text; the request takes
        // it as a number, a search by name as the text.
        const int kind = g_session.m_auctionSearchKind;
        // A reference and not a copy: for a search by name the message carries a bare pointer into
        // this session string, which must stay unchanged while the pointer is in use.
        const std::string& last = g_session.m_auctionSearchText;
        // The text "12345" becomes 12345, and text without leading digits becomes 0. The mask
        // keeps 32 bits where unsigned long has 64, so "4294967297" becomes 1 there.
        const intptr_t value = kind == kAuctionByNumber ? intptr_t(std::strtoul(last.c_str(), nullptr, 10) & 0xFFFFFFFFu)
                                                        : reinterpret_cast<intptr_t>(last.c_str());
        m_context.mode.SendMsg(mode_msg::kAuctionSearch, kind, value, 1, 0);
    }
    // Done after any result, with or without a line, but only when the window is open.
    if (m_context.windows.HasWindow(window_ids::kAuctionWnd)) m_context.windows.SendWindowMsg(window_ids::kAuctionWnd, window_msg::kRefresh);

}

void BankMailPackets::OnAuctionBidResult(const uint8_t* p, int n) {
    // A 16-bit result, unlike the single byte in OnAuctionResult. Codes without a row pass
    // silently.
    if (const ResultLine* row = FindResult(kAuctionBids, PacketReader(p, n).I16(2)))
        m_context.mode.ShowMsgLine(row->message, row->colour, 0, true);

}

void BankMailPackets::OnAuctionOpened(const uint8_t* p, int n) {
    const int32_t kind = PacketReader(p, n).I32(2);
    // 0 starts a search of kind 0 with no value and opens the window, 1 closes it, and other
    // values are ignored.
    if (kind == 0) {
        m_context.mode.SendMsg(mode_msg::kAuctionSearch, 0, 0, 1, 0);
        m_context.windows.OpenWindow(window_ids::kAuctionWnd);
    } else if (kind == 1) {
        m_context.windows.CloseWindow(window_ids::kAuctionWnd);
    }

}

} // namespace game
