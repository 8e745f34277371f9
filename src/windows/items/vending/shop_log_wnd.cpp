/*
 * Collects finished trades as rows and draws them with the other player's name, the price and the
 * time. AddSale, reached by message, puts the item into the inherited item list and the rest into
 * m_logList; the two lists are matched by position, so neither may gain or lose an entry alone.
 * The height moves in steps of a whole row and ResizeTo leaves the width as it is. Rows scrolled
 * past are kept; m_startRow and m_rows pick the part that is drawn.
 */
#include "windows/items/vending/shop_log_wnd.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "data/lua/neighbours.h"
#include "files/formats/bitmap_res.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/text_walk.h"
#include "ui/window/ui_folder.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/shops/shop_rules.h"

using namespace shop_log;

namespace {

// kFrameRows is a number of pixels, not of rows: the 17 above the first row plus the 21 of the
// bottom bar.
constexpr int kCell = 32, kRowTop = 17, kFrameRows = 38, kFontHeight = 12;
constexpr int kVendingTitle = 2559, kBuyingTitle = 2560, kTipText = 183;
constexpr const char* kLeftSide = QV_BASIC_INTERFACE "itemwin_left.bmp";
constexpr const char* kRightSide = QV_BASIC_INTERFACE "itemwin_right.bmp";

// Empty for id 0 or when no game mode data is provided. AddSale stores the result, so a row keeps
// the name found at the time of the sale.
std::string OtherPlayerName(int32_t id) {
    if (id == 0 || !shell::Has<IGameModeData>()) return {};
    return shell::Need<IGameModeData>().CharNameById(id);
}

} // namespace

namespace shop_log {

// 200 gives 120 + 80 / 32 * 32 = 184; 336 gives 312, because the last 24 pixels do not make a row;
// 50 is raised to 120.
int FitHeight(int proposed) {
    const int c = std::clamp(proposed, kMinHeight, kMaxHeight);
    return kMinHeight + (c - kMinHeight) / kCell * kCell;
}

std::string CutToCharacters(const std::string& text, size_t characters) {
    const char* p = text.c_str();
    // Steps with NextTextChar rather than by byte, so the limit counts characters and a multi-byte
    // one stays whole. A shorter text comes back unchanged.
    for (size_t n = 0; *p && n < characters; ++n) p = NextTextChar(p);
    return std::string(text.c_str(), p);
}

std::string SaleTimeText(uint32_t time) {
    const time_t t = time_t(time);
    tm local{};
    // localtime_r fills our own struct instead of the shared one of localtime; when it fails, the
    // text is left empty.
    if (!localtime_r(&t, &local)) return {};
    char text[32];
    // tm_mon counts from 0, so January needs the + 1 to show as 01.
    std::snprintf(text, sizeof text, "%02d/%02d - %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    return text;
}

} // namespace shop_log

UIMerchantItemLogWnd::UIMerchantItemLogWnd(bool buyingStore) : m_isBuyingStore(buyingStore) {
    m_id = buyingStore ? window_ids::kBuyingLogWnd : window_ids::kVendingLogWnd;
}

void UIMerchantItemLogWnd::OnCreate(int cx, int cy) {
    auto* title = new UIStaticText;
    title->Create(160, 15);
    title->Move(16, 2);
    title->SetFont(0, kFontHeight);
    title->SetText(MsgStr(m_isBuyingStore ? kBuyingTitle : kVendingTitle));
    AddChild(title);
    CreateGridControls(cx, cy);
    // SendMsg acts on resize messages of this kind alone, and takes just the height from them.
    if (m_resizer) m_resizer->SetType(shop_log::kResizeKind);
    if (m_scrollBar) m_scrollBar->Move(cx - 15, 14);
    m_closeButton = AddPictureButton(*this, "btn_close", kCloseButton, cx - 61, cy - 24);
    m_buttons[0] = m_closeButton;
    m_cols = 1;
    m_rows = (cy - kFrameRows) / kCell;
}

// One sale: the sold item as the handler gave it (its count the pieces
// sold, its price the unit price, 0 when the packet has none), who traded
// and when. The row and its item go in together, in the order of the sales.
void UIMerchantItemLogWnd::AddSale(const ITEM_INFO* sale, int32_t otherId, uint32_t time) {
    if (!sale) return;
    m_itemList.push_back(*sale);
    lcData row;
    row.otherName = OtherPlayerName(otherId);
    row.time = time;
    row.itemName = sale->GetDisplayName();
    m_logList.push_back(std::move(row));
    Invalidate();
    UpdateScrollBar();
}

void UIMerchantItemLogWnd::ResizeTo(intptr_t height) {
    // Clamped while still an intptr_t, so the cast to int cannot turn a huge value into a small or
    // negative one.
    const int h = FitHeight(int(std::clamp<intptr_t>(height, 0, 1 << 16)));
    if (h != m_h) {
        UIWindow::Resize(m_w, h);
        // The same as (h - kFrameRows) / kCell in OnCreate: a height of 184 gives 146 / 32 = 4
        // rows.
        m_rows = (h - kMinHeight + 82) / kCell;
        m_cols = 1;
        if (m_resizer) m_resizer->Move(m_w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(m_w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - kFrameRows);
        }
        UpdateScrollBar();
    }
    if (m_closeButton) m_closeButton->Move(m_w - 61, m_h - 24);
    g_windowMgr.UpdateSnapRect(this);
}

// --- Drawing ---

void UIMerchantItemLogWnd::OnDraw() {
    DrawTitleBar(true, "", m_w);
    if (m_h <= kRowTop) return;
    FillBox(0, kRowTop, m_w, std::max(m_h - kFrameRows, 0), shop_wnd::SkinColour(2, 2));
    CBitmapRes* left = UIPicture(kLeftSide);
    CBitmapRes* right = UIPicture(kRightSide);
    for (int y = kRowTop; y < m_h - 21; y += 8) {
        if (left) DrawBitmap(0, y, left, false);
        if (right) DrawBitmap(m_w - right->m_width, y, right, false);
    }
    for (int k = 0; k < m_rows; ++k) DrawItemWinMid(40, kRowTop + kCell * k);
    // The list and the log walk together: the n-th row is the n-th item.
    int skipped = 0, row = 0;
    auto item = m_itemList.begin();
    for (size_t n = 0; item != m_itemList.end() && n < m_logList.size() && row < m_rows; ++item, ++n) {
        // Scrolling is counted before the hidden test, so a hidden entry uses up a scroll step but
        // no drawn row. The loop head moves item and n together, also after a continue, which
        // keeps each item with its own log row.
        if (skipped < m_startRow) {
            ++skipped;
            continue;
        }
        if (item_grid::IsHiddenEntry(*item)) continue;
        const lcData& log = m_logList[n];
        const int y = kCell * row++;
        DrawItemIconWithCount(44, y + 21, *item, false, false);
        const std::string name = CutToCharacters(log.otherName, kNameCharacters);
        TextOutWithColor(m_w - 370, y + 29, name.c_str(), 0, 0, kFontHeight, 0, false);
        char price[64];
        // Padded on the left to ten characters: 1,500 gets five spaces beside the fixed one in
        // front.
        std::snprintf(price, sizeof price, " %10s Coin", shops::FormatThousands64(item->m_price).c_str());
        TextOutWithColor(m_w - 220, y + 29, price, 0, 0, kFontHeight, 0, false);
        TextOutWithColor(m_w - 110, y + 29, SaleTimeText(log.time).c_str(), 0, 0, kFontHeight, 0, false);
    }
    DrawButtonBar(2, m_w, 1);
}

// --- Mouse ---

void UIMerchantItemLogWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_INFO item = GetItemAtPoint(x, y);
    // An entry with a name but no index still counts as an item here; a spot is empty when both
    // are missing.
    if (item.m_itemIndex == 0 && item.m_itemName.empty()) return;
    const std::string text = text::CheckedFormat(MsgStr(kTipText), {item.GetDisplayName(), item.m_num});
    shop_wnd::ShowEntryBalloon(*this, item, text, x, y);
}

void UIMerchantItemLogWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0 || !item.m_itemName.empty()) shop_wnd::ShowItemInfo(this, item, 0);
}

// --- Messages ---

intptr_t UIMerchantItemLogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCloseButton) {
            // Closed here alone: a recorded replay keeps the close.
            RecordReplayMsg(a, b, c, d);
            g_windowMgr.CloseWindowById(m_id);
        }
        return 0;
    case kMsgResize:
        if (a == shop_log::kResizeKind) ResizeTo(c);
        return 0;
    // AddSale copies the item behind a, so the sender has to keep it alive just for the length of
    // this call.
    case kMsgAddSale: AddSale(reinterpret_cast<const ITEM_INFO*>(a), int32_t(b), uint32_t(c)); return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterShopLogWnds() {
    RegisterWindowConstructor(window_ids::kVendingLogWnd, [](int) -> UIWindow* { return new UIMerchantItemLogWnd(false); });
    RegisterWindowConstructor(window_ids::kBuyingLogWnd, [](int) -> UIWindow* { return new UIMerchantItemLogWnd(true); });
}

void UnregisterShopLogWnds() {
    UnregisterWindowConstructor(window_ids::kVendingLogWnd);
    UnregisterWindowConstructor(window_ids::kBuyingLogWnd);
}
