/*
 * Takes goods back into the stock when they are dragged from the purchase list onto the stock shop
 * window. A single piece is accepted at once through kMsgAccept, more than one first opens the
 * amount box, and TakeBack then updates both session lists and both windows. Other messages go to
 * UIItemShopWnd.
 */
#include "windows/items/shops/stock_shop_wnd.h"

#include "session/session.h"
#include "ui/manager/ui_window_registry.h"
#include "windows/items/shops/shop_wnd_parts.h"

using namespace shop_parts;

void UIParaItemShopWnd::DragAndDrop(int, int, const DRAG_INFO*) {
    ShopDrag drag;
    // A drop is refused while the trade window is open or when it does not come from the purchase
    // list.
    if (FindWindow(window_ids::kTradeWnd) || !Neighbours().CurrentDrag(&drag) || drag.sourceKind != kSourcePurchase) {
        EndDrag();
        return;
    }
    if (drag.amount == 1) SendMsg(this, kMsgAccept, 0);
    else Neighbours().AskAmount(kAmountReturn);
}

// The dragged pieces leave the purchase list and join the shop entry of
// the same item id (appended when the whole stock had been taken).
void UIParaItemShopWnd::TakeBack() {
    ShopDrag drag;
    if (Neighbours().CurrentDrag(&drag) && drag.amount > 0) {
        // The count must be set first, as both session calls take the pieces to move from this
        // record.
        drag.item.m_num = drag.amount;
        g_session.RemovePurchaseItem(drag.item);
        g_session.AddShopItemById(drag.item);
        SendTo(window_ids::kPointPurchaseWnd, kUiRefresh);
    }
    // Runs even when nothing was moved, and the drag ends last because it was read above.
    SendMsg(this, kUiRefresh);
    EndDrag();
}

intptr_t UIParaItemShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgMode: SetMode(a == 1, false); return 0;
    case kMsgAccept:
        // A nonzero value is swallowed without moving anything, and the drag is left as it is.
        if (a == 0) TakeBack();
        return 0;
    default: return UIItemShopWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterParaItemShopWnd() {
    RegisterWindowConstructor(UIParaItemShopWnd::kWindowId, [](int) -> UIWindow* { return new UIParaItemShopWnd; });
}

void UnregisterParaItemShopWnd() { UnregisterWindowConstructor(UIParaItemShopWnd::kWindowId); }
