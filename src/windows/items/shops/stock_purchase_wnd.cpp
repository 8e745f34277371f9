/*
 * Moves goods from the session's shop list to its purchase list when they are dropped on the stock
 * purchase window, and ends the deal on Buy or Cancel. DragAndDrop either sends kMsgAccept at once
 * or opens the amount box; Take reads the drag again, lets shops::AcceptStockDrop judge the
 * figures gathered by ReadStockDrop, and moves the accepted pieces. Both lists live in g_session
 * and are shared with the stock shop window, so both windows are refreshed after a change.
 */
#include "windows/items/shops/stock_purchase_wnd.h"

#include <algorithm>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/window_services.h"
#include "windows/items/shops/shop_wnd_parts.h"

using namespace shop_parts;

namespace {

// Pixels, not rows: this much is taken off the height before the rest is divided into rows of 32,
// so a height of 166 gives 4 rows.
constexpr int kFrameRows = 38;
constexpr int kTooManyPiecesText = 1704;

// Ids are compared as text and the first match wins. The pointer leads into the session's list, so
// it must be used before that list changes.
const ITEM_INFO* ShopEntryOf(const std::string& idText) {
    for (const ITEM_INFO& item : g_session.m_shopItemList)
        if (item.m_itemName == idText) return &item;
    return nullptr;
}

} // namespace

shops::StockDrop ReadStockDrop(const ITEM_INFO& item, int32_t amount, int32_t asked) {
    shops::StockDrop drop;
    drop.type = item.m_type;
    drop.amount = amount;
    drop.asked = asked;
    drop.actualPrice = item.m_price2;
    for (const ITEM_INFO& held : g_session.m_purchaseList) {
        if (held.m_itemName == item.m_itemName) {
            drop.idInList = true;
            drop.heldOfId += held.m_num;
        }
        // Widened before multiplying: 30,000 pieces at 100,000 make 3,000,000,000, more than 32
        // signed bits hold.
        drop.totalSoFar += int64_t(held.m_num) * held.m_price2;
        // A piece whose shop entry is gone (its whole stock taken) weighs
        // nothing here: its weight is no longer known.
        if (const ITEM_INFO* entry = ShopEntryOf(held.m_itemName))
            drop.purchaseWeight += int64_t(entry->m_extraShort) * held.m_num;
    }
    // With no shop entry left for this id, stock and pieceWeight keep the defaults of StockDrop.
    if (const ITEM_INFO* entry = ShopEntryOf(item.m_itemName)) {
        drop.stock = entry->m_num;
        drop.pieceWeight = entry->m_extraShort;
    }
    drop.money = g_session.m_money;
    drop.carriedWeight = g_session.m_weight;
    drop.maxWeight = g_session.m_maxWeight;
    return drop;
}

// A refused drop ends the drag here. An accepted one stays open, even while the amount is asked,
// because Take reads the same drag record again.
void UIParaItemPurchaseWnd::DragAndDrop(int, int, const DRAG_INFO*) {
    ShopDrag drag;
    if (FindWindow(window_ids::kTradeWnd) || !Neighbours().CurrentDrag(&drag) || drag.sourceKind != kSourceShop) {
        EndDrag();
        return;
    }
    if (shops::IsOnePieceType(drag.item.m_type)) SendMsg(this, kMsgAccept, 0);
    else Neighbours().AskAmount(kAmountBuy);
}

void UIParaItemPurchaseWnd::Take(int32_t asked) {
    ShopDrag drag;
    if (!Neighbours().CurrentDrag(&drag)) {
        EndDrag();
        return;
    }
    const shops::StockDropResult result = shops::AcceptStockDrop(ReadStockDrop(drag.item, drag.amount, asked));
    // The lines are written whether or not pieces were added, so a drop can both move goods and
    // explain itself.
    for (const int line : result.lines) {
        const std::string text = line == kTooManyPiecesText
                                     ? text::CheckedFormat(MsgStr(line), {shops::kMaxPiecesPerItem})
                                     : std::string(MsgStr(line));
        Neighbours().ChatLine(text, kRed);
    }
    if (result.added > 0) {
        ITEM_INFO item = drag.item;
        // The same accepted count leaves the shop list and joins the purchase list, so no piece is
        // lost or doubled.
        item.m_num = result.added;
        g_session.RemoveShopItemById(item);
        g_session.AddPurchaseItem(item);
        SendMsg(this, kUiRefresh);
        SendTo(window_ids::kPointShopWnd, kUiRefresh);
    }
    EndDrag();
}

void UIParaItemPurchaseWnd::Restore(const uint8_t* data, intptr_t length) {
    // A length of zero or less must stop here, as the cast to size_t below would turn a negative
    // one into a huge size.
    if (!data || length <= 0) return;
    // The records themselves are discarded; the pass checks that the list is properly closed. A
    // list that is not leaves both windows as they are.
    const TaggedListResult read = ReadTaggedRecordList(data, size_t(length), kTagBegin, [](const TaggedRecord&) {});
    if (read.end != TaggedListEnd::Closed) return;
    IWindowServices* services = GetWindowServices();
    if (UIWindow* shop = services ? services->OpenWindowById(window_ids::kPointShopWnd) : nullptr) {
        shop->SendMsg(this, kMsgMode, 0);
        shop->SendMsg(this, kUiRefresh);
    }
    SendMsg(this, kMsgMode, 0);
    SendMsg(this, kUiRefresh);
}

intptr_t UIParaItemPurchaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    switch (message) {
    case kMsgChildCommand:
        if (a != kBuy && a != kCancel) return 0;
        RecordReplayMsg(a, b, c, d);
        if (a == kBuy) {
            // Sent, the list waits hidden for the receipt (an empty one the game mode closes).
            const bool sending = !g_session.m_purchaseList.empty();
            // The session's lists are cleared further down, after this message has been sent;
            // clearing them first would leave nothing to buy. For the same reason the test for an
            // empty list is made beforehand.
            SendMode(mode_msg::kBuyFromStockShop);
            if (sending) SetShow(false);
        } else {
            SendMode(mode_msg::kPointPurchaseClosed);
            SendMode(mode_msg::kEndDialogue);
        }
        g_session.ClearShopLists();
        return 0;
    case kMsgResize:
        if (a != kResizeMode) return 0;
        // The base class goes first because it sets the new height, from which the row count and
        // the bar's length are then worked out again.
        UIItemPurchaseWnd::SendMsg(sender, message, a, b, c, d);
        // No point edit here: the list runs down to the total line.
        m_rows = (m_h - kFrameRows) / 32;
        if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->m_w, m_h - kFrameRows);
        UpdateScrollBar();
        return 0;
    case kMsgMode: SetPointShop(false); return 0;
    // Clamped before narrowing: a negative count becomes 0, and 4,294,967,297 becomes INT32_MAX
    // where a bare cast would leave 1.
    case kMsgAccept: Take(int32_t(std::clamp<intptr_t>(a, 0, INT32_MAX))); return 0;
    case kMsgRestore: Restore(reinterpret_cast<const uint8_t*>(a), b); return 0;
    default: return UIItemPurchaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterParaItemPurchaseWnd() {
    RegisterWindowConstructor(UIParaItemPurchaseWnd::kWindowId,
                              [](int) -> UIWindow* { return new UIParaItemPurchaseWnd; });
}

void UnregisterParaItemPurchaseWnd() { UnregisterWindowConstructor(UIParaItemPurchaseWnd::kWindowId); }
