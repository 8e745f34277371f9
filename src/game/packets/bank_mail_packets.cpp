// The storage's count, kind and closing, the bank account's balance and its
// deposits and withdrawals, and the results of sending and returning mail
// and of the auction house. Most become chat lines and open or close their
// windows.
#include <cstdint>
#include <string>

#include "game/game_mode.h"
#include "game/packet_reader.h"
#include "game/packets/result_lines.h"
#include "session/session.h"

namespace {

using game::FindResult;
using game::PacketReader;
using game::ResultLine;

constexpr uint32_t kRed = 0x0000FF, kWhite = 0xFFFFFF, kNewMail = 0x4FC6FE;
constexpr int kStorageWnd = 33, kMailListWnd = 117, kMailViewWnd = 118, kAuctionWnd = 120, kBankWnd = 268;
constexpr int kStorageCountMsg = 55, kCloseNoticeMsg = 6, kStorageClosedArg = 164, kAttachedMsg = 23,
              kAttachFullArg = 148, kRefreshMsg = 60;
// Mode messages: ask for the mail list again, run an auction search.
constexpr int kMailListMsg = 192, kAuctionSearchMsg = 205;
constexpr int kStorageClosedBox = 2549, kBankRefused = 2454, kMailReturned = 1176, kMailNotReturned = 1177,
              kNewMailText = 1101, kAuctionSearchAgain = 1088;

constexpr ResultLine kStorageKinds[] = {{0, 2496, kRed}, {2, 2497, kRed}, {3, 2498, kRed}};
constexpr ResultLine kDepositFailures[] = {{2, 2456, kRed}, {3, 2465, kRed}, {4, 2489, kRed}};
constexpr ResultLine kWithdrawFailures[] = {{1, 2455, kRed}, {3, 2489, kRed}};
constexpr ResultLine kAttachResults[] = {{0, 1029, kWhite}, {1, 1030, kRed}, {2, 1127, kRed}};
constexpr ResultLine kMailSent[] = {{0, 1031, kWhite}, {1, 1032, kRed}};
constexpr ResultLine kAuctionResults[] = {{0, 1034, kRed},  {1, 1035, kWhite}, {2, 1036, kRed},
                                          {3, 1037, kRed},  {4, 1103, kRed},   {5, 1111, kRed},
                                          {7, 1089, kRed},  {8, 1090, kRed},   {9, 1104, kRed}};
constexpr ResultLine kAuctionBids[] = {{0, 1096, kWhite}, {1, 1097, kRed}, {2, 1098, kRed}};

int64_t I64(const PacketReader& r, int offset) {
    return int64_t(uint64_t(r.U32(offset)) | uint64_t(r.U32(offset + 4)) << 32);
}

} // namespace

void CGameMode::RegisterBankMailHandlers() {
    // --- Storage ---
    m_pump.On(0x00F2, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        m_windows.OpenWindow(kStorageWnd);
        m_windows.SendWindowMsg(kStorageWnd, kStorageCountMsg, r.I16(2), r.I16(4));
    });
    m_pump.On(0x00F8, [this](const uint8_t*, int) {
        m_windows.CloseWindow(kStorageWnd);
        g_session.ClearStorageItems();
    });
    m_pump.On(0x09BF, [this](const uint8_t* p, int n) {
        if (PacketReader(p, n).I16(2) == 2) m_windows.MessageBox(m_client.MsgStr(kStorageClosedBox), game::kBoxOk);
        if (m_windows.HasWindow(kStorageWnd)) m_windows.SendWindowMsg(kStorageWnd, kCloseNoticeMsg, kStorageClosedArg);
        m_windows.CloseWindow(kStorageWnd);
        g_session.ClearStorageItems();
        g_session.m_isSecondStorage = g_session.m_secondStorageValue = g_session.m_storageReadOnly = 0;
    });
    m_pump.On(0x09BB, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int kind = r.I16(2);
        if (kind == 1) {
            g_session.m_isSecondStorage = 1;
            g_session.m_secondStorageValue = r.I16(4);
            if (g_session.m_secondStorageValue == 0) ShowMsgLine(2501, kRed, 0, false);
            return;
        }
        if (kind == 3) g_session.m_storageReadOnly = 1;
        if (const ResultLine* row = FindResult(kStorageKinds, kind)) ShowMsgLine(row->message, row->colour, 0, false);
    });

    // --- Bank: the balance is kept in 64 bits, never below 0; the money
    // carried is clamped into 32 bits. ---
    m_pump.On(0x09A6, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        if (r.I16(10) != 0) {
            ShowMsgLine(kBankRefused, kRed, 0, true);
            return;
        }
        g_session.m_bankBalance = ClampMoney(I64(r, 2), "bank balance", true);
        if (m_windows.HasWindow(kBankWnd)) m_windows.CloseWindow(kBankWnd);
        else m_windows.OpenWindow(kBankWnd);
    });
    for (const bool deposit : {true, false})
        m_pump.On(deposit ? 0x09A8 : 0x09AA, [this, deposit](const uint8_t* p, int n) {
            const PacketReader r(p, n);
            const int result = r.I16(2);
            if (result == 0) {
                g_session.m_bankBalance = ClampMoney(I64(r, 4), "bank balance", true);
                g_session.m_money = int32_t(ClampMoney(r.U32(12), "money carried"));
                g_session.RedrawPlayerInfoWnds();
                return;
            }
            const ResultLine* row = deposit ? FindResult(kDepositFailures, result) : FindResult(kWithdrawFailures, result);
            ShowMsgLine(row ? row->message : kBankRefused, kRed, 0, true);
        });

    // --- Mail ---
    m_pump.On(0x0245, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).U8(2);
        const ResultLine* row = FindResult(kAttachResults, result);
        if (!row) return;
        ShowMsgLine(row->message, row->colour, 0, false);
        if (result != 1 && m_windows.HasWindow(kMailViewWnd)) {
            if (result == 0) m_windows.SendWindowMsg(kMailViewWnd, kAttachedMsg);
            else m_windows.SendWindowMsg(kMailViewWnd, kCloseNoticeMsg, kAttachFullArg);
        }
    });
    m_pump.On(0x0249, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).U8(2);
        g_session.m_mailSending = 0;
        g_session.m_auctionBusy = 0;
        const ResultLine* row = FindResult(kMailSent, result);
        if (!row) return;
        ShowMsgLine(row->message, row->colour, 0, true);
        if (result != 0) return;
        if (m_windows.HasWindow(kMailListWnd)) m_windows.SendWindowMsg(kMailListWnd, kRefreshMsg);
        m_windows.CloseWindow(kMailViewWnd);
    });
    m_pump.On(0x024A, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        if (r.I32(2) == 0) return;
        ShowMsgLine(kNewMailText, kNewMail, 0, false);
        SendMsg(kMailListMsg);
    });
    m_pump.On(0x0260, [this](const uint8_t* p, int n) {
        const int32_t kind = PacketReader(p, n).I32(2);
        if (kind == 0) {
            SendMsg(kMailListMsg);
            m_windows.OpenWindow(kMailListWnd);
        } else if (kind == 1) {
            m_windows.CloseWindow(kMailListWnd);
        }
    });
    m_pump.On(0x0274, [this](const uint8_t* p, int n) {
        if (PacketReader(p, n).I16(6) != 0) {
            ShowMsgLine(kMailNotReturned, kRed, 0, true);
            return;
        }
        ShowMsgLine(kMailReturned, kWhite, 0, true);
        m_windows.CloseWindow(kMailViewWnd);
        SendMsg(kMailListMsg);
    });

    // --- Auction ---
    m_pump.On(0x0250, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).U8(2);
        g_session.m_auctionBusy = 0;
        if (const ResultLine* row = FindResult(kAuctionResults, result)) {
            ShowMsgLine(row->message, row->colour, 0, true);
        } else if (result == 6) {
            ShowMsgLine(kAuctionSearchAgain, kWhite, 0, true);
            SendMsg(kAuctionSearchMsg, g_session.m_auctionSearchKind,
                    reinterpret_cast<intptr_t>(g_session.m_auctionSearchText.c_str()), 1, 0);
        }
        if (m_windows.HasWindow(kAuctionWnd)) m_windows.SendWindowMsg(kAuctionWnd, kRefreshMsg);
    });
    m_pump.On(0x025D, [this](const uint8_t* p, int n) {
        if (const ResultLine* row = FindResult(kAuctionBids, PacketReader(p, n).I16(2)))
            ShowMsgLine(row->message, row->colour, 0, true);
    });
    m_pump.On(0x025F, [this](const uint8_t* p, int n) {
        const int32_t kind = PacketReader(p, n).I32(2);
        if (kind == 0) {
            SendMsg(kAuctionSearchMsg, 0, 0, 1, 0);
            m_windows.OpenWindow(kAuctionWnd);
        } else if (kind == 1) {
            m_windows.CloseWindow(kAuctionWnd);
        }
    });
}
