/*
 * Shows the owner's running shop from a private copy of the session's own-shop list and lets the
 * owner close it. News comes in through SendMsg: a refill message copies the list anew, a title
 * message adds the shop's name, a limit message sets the Coin line that the buying kind alone has.
 * One flag, set in the constructor, picks the ids, texts and record tags of the two kinds. A
 * replay snapshot holds the limit but not the items, so Restore reads those from the session
 * again, which must be filled by then.
 */
#include "windows/items/vending/my_shop_wnd.h"

#include <algorithm>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/window_services.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/shops/shop_rules.h"

using namespace my_shop;

namespace {

constexpr int kFontHeight = 12;

void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

} // namespace

UIMerchantItemMyShopWnd::UIMerchantItemMyShopWnd(bool buyingStore) : m_isBuyingStore(buyingStore) {
    // The id has to be the one this kind is registered under, because CloseShop closes the window
    // by m_id.
    m_id = buyingStore ? window_ids::kBuyingMyShopWnd : window_ids::kVendingMyShopWnd;
    m_buttonBarStyle = 1;
}

// The limit text is made for a buying store alone, so later code tests m_limitText before using
// it.
void UIMerchantItemMyShopWnd::OnCreate(int cx, int cy) {
    if (m_isBuyingStore) {
        m_limitText = new UIStaticText;
        m_limitText->Create(160, 15);
        m_limitText->SetFont(0, kFontHeight);
        AddChild(m_limitText);
    }
    m_titleText = new UIStaticText;
    m_titleText->Create(240, 15);
    m_titleText->Move(16, 2);
    m_titleText->SetFont(0, kFontHeight);
    m_titleText->SetText(MsgStr(m_isBuyingStore ? kBuyingTitle : kVendingTitle));
    AddChild(m_titleText);
    CreateGridControls(cx, cy);
    if (m_scrollBar) m_scrollBar->Move(cx - 15, 14);
    m_closeButton = AddPictureButton(*this, "btn_close", kCloseButton, cx - 61, cy - 24);
    m_buttons[0] = m_closeButton;
    // The grid gets what the frame leaves over, in whole cells of 32: a window of 200 by 120 has
    // 160 / 32 = 5 columns and 82 / 32 = 2 rows.
    m_cols = (cx - 40) / 32;
    m_rows = (cy - 38) / 32;
    // Needs m_limitText from above; the line shows a limit of 0 until the first limit message.
    if (m_isBuyingStore) SetLimit(0);
    PlaceButtons();
}

// Keeps both controls at a fixed distance from the bottom edge, so it has to run again after a
// change of size.
void UIMerchantItemMyShopWnd::PlaceButtons() {
    if (m_closeButton) m_closeButton->Move(m_w - 61, m_h - 24);
    if (m_limitText) m_limitText->Move(12, m_h - 21);
}

// The session's own-shop list as it stands now: the window keeps its own
// copy, so a sale between a click and its use never reaches past it.
void UIMerchantItemMyShopWnd::Refill() {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetMyShopItemCount(); i < n; ++i) {
        ITEM_INFO item = g_session.GetMyShopItemAt(i);
        // An entry with index 0 stands for no item and would otherwise take up a cell.
        if (item.m_itemIndex != 0) m_itemList.push_back(std::move(item));
    }
    Invalidate();
    UpdateScrollBar();
}

void UIMerchantItemMyShopWnd::SetTitle() {
    if (!m_titleText) return;
    const std::string title = std::string(MsgStr(m_isBuyingStore ? kBuyingTitle : kVendingTitle)) + " : " +
                              g_session.m_lastShopTitle;
    m_titleText->SetTextEllipsis(title.c_str());
}

void UIMerchantItemMyShopWnd::SetLimit(intptr_t limit) {
    m_limit = int64_t(limit);
    if (!m_limitText) return;
    const std::string text = text::CheckedFormat(MsgStr(kLimitText), {shops::FormatThousands64(m_limit)});
    m_limitText->SetTextFitWidth(text.c_str());
    m_limitText->Move(12, m_h - 21);
    Invalidate();
}

// The owner closes the shop: the request goes, the shop windows close and
// the sales log (made empty when nothing sold) stands where this window was.
void UIMerchantItemMyShopWnd::CloseShop() {
    RecordReplayMsg(kCloseButton, 0, 0, 0);
    // Position and log id are read while the window still stands: after the close by id this
    // object may be gone, so the lines below it use locals and globals alone.
    const int x = m_x, y = m_y;
    const int logId = m_isBuyingStore ? window_ids::kBuyingLogWnd : window_ids::kVendingLogWnd;
    SendModeMsg(m_isBuyingStore ? mode_msg::kCloseBuyingStore : mode_msg::kCloseVending);
    SendModeMsg(mode_msg::kEndDialogue);
    g_windowMgr.CloseWindowById(m_id);
    if (UIWindow* log = g_windowMgr.OpenWindowById(logId)) {
        log->SetShow(true);
        log->Move(x, y);
    }
    g_session.ClearMyShopItems();
}

// --- Mouse ---

void UIMerchantItemMyShopWnd::OnLBtnDown(int x, int y) {
    // Clicks below the title strip end here, so a left click on the goods does nothing while the
    // shop is open.
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMerchantItemMyShopWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    const std::string price = shops::FormatThousands64(item.m_price);
    const std::string text = m_isBuyingStore
                                 ? text::CheckedFormat(MsgStr(kBuyingTip), {item.GetDisplayName(), price, item.m_num})
                                 : item.GetDisplayName() + " " + price + " Coin";
    shop_wnd::ShowEntryBalloon(*this, item, text, x, y);
}

void UIMerchantItemMyShopWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) shop_wnd::ShowItemInfo(this, item, 0);
}

// --- Replay ---

std::vector<uint8_t> UIMerchantItemMyShopWnd::GetSnapshotData() {
    const uint16_t open = m_isBuyingStore ? kBuyingSnapOpen : kVendingSnapOpen;
    std::vector<uint8_t> list = MakeTaggedRecord(open, nullptr, 0);
    if (m_isBuyingStore) {
        // The low 32 bits, low byte first: 1,000,000 is 0x000F4240 and is stored as 40 42 0F 00.
        const uint8_t limit[4] = {uint8_t(m_limit), uint8_t(m_limit >> 8), uint8_t(m_limit >> 16),
                                  uint8_t(m_limit >> 24)};
        AppendTaggedRecord(list, kBuyingSnapLimit, limit, sizeof limit);
    }
    // The closing tag is the opening tag plus one, 21001 or 21051. It must come last, since
    // Restore reloads items and title just after a closed list.
    AppendTaggedRecord(list, uint16_t(open + 1), nullptr, 0);
    return list;
}

void UIMerchantItemMyShopWnd::Restore(intptr_t data, intptr_t size) {
    if (!data || size <= 0) return;
    const uint16_t open = m_isBuyingStore ? kBuyingSnapOpen : kVendingSnapOpen;
    const TaggedListResult read = ReadTaggedRecordList(
        reinterpret_cast<const uint8_t*>(data), size_t(size), open, [this](const TaggedRecord& record) {
            uint8_t limit[4] = {};
            // Each byte is widened to an unsigned 32-bit value before its shift; as a plain int, a
            // top byte of 0x80 or more would overflow when moved up by 24.
            if (m_isBuyingStore && record.header.tag == kBuyingSnapLimit && record.CopyTo(limit, sizeof limit))
                SetLimit(intptr_t(uint32_t(limit[0]) | uint32_t(limit[1]) << 8 | uint32_t(limit[2]) << 16 |
                                  uint32_t(limit[3]) << 24));
        });
    if (read.end != TaggedListEnd::Closed) return;
    SendMsg(this, kMsgRefill);
    SendMsg(this, kMsgTitle);
}

// --- Messages ---

intptr_t UIMerchantItemMyShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                          intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCloseButton) CloseShop();
        return 0;
    case kMsgResize:
        // Other resize kinds leave the size alone but still put the controls back in place.
        if (a == cart_wnd::kResizeKind) ResizeTo(b, c);
        PlaceButtons();
        return 0;
    case kMsgRefill: Refill(); return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<LayoutRect*>(a), 200, 120); return 0;
    case kMsgTitle: SetTitle(); return 0;
    case kMsgLimit: SetLimit(a); return 0;
    case kMsgRestore: Restore(a, b); return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterMyShopWnds() {
    // The int the registry passes is ignored; the id alone decides the kind.
    RegisterWindowConstructor(window_ids::kVendingMyShopWnd,
                              [](int) -> UIWindow* { return new UIMerchantItemMyShopWnd(false); });
    RegisterWindowConstructor(window_ids::kBuyingMyShopWnd,
                              [](int) -> UIWindow* { return new UIMerchantItemMyShopWnd(true); });
}

void UnregisterMyShopWnds() {
    UnregisterWindowConstructor(window_ids::kVendingMyShopWnd);
    UnregisterWindowConstructor(window_ids::kBuyingMyShopWnd);
}
