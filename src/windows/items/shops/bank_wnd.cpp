/*
 * Turns the text typed in one of two fields into either a request packet or a red refusal line. A
 * button's id reaches SendMsg, Transfer takes the text, and the matching check decides on a
 * packet, a refusal or nothing. The checks take the typed text and the carried Coin as arguments
 * and touch no window or session, so the limits live in one place. Transfer leaves the session's
 * balance and money alone; OnDraw shows whatever the session holds at that moment.
 */
#include "windows/items/shops/bank_wnd.h"

#include <array>
#include <optional>
#include <string>

#include "game/request_builder.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/shop_rules.h"
#include "windows/items/shops/shop_wnd_parts.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
// The largest signed 32-bit value. It caps a single amount and also the Coin carried after a
// withdrawal.
constexpr int64_t kMostCoin = 2147483647;
constexpr int kCarriedText = 2463, kCoinWord = 2464, kNoticeText = 2465;
constexpr int kOverCarried = 2456, kOverAccount = 2455, kDepositZero = 2457, kWithdrawZero = 2458,
              kPurseFull = 2459, kDigitsOnly = 2488;
constexpr uint16_t kDepositPacket = 0x09A7, kWithdrawPacket = 0x09A9;
constexpr char kBack[] = QV_BASIC_INTERFACE "win_bank.bmp";

UIEditCtrl* AddAmountEdit(UIWindow& parent, int x, int y) {
    auto* edit = new UIEditCtrl;
    edit->Create(114, 13);
    // Ten characters are just enough for 2147483647, but 9999999999 fits as well, so the checks
    // still have to test the range in 64 bits.
    edit->SetMaxLength(10);
    edit->SetBackColor(242, 242, 242);
    edit->Move(x, y);
    parent.AddChild(edit);
    return edit;
}

} // namespace

namespace bank {

namespace {

// The amount typed, or the refusal: an empty field is neither.
bool ReadAmount(const std::string& typed, Check& out, int64_t& amount) {
    // Leaves the refusal at 0, so Transfer neither prints a line nor sends a packet.
    if (typed.empty()) return false;
    const std::optional<int64_t> value = shops::ParseAmount(typed);
    if (!value) {
        out.refusal = kDigitsOnly;
        return false;
    }
    amount = *value;
    return true;
}

} // namespace

Check CheckDeposit(const std::string& typed, int64_t carried) {
    Check out;
    int64_t amount = 0;
    if (!ReadAmount(typed, out, amount)) return out;
    // The cap comes first, so an amount that reaches the cast below fits 32 bits. With 500
    // carried, "500" becomes a packet, "501" is refused as over the carried Coin and "0" gets its
    // own text.
    if (amount > kMostCoin) out.refusal = kOverCarried;
    else if (amount < 1) out.refusal = kDepositZero;
    else if (amount > carried) out.refusal = kOverCarried;
    else out = {kDepositPacket, uint32_t(amount), 0};
    return out;
}

Check CheckWithdrawal(const std::string& typed, int64_t carried) {
    Check out;
    int64_t amount = 0;
    if (!ReadAmount(typed, out, amount)) return out;
    if (amount > kMostCoin) out.refusal = kOverAccount;
    else if (amount < 1) out.refusal = kWithdrawZero;
    else if (carried + amount > kMostCoin) out.refusal = kPurseFull;
    else out = {kWithdrawPacket, uint32_t(amount), 0};
    return out;
}

} // namespace bank

void UIBankWnd::OnCreate(int, int) {
    AddPictureButton(*this, "basic_interface\\btn_deposit", kDeposit, 222, 78);
    AddPictureButton(*this, "basic_interface\\btn_withdraw", kWithdraw, 222, 102);
    AddPictureButton(*this, "basic_interface\\btn_ok", kOk, 222, 128);
    m_depositEdit = AddAmountEdit(*this, 64, 80);
    m_withdrawEdit = AddAmountEdit(*this, 64, 104);
}

void UIBankWnd::OnDraw() {
    if (CBitmapRes* back = UIPicture(kBack)) DrawBitmap(0, 0, back, false);
    const std::string balance = shops::FormatThousands64(g_session.m_bankBalance);
    TextOutRightAlign(240, 38, balance.c_str(), 0, 0, 12, kBlack);
    const std::string carried =
        text::CheckedFormat(MsgStr(kCarriedText), {shops::FormatThousands64(g_session.m_money)});
    TextOutWithColor(8, 23, carried.c_str(), 0, 0, 11, kBlack, false);
    // The Coin word stands right of both fields, which end at x 64 + 114 = 178, and right of the
    // balance, which is right-aligned at 240.
    for (const auto& [x, y] : std::array<std::array<int, 2>, 3>{{{183, 81}, {183, 105}, {245, 37}}})
        TextOutWithColor(x, y, MsgStr(kCoinWord), 0, 0, 12, kBlack, false);
    TextOutWithColor(10, 60, MsgStr(kNoticeText), 0, 0, 11, kBlack, false);
}

void UIBankWnd::Transfer(bool deposit) {
    // The text must be read before both fields are emptied. They are emptied whatever the outcome,
    // so a refused amount has to be typed again.
    const std::string typed = (deposit ? m_depositEdit : m_withdrawEdit)->GetText();
    m_depositEdit->SetText("");
    m_withdrawEdit->SetText("");
    Invalidate();
    const bank::Check check = deposit ? bank::CheckDeposit(typed, g_session.m_money)
                                      : bank::CheckWithdrawal(typed, g_session.m_money);
    if (check.refusal) shop_parts::RedLine(MsgStr(check.refusal));
    // A refusal and an empty field both leave the packet id at 0, so only an accepted amount gets
    // past this line.
    if (!check.packetId) return;
    game::Request request(check.packetId);
    request.U32(uint32_t(g_session.m_aid)).U32(check.amount);
    shell::Need<IItemWndNeighbours>().SendPacket(request.Done().data(), int(request.Size()));
}

intptr_t UIBankWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case kOk:
        // The server never hears of it: a recorded replay keeps the close
        // for its playback.
        RecordReplayMsg(a, b, c, d);
        if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
        return 0;
    case kDeposit: Transfer(true); return 0;
    case kWithdraw: Transfer(false); return 0;
    default: return 0;
    }
}

void RegisterBankWnd() {
    RegisterWindowConstructor(UIBankWnd::kWindowId, [](int) -> UIWindow* { return new UIBankWnd; });
}

void UnregisterBankWnd() { UnregisterWindowConstructor(UIBankWnd::kWindowId); }
