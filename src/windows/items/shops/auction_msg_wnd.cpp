/*
 * Draws the confirmation box and turns OK into a request for the game mode. The opener sends the
 * kind and then the auction; both are kept in members and take effect at the next draw. The kind
 * picks a row of texts and decides whether the amount box is shown. On OK, Confirm posts the
 * request, and its result decides whether the window closes or stays for another try.
 */
#include "windows/items/shops/auction_msg_wnd.h"

#include <cstdint>
#include <optional>
#include <string>

#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/shops/shop_wnd_parts.h"
#include "windows/items/shops/shop_rules.h"

namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

constexpr int kFont = 12, kTextX = 16, kParked = -100;
constexpr int kNameLabel = 1061, kDigitsOnly = 2488;
constexpr char kBack[] = QV_BASIC_INTERFACE "auction_msg.bmp";

// One row per kind: the title, the two line labels, whether the second line shows the player's
// money or an amount box, and an optional question.
struct KindTexts {
    int title, priceLabel, secondLabel;
    bool secondWithCoin, amountEdit;
    int question;  // 0: none
};
// Indexed by the kind, so the rows stand in the order bid, buy now, end auction, raise bid.
constexpr KindTexts kKinds[] = {
    {1084, 1075, 1076, false, true, 0},
    {1085, 1077, 1078, true, false, 1082},
    {1087, 1079, 1083, false, false, 0},
    {1086, 1080, 1081, false, true, 0},
};

// A kind outside 0 to 3 falls back to the bid row, so the table is not read out of bounds.
const KindTexts& Texts(int kind) { return kKinds[kind >= 0 && kind < 4 ? kind : 0]; }

std::string LabelledValue(int label, const std::string& value) { return std::string(MsgStr(label)) + " : " + value; }

} // namespace

void UIAuctionMsgWnd::OnCreate(int, int) {
    shop_parts::AddBasicButton(*this, "close", kClose, m_w - 15, 4)->SetToolTip("Close");
    m_amountEdit = new UIEditCtrl2;
    m_amountEdit->Create(65, 16);
    m_amountEdit->SetMaxLength(11);
    m_amountEdit->SetBackColor(255, 255, 255);
    m_amountEdit->Move(kParked, kParked);
    AddChild(m_amountEdit);
    m_okButton = shop_parts::AddBasicButton(*this, "ok", kOk, 122, 129);
    m_cancelButton = shop_parts::AddBasicButton(*this, "cancel", kCancel, 180, 129);
}

void UIAuctionMsgWnd::OnDraw() {
    if (CBitmapRes* back = UIPicture(kBack)) DrawBitmap(0, 0, back, false);
    const KindTexts& texts = Texts(m_kind);
    TextOutWithColor(kTextX, 31, LabelledValue(kNameLabel, m_itemName).c_str(), 0, 0, kFont, kBlack, false);
    // The box is hidden first and moved back below if the kind takes an amount, so a changed kind
    // leaves no stray edit on the window.
    m_amountEdit->Move(kParked, kParked);
    const std::string price = shops::FormatThousands64(m_price);
    TextOutWithColor(kTextX, 62, LabelledValue(texts.priceLabel, price).c_str(), 0, 0, kFont, kBlack, false);
    std::string second = MsgStr(texts.secondLabel);
    if (texts.secondWithCoin) second = LabelledValue(texts.secondLabel, shops::FormatThousands64(g_session.m_money));
    else if (texts.amountEdit) second += " : ";
    TextOutWithColor(kTextX, 91, second.c_str(), 0, 0, kFont, kBlack, false);
    if (texts.amountEdit) m_amountEdit->Move(100, 88);
    if (texts.question) TextOutWithColor(kTextX, 130, MsgStr(texts.question), 0, 0, kFont, kBlack, false);
    const char* title = MsgStr(texts.title);
    TextOutWithColor(11, 4, title, 0, 0, kFont, kWhite, false);
    TextOutWithColor(10, 3, title, 0, 0, kFont, kBlack, false);
}

// Posts the kind's request. True lets SendMsg close the window; false keeps it open with the typed
// text in place. An unknown kind posts nothing and still closes.
bool UIAuctionMsgWnd::Confirm() {
    switch (m_kind) {
    case kBid:
    case kRaiseBid: {
        // The amount goes out in 32 bits: text that is no amount, or one past
        // that, is refused here rather than sent cut.
        const std::optional<int64_t> amount = shops::ParseAmount(m_amountEdit->GetText());
        if (!amount || *amount > INT32_MAX) {
            shop_parts::RedLine(MsgStr(kDigitsOnly));
            return false;
        }
        // The box is rewritten in the grouped form, while the request carries the parsed number
        // rather than the text.
        m_amountEdit->SetText(shops::FormatThousands64(*amount).c_str());
        shop_parts::PostMode(kModeBid, intptr_t(m_auctionId), intptr_t(*amount));
        return true;
    }
    // Buying now is a bid of exactly m_price, so the opener must have sent the buy-now price with
    // the auction.
    case kBuyNow: shop_parts::PostMode(kModeBid, intptr_t(m_auctionId), m_price); return true;
    case kEndAuction: shop_parts::PostMode(kModeEnd, intptr_t(m_auctionId)); return true;
    default: return true;
    }
}

intptr_t UIAuctionMsgWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    IWindowServices* services = GetWindowServices();
    switch (message) {
    case kMsgKind:
        m_kind = int(a);
        Invalidate();
        return 0;
    case kMsgAuction: {
        m_auctionId = uint32_t(a);
        // The name is copied into m_itemName, so the sender's buffer has to live just for this
        // call; null gives an empty name.
        const char* name = reinterpret_cast<const char*>(b);
        m_itemName = name ? name : "";
        m_price = int(c);
        Invalidate();
        return 0;
    }
    case kMsgCommand:
        if (a == kOk) {
            // Confirm runs first even when there are no window services; the window closes just
            // when it returned true.
            if (Confirm() && services) services->CloseWindowById(kWindowId);
            return 0;
        }
        if (a == kCancel || a == kClose) {
            if (services) services->CloseWindowById(kWindowId);
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterAuctionMsgWnd() {
    RegisterWindowConstructor(UIAuctionMsgWnd::kWindowId, [](int) -> UIWindow* { return new UIAuctionMsgWnd; });
}

void UnregisterAuctionMsgWnd() { UnregisterWindowConstructor(UIAuctionMsgWnd::kWindowId); }
