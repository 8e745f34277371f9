/*
 * Shows the session's cart as a grid and turns clicks and drops into requests to the game mode.
 * The window holds a copy of the list, which a refill message rebuilds from the session; a move
 * changes neither list here, it only sends a mode message. A drop is checked in DragAndDrop, which
 * accepts a single item at once or asks for an amount, and Accept then reads the drag again and
 * sends the request. The fitting functions and the grid base class keep window sizes in steps of
 * 32-pixel cells and tie them to a layout record.
 */
#include "windows/items/vending/cart_wnd.h"

#include <algorithm>
#include <cstdio>

#include "game/mode_messages.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/window_services.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/shops/shop_wnd_neighbours.h"

using namespace cart_wnd;

namespace {

constexpr int kCell = 32;
constexpr int kTitleText = 222, kEachWord = 588;
constexpr int kAmountBoxMode = 8;
constexpr int kSayDialogWnd = window_ids::kNpcDialogueWnd, kChooseWnd = window_ids::kNpcChoiceWnd;

void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

bool IsOpen(int id) { return g_windowMgr.FindWindowById(id) != nullptr; }

// Null when none is installed, so callers must test it.
IItemWndNeighbours* Moves() {
    return shell::Has<IItemWndNeighbours>() ? &shell::Need<IItemWndNeighbours>() : nullptr;
}

} // namespace

namespace cart_wnd {

// The division rounds toward zero, so the width snaps toward 280 from both sides: 300 gives 280,
// 320 gives 312, and 260 also gives 280. Only a clamped value of 248 reaches the narrower step.
int FitWidth(int proposed) {
    const int b = std::clamp(proposed, item_grid::kMinWidth, kMaxWidth);
    return kBaseWidth + kCell * ((b - kBaseWidth) / kCell);
}

// Rounds down to whole cells above 120: 200 gives 120 + 2 * 32 = 184, and the limit of 240 gives
// 216.
int FitHeight(int proposed) {
    const int c = std::clamp(proposed, kBaseHeight, kMaxHeight);
    return kBaseHeight + (c - kBaseHeight) / kCell * kCell;
}

std::string StatusText(int count, int maxCount, int weight, int maxWeight) {
    // Four full-length negative numbers with the fixed words take 60 characters, so the text is
    // not cut.
    char text[96];
    std::snprintf(text, sizeof text, "Num: %d/%d Weight: %d/%d", count, maxCount, weight, maxWeight);
    return text;
}

} // namespace cart_wnd

// --- The shared grid ---

void UIMerchantGridWnd::SaveLayout() {
    // Without a record the position and size are not kept.
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

bool UIMerchantGridWnd::ResizeTo(intptr_t width, intptr_t height) {
    // Clamped while still an intptr_t, since narrowing a very large value to int first could turn
    // it into a small or negative one.
    const int w = FitWidth(int(std::clamp<intptr_t>(width, 0, 1 << 16)));
    const int h = FitHeight(int(std::clamp<intptr_t>(height, 0, 1 << 16)));
    const bool changed = w != m_w || h != m_h;
    if (changed) {
        UIWindow::Resize(w, h);
        // Whole cells that fit beside the frame: 280 wide gives 240 / 32 = 7 columns, 312 gives 8.
        // The row formula equals (h - 38) / 32, as in OnCreate: 120 high gives 2 rows, 216 gives
        // 5.
        m_cols = (w - 40) / kCell;
        m_rows = (h - kBaseHeight + 82) / kCell;
        if (m_resizer) m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - item_grid::kFrameRows);
        }
        // Comes after the new column and row counts, which it should work from.
        UpdateScrollBar();
    }
    // Done even when the size stayed the same.
    g_windowMgr.UpdateSnapRect(this);
    return changed;
}

void UIMerchantGridWnd::TakeLayout(LayoutRect* record, int x, int y) {
    // The pointer is kept for SaveLayout, so the record must live as long as this window may save
    // to it.
    m_layoutRecord = record;
    if (!record) return;
    const int sw = g_windowMgr.m_screenWidth, sh = g_windowMgr.m_screenHeight;
    // On a screen 800 wide, a record at x = 600 with a width of 280 ends at 880 and is reset as a
    // whole, position and size together.
    const bool fits = record->w >= kBaseWidth && record->h >= kBaseHeight && record->x >= 0 && record->y >= 0 &&
                      record->x + record->w <= sw && record->y + record->h <= sh;
    if (!fits) record->Set(x, y, kBaseWidth, kBaseHeight);
    // Sent as a message instead of calling ResizeTo, so that the derived window does its own part
    // too; the cart moves its status line and close button there.
    SendMsg(this, kMsgResize, kResizeKind, record->w, record->h);
    Move(record->x, record->y);
}

// --- The cart ---

UIMerchantItemWnd::UIMerchantItemWnd() {
    m_id = kWindowId;
    m_buttonBarStyle = 1;
}

void UIMerchantItemWnd::OnCreate(int cx, int cy) {
    auto* title = new UIStaticText;
    title->Create(90, 15);
    title->Move(16, 2);
    title->SetText(MsgStr(kTitleText));
    AddChild(title);
    CreateGridControls(cx, cy);
    if (m_scrollBar) m_scrollBar->Move(cx - 15, 14);
    m_statusText = new UIStaticText;
    m_statusText->Create(220, 15);
    AddChild(m_statusText);
    m_closeButton = AddCloseButton("Alt+W");
    // At the base size of 280 by 120 this gives 7 columns and 2 rows.
    m_cols = (cx - 40) / kCell;
    m_rows = (cy - 38) / kCell;
    PlaceStatus();
    // Both messages come last: the counts need the status text to exist, and the refill updates
    // the scroll bar from the columns and rows set above.
    SendMsg(this, kMsgCounts);
    SendMsg(this, kMsgRefill);
}

void UIMerchantItemWnd::PlaceStatus() {
    // The tests let a resize message arrive before OnCreate has made these controls.
    if (m_statusText) m_statusText->Move(16, m_h - 19);
    if (m_closeButton) m_closeButton->Move(m_w - 14, 3);
}

void UIMerchantItemWnd::Refill() {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetCartItemCount(); i < n; ++i) {
        ITEM_INFO item = g_session.GetCartItemAt(i);
        // Index 0 marks an empty entry, as it does in the lookups below, and gets no cell.
        if (item.m_itemIndex != 0) m_itemList.push_back(std::move(item));
    }
    Invalidate();
    UpdateScrollBar();
}

// --- Mouse ---

void UIMerchantItemWnd::OnLBtnDown(int x, int y) {
    // A press in the title strip goes to the frame first, but the item lookup below still runs.
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
    if (shop_wnd::ReplayPlaying()) return;
    const ITEM_INFO item = GetItemAtPoint(x, y);
    // The set-up of a shop takes the cart's items through its mirror.
    if (item.m_itemIndex == 0 || IsOpen(window_ids::kVendingMakeWnd)) return;
    // The grid's entry is a copy and may be out of date, so the drag starts from the session's
    // entry and its present amount. An item that has left the cart starts no drag.
    const ITEM_INFO held = g_session.FindCartItem(item.m_itemIndex);
    if (held.m_itemIndex == 0) return;
    if (IShopWndNeighbours* drags = shop_wnd::Neighbours()) drags->StartItemDrag(kFromCart, held, held.m_num);
}

void UIMerchantItemWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    IItemWndNeighbours* moves = Moves();
    // Without Alt, or with no neighbour to ask about it, the click shows the item's details.
    if (!moves || !moves->IsAltHeld()) {
        shop_wnd::ShowItemInfo(this, item, 0);
        return;
    }
    if (IsOpen(window_ids::kTradeWnd) || IsOpen(window_ids::kVendingMakeWnd)) return;
    int message = 0;
    // With both windows open the storage wins over the inventory.
    if (IsOpen(window_ids::kStorageWnd)) message = mode_msg::kCartToStorage;
    else if (IsOpen(window_ids::kInventoryWnd)) message = mode_msg::kCartToInventory;
    // TakeItemMoveReady is asked only once there is a target, and the whole stack is requested.
    if (message && moves->TakeItemMoveReady()) SendModeMsg(message, item.m_itemIndex, item.m_num);
}

void UIMerchantItemWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    const std::string text = item.GetDisplayName() + " " + std::to_string(item.m_num) + " " + MsgStr(kEachWord);
    shop_wnd::ShowEntryBalloon(*this, item, text, x, y);
}

// --- Drops ---

void UIMerchantItemWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    if (IsOpen(window_ids::kTradeWnd) || IsOpen(kSayDialogWnd) || IsOpen(kChooseWnd)) {
        UIItemBaseWnd::DragAndDrop(x, y, drag);
        return;
    }
    ShopDrag dragged;
    IShopWndNeighbours* drags = shop_wnd::Neighbours();
    // The cart takes items from the inventory and the storage only; a drag from the cart itself
    // ends here without a request.
    if (!drags || !drags->ReadDrag(drag, &dragged) ||
        (dragged.sourceKind != kFromInventory && dragged.sourceKind != kFromStorage)) {
        shop_wnd::EndDrag();
        return;
    }
    IItemWndNeighbours* moves = Moves();
    if (!moves || moves->RefuseDrag()) return;
    // An amount of 1 leaves nothing to ask. Otherwise the box asks first, and Accept reads the
    // amount from the drag, not from this call.
    if (dragged.amount == 1) SendMsg(this, kMsgAccept);
    else drags->AskAmount(kAmountBoxMode);
}

void UIMerchantItemWnd::Accept() {
    ShopDrag dragged;
    IShopWndNeighbours* drags = shop_wnd::Neighbours();
    // The null argument means no drag is handed in, unlike in DragAndDrop. An amount of 0 or less
    // sends nothing.
    if (drags && drags->ReadDrag(nullptr, &dragged) && dragged.amount > 0) {
        if (dragged.sourceKind == kFromInventory)
            SendModeMsg(mode_msg::kInventoryToCart, dragged.item.m_itemIndex, dragged.amount);
        else if (dragged.sourceKind == kFromStorage)
            SendModeMsg(mode_msg::kStorageToCart, dragged.item.m_itemIndex, dragged.amount);
    }
    // Runs on every path, so a refused or unreadable drag is ended too.
    shop_wnd::EndDrag();
}

// --- Messages ---

intptr_t UIMerchantItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCloseButton) g_windowMgr.CloseWindowById(kWindowId);
        return 0;
    case kMsgResize:
        if (a == kResizeKind) ResizeTo(b, c);
        // Repeated for a resize of another kind as well, as placing depends only on the present
        // size.
        PlaceStatus();
        return 0;
    case kMsgRefill: Refill(); return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<LayoutRect*>(a), 200, 120); return 0;
    case kMsgAccept: Accept(); return 0;
    case kMsgCounts:
        if (m_statusText)
            m_statusText->SetText(StatusText(g_session.m_cartItemCount, g_session.m_cartMaxCount,
                                             g_session.m_cartWeight, g_session.m_cartMaxWeight)
                                      .c_str());
        Invalidate();
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterCartWnd() {
    RegisterWindowConstructor(UIMerchantItemWnd::kWindowId, [](int) -> UIWindow* { return new UIMerchantItemWnd; });
}

void UnregisterCartWnd() { UnregisterWindowConstructor(UIMerchantItemWnd::kWindowId); }
