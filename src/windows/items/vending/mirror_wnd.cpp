/*
 * Shows the items the player can still put into a shop or a sale, and takes back those dragged out
 * of it. One class serves three windows, told apart by m_mirrorKind, which picks the window id,
 * title, drag kind and the way the list is built; all of them read the same candidate list in the
 * session. OnCreate builds that list and then fills the grid from it. Dragging out only starts a
 * drag, while a drop back ends in Accept, which moves the entry between the session's lists
 * directly, without a request through the game mode.
 */
#include "windows/items/vending/mirror_wnd.h"

#include <algorithm>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/window_services.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "windows/items/shops/shop_wnd_parts.h"

using namespace mirror_wnd;

namespace {

// Indexed by m_mirrorKind, like the id and drag kind tables below.
constexpr int kTitleTexts[3] = {232, 1733, 1738};
constexpr int kEachWord = 588;
constexpr int kAmountBoxMode = 10, kAmountBackFromSale = 18;
constexpr int kMsgRefillSellList = 23;

bool IsOpen(int id) { return g_windowMgr.FindWindowById(id) != nullptr; }

} // namespace

// A kind other than 1 or 2 becomes 0 (5 gives 0), which keeps the index into the three-entry
// tables in range.
UIMerchantMirrorItemWnd::UIMerchantMirrorItemWnd(int kind) : m_mirrorKind(kind == 1 || kind == 2 ? kind : 0) {
    constexpr int kIds[3] = {window_ids::kVendingMirrorWnd, window_ids::kBuyingMirrorWnd,
                             window_ids::kBuyingMirrorSellWnd};
    m_id = kIds[m_mirrorKind];
    m_buttonBarStyle = 1;
}

// Tells the receiver of a drag which of the three mirrors it came from.
int UIMerchantMirrorItemWnd::DragKind() const {
    constexpr int kKinds[3] = {kFromVendingMirror, kFromBuyingMirror, kFromWantedMirror};
    return kKinds[m_mirrorKind];
}

int UIMerchantMirrorItemWnd::SetUpWindowId() const {
    // Kinds 1 and 2 share the buying set-up window; only kind 0 belongs to the vending one.
    return m_mirrorKind ? window_ids::kBuyingMakeWnd : window_ids::kVendingMakeWnd;
}

void UIMerchantMirrorItemWnd::OnCreate(int cx, int cy) {
    auto* title = new UIStaticText;
    title->Create(150, 15);
    title->Move(16, 2);
    title->SetText(MsgStr(kTitleTexts[m_mirrorKind]));
    AddChild(title);
    CreateGridControls(cx, cy);
    if (m_scrollBar) m_scrollBar->Move(cx - 15, 14);
    m_cols = (cx - 40) / 32;
    m_rows = (cy - 38) / 32;
    // The list must be built before the refill below reads it. In a replay, kind 0 does not copy
    // the cart and shows the candidates the session already holds.
    if (m_mirrorKind == 1) g_session.BuildBuyingStoreCandidates();
    else if (m_mirrorKind == 2) g_session.BuildSellToBuyerCandidates();
    else if (!shop_wnd::ReplayPlaying()) g_session.CopyCartToCandidates();
    SendMsg(this, cart_wnd::kMsgRefill);
}

void UIMerchantMirrorItemWnd::Refill() {
    // Rebuilt from scratch, leaving out entries with index 0, which stand for no item.
    m_itemList.clear();
    for (int i = 0, n = g_session.GetBuyingStoreCandidateCount(); i < n; ++i) {
        ITEM_INFO item = g_session.GetBuyingStoreCandidateAt(i);
        if (item.m_itemIndex != 0) m_itemList.push_back(std::move(item));
    }
    Invalidate();
    UpdateScrollBar();
}

// --- Mouse ---

void UIMerchantMirrorItemWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
    // The player starts no drags while a replay runs; the title strip above still reaches the
    // frame.
    if (shop_wnd::ReplayPlaying()) return;
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    // The session's entry decides, not the grid's copy: its amount may have changed since the last
    // refill, and an entry that is gone starts no drag.
    const ITEM_INFO entry = g_session.FindBuyingStoreCandidate(item.m_itemIndex);
    if (entry.m_itemIndex == 0) return;
    if (IShopWndNeighbours* drags = shop_wnd::Neighbours()) drags->StartItemDrag(DragKind(), entry, entry.m_num);
}

void UIMerchantMirrorItemWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    IItemWndNeighbours* moves = shell::Has<IItemWndNeighbours>() ? &shell::Need<IItemWndNeighbours>() : nullptr;
    // Without Alt, or with no neighbour to ask about it, the click shows the item's details.
    if (!moves || !moves->IsAltHeld()) {
        shop_wnd::ShowItemInfo(this, item, 0);
        return;
    }
    // Alt: the whole entry into the open set-up window.
    for (const auto& [setUp, kind] : {std::pair{window_ids::kVendingMakeWnd, kFromVendingMirror},
                                      std::pair{window_ids::kBuyingMakeWnd, kFromBuyingMirror}}) {
        // The vending set-up is tried first, and the first one open gets the entry; with neither
        // open nothing happens. The drag kind follows the set-up window found, not this mirror's
        // own DragKind.
        UIWindow* window = g_windowMgr.FindWindowById(setUp);
        if (!window) continue;
        const ITEM_INFO entry = g_session.FindBuyingStoreCandidate(item.m_itemIndex);
        if (entry.m_itemIndex == 0) return;
        // The drag has to start before the accept message, which carries no item itself. The full
        // amount goes along, so no amount box is opened here.
        if (IShopWndNeighbours* drags = shop_wnd::Neighbours()) drags->StartItemDrag(kind, entry, entry.m_num);
        window->SendMsg(this, cart_wnd::kMsgAccept);
        return;
    }
}

void UIMerchantMirrorItemWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    const std::string text = item.GetDisplayName() + " " + std::to_string(item.m_num) + " " + MsgStr(kEachWord);
    shop_wnd::ShowEntryBalloon(*this, item, text, x, y);
}

// --- Drops ---

void UIMerchantMirrorItemWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    // During a trade the base class handles the drop.
    if (IsOpen(window_ids::kTradeWnd)) {
        UIItemBaseWnd::DragAndDrop(x, y, drag);
        return;
    }
    ShopDrag dragged;
    IShopWndNeighbours* drags = shop_wnd::Neighbours();
    if (!drags || !drags->ReadDrag(drag, &dragged)) {
        shop_wnd::EndDrag();
        return;
    }
    // Entries from the vending set-up and the sell list can come back in part, so more than one
    // needs an amount. Five pieces from the sell list open the box in mode 18 in mirror kind 2 and
    // in mode 10 in the others. An entry from the buying set-up goes back at once without a
    // question, and other sources end the drag.
    const bool counted = dragged.sourceKind == kFromVendingSetUp || dragged.sourceKind == kFromSellList;
    if (counted && dragged.amount != 1) drags->AskAmount(m_mirrorKind == 2 ? kAmountBackFromSale : kAmountBoxMode);
    else if (counted || dragged.sourceKind == kFromBuyingSetUp)
        SendMsg(this, cart_wnd::kMsgAccept);
    else shop_wnd::EndDrag();
}

void UIMerchantMirrorItemWnd::Accept() {
    ShopDrag dragged;
    IShopWndNeighbours* drags = shop_wnd::Neighbours();
    // Read anew with no drag handed in, because Accept also runs from a message that brings none.
    if (drags && drags->ReadDrag(nullptr, &dragged)) {
        // A copy, so the amount can be cut below without touching the drag's own entry.
        ITEM_INFO item = dragged.item;
        if (dragged.sourceKind == kFromVendingSetUp) {
            // Never more back than the set-up row holds.
            const int32_t listed = g_session.GetShopMakeAmount(item.m_itemIndex);
            // Dragging 10 back from a row that holds 4 moves 4: the same cut amount is added to
            // the candidates and taken from the row, so the total stays the same. A row that holds
            // nothing gives 0 and changes neither list.
            item.m_num = std::min(dragged.amount, listed);
            if (item.m_num > 0) {
                g_session.AddCandidateItem(item, 0);
                g_session.RemoveShopMakeItem(item, false);
            }
        } else if (dragged.sourceKind == kFromSellList) {
            // Never more back than the sell list holds.
            item.m_num = std::min(dragged.amount, g_session.GetVendorPurchaseAmount(item.m_itemIndex));
            if (item.m_num > 0) {
                g_session.AddCandidateItem(item, m_mirrorKind);
                g_session.RemoveVendorPurchaseItem(item);
                // Sent after the removal, so that the sell window rereads a list without the
                // returned items.
                shop_parts::SendTo(window_ids::kBuyingPurchaseWnd, kMsgRefillSellList);
            }
        } else if (dragged.sourceKind == kFromBuyingSetUp) {
            // The entry leaves the set-up only if the candidates took it; otherwise a failed add
            // would lose it from both lists. The flag is true for the two buying mirrors and false
            // for the vending one.
            if (g_session.AddCandidateItem(item, m_mirrorKind)) g_session.RemoveShopMakeItem(item, m_mirrorKind != 0);
        }
    }
    // Reached on every path, so a drag that moved nothing is ended as well.
    shop_wnd::EndDrag();
}

// --- Messages ---

intptr_t UIMerchantMirrorItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                          intptr_t d) {
    switch (message) {
    // Commands stop here and do not reach the base class.
    case cart_wnd::kMsgCommand: return 0;
    case cart_wnd::kMsgResize:
        if (a == cart_wnd::kResizeKind) ResizeTo(b, c);
        return 0;
    case cart_wnd::kMsgRefill: Refill(); return 0;
    // A record that does not fit is reset to the position (0, 120).
    case cart_wnd::kMsgLayout: TakeLayout(reinterpret_cast<LayoutRect*>(a), 0, 120); return 0;
    case cart_wnd::kMsgAccept: Accept(); return 0;
    case cart_wnd::kMsgRestore:
        // Here a points to the snapshot and b is its length in bytes. The test for b > 0 comes
        // before the cast to size_t, which would turn a negative length into a huge one. The
        // record is only checked for its form; the items shown come from the session's candidates.
        if (a && b > 0 && IsClosedTaggedList(reinterpret_cast<const uint8_t*>(a), size_t(b), kSnapOpen))
            SendMsg(this, cart_wnd::kMsgRefill);
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// An empty list under the tag the restore checks: it carries no items, so they must be in the
// session before a restore can show them.
std::vector<uint8_t> UIMerchantMirrorItemWnd::GetSnapshotData() { return MakeEmptyTaggedList(kSnapOpen); }

void RegisterMirrorWnds() {
    // The number given to each constructor must match its window id here, as the constructor sets
    // m_id from that number through its own table.
    RegisterWindowConstructor(window_ids::kVendingMirrorWnd, [](int) -> UIWindow* { return new UIMerchantMirrorItemWnd(0); });
    RegisterWindowConstructor(window_ids::kBuyingMirrorWnd, [](int) -> UIWindow* { return new UIMerchantMirrorItemWnd(1); });
    RegisterWindowConstructor(window_ids::kBuyingMirrorSellWnd,
                              [](int) -> UIWindow* { return new UIMerchantMirrorItemWnd(2); });
}

// Has to cover the same three ids as the registration above.
void UnregisterMirrorWnds() {
    UnregisterWindowConstructor(window_ids::kVendingMirrorWnd);
    UnregisterWindowConstructor(window_ids::kBuyingMirrorWnd);
    UnregisterWindowConstructor(window_ids::kBuyingMirrorSellWnd);
}
