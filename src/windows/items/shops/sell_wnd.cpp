/*
 * Runs the window that gathers the items a player wants to sell, and provides the shop_wnd helpers
 * for drags, prices, rows and item details. Items move between the session's shop list and sell
 * list; the window shows a copy that Refill rebuilds, so a move has to be followed by kMsgRefill
 * to both windows. A drop passes through DragAndDrop, with or without the amount box, and
 * kMsgAccept leads to AcceptDrag, while Press starts a drag out of the sell list. Virtual methods
 * supply the title, first button, partner, box mode and price display, so a derived window can
 * reuse this flow.
 */
#include "windows/items/shops/sell_wnd.h"

#include <algorithm>
#include <cstdio>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/number_format.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/shops/shop_rules.h"

namespace shop_wnd {
namespace {

constexpr int kCell = 32;

constexpr char kCurrency[] = "Coin";
constexpr int kBaseWidth = 280, kBaseHeight = 120;

} // namespace

// SnapShopWindowSize works on a pair, so the other dimension is a fixed filler and its result is
// dropped.
int SnapShopWidth(int proposed) { return shops::SnapShopWindowSize(proposed, kBaseHeight).width; }

int SnapShopHeight(int proposed) { return shops::SnapShopWindowSize(kBaseWidth, proposed).height; }

std::string PriceText(int32_t listPrice, int32_t actualPrice) { return shops::PriceText(listPrice, actualPrice, kCurrency); }

std::string TotalText(int64_t total) { return shops::TotalLine(total, shops::Currency{}); }

int64_t SellTotal(const std::vector<ITEM_INFO>& list) {
    int64_t total = 0;
    // Widened before multiplying: 30,000 pieces at 100,000 make 3,000,000,000, which a 32-bit int
    // cannot hold. The sum uses the actual price, not the list price.
    for (const ITEM_INFO& entry : list) total += int64_t(entry.m_num) * entry.m_price2;
    return total;
}

std::string SellToolTip(const std::string& name, int32_t count, const char* eachWord, int32_t listPrice,
                        int32_t actualPrice) {
    // For 3 pieces the text reads name, space, 3, space, the each word and the price. A null each
    // word counts as empty text.
    return name + " " + std::to_string(count) + " " + (eachWord ? eachWord : "") + PriceText(listPrice, actualPrice);
}

// Leaves out entries with item index 0, which stands for "no item" here, so a position in the
// result need not be the same position in the session list.
std::vector<ITEM_INFO> SellEntries() {
    std::vector<ITEM_INFO> out;
    for (int i = 0, n = g_session.GetSellItemCount(); i < n; ++i) {
        ITEM_INFO entry = g_session.GetSellItemAt(i);
        if (entry.m_itemIndex != 0) out.push_back(std::move(entry));
    }
    return out;
}

std::vector<ITEM_INFO> ShopEntries() {
    std::vector<ITEM_INFO> out;
    for (int i = 0, n = g_session.GetShopItemCount(); i < n; ++i) {
        ITEM_INFO entry = g_session.GetShopItemAt(i);
        if (entry.m_itemIndex != 0) out.push_back(std::move(entry));
    }
    return out;
}

void EndDrag() {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(mode_msg::kCancelDrag, 0, 0);
}

// Just puts the question and returns; the items are not moved here, but when kMsgAccept arrives.
void AskAmount(int mode) {
    g_windowMgr.SetWindowVisible(window_ids::kItemCountWnd, 1);
    UIWindow* box = g_windowMgr.FindWindowById(window_ids::kItemCountWnd);
    if (!box) {
        EndDrag();  // no box to ask with: nothing moves
        return;
    }
    box->SendMsg(nullptr, kMsgAmountBoxMode, mode);
}

bool WholeStackFlag() { return g_windowMgr.m_shopWholeStack != 0; }

int ScreenWidth() { return g_windowMgr.m_screenWidth; }
int ScreenHeight() { return g_windowMgr.m_screenHeight; }

// Null when no neighbour is registered, so callers test the result before using it.
IShopWndNeighbours* Neighbours() {
    return shell::Has<IShopWndNeighbours>() ? &shell::Need<IShopWndNeighbours>() : nullptr;
}

// Hands the running drag to the partner window as if the mouse had released it there. Without a
// partner or a drag record it does nothing and leaves the drag as it is.
void DropOnPartner(int partnerId, int x, int y) {
    UIWindow* partner = g_windowMgr.FindWindowById(partnerId);
    IShopWndNeighbours* neighbours = Neighbours();
    if (partner && neighbours && neighbours->DragRecord()) partner->DragAndDrop(x, y, neighbours->DragRecord());
}

// The message carries the address of this function's own copy, which is gone after the return, so
// the receiver may not keep the pointer.
void ShowItemInfo(UIWindow* from, ITEM_INFO item, int flag) {
    if (UIWindow* info = g_windowMgr.OpenWindowById(window_ids::kItemInfoWnd))
        info->SendMsg(from, kMsgShowItemInfo, reinterpret_cast<intptr_t>(&item), flag);
}

uint32_t SkinColour(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(column, row, r, g, b);
    // Packs the colour opaque with red in the lowest byte: r 0x12, g 0x34, b 0x56 give 0xFF563412.
    return 0xFF000000u | r | uint32_t(g) << 8 | uint32_t(b) << 16;
}

void DrawEntryRow(UIFrameWnd& window, const ITEM_INFO& item, int r, bool selected, bool withCount) {
    // Row 2 starts at 64, which puts its icon at y 85 and its name at y 93.
    const int y = kCell * r;
    if (selected) window.FillBox(72, y + 19, 191, 28, SkinColour(6, 2));
    if (withCount) window.DrawItemIconWithCount(44, y + 21, item, false, false);
    else window.DrawItemInfoIcon(44, y + 21, item, false);
    item_name::DrawItemName(window, 76, y + 29, item, 0);
}

void ShowEntryBalloon(UIWindow& window, const ITEM_INFO& item, const std::string& text, int x, int y) {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // Rounds the mouse down to its cell so the balloon does not move within a row. The point (75,
    // 60) gives 72 and 33, which is 16 above the top of that row at 49.
    const int cellX = 40 + kCell * ((x - 40) / kCell), cellY = 1 + kCell * ((y - 17) / kCell);
    services->ShowHelpBalloon(text.c_str(), window.m_x + cellX, window.m_y + cellY, item_name::ShownNameColour(item));
}

bool ReplayPlaying() {
    IWindowServices* services = GetWindowServices();
    return services && services->IsReplayPlaying();
}

// Shared press handling: updates the selection and returns the entry a drag may start from, or an
// empty item if there is none.
ITEM_INFO PressEntry(UIItemBaseWnd& window, int& selected, int x, int y) {
    // The qualified name calls the frame's own handler. A virtual call would reach the sell
    // window's OnLBtnDown, which leads back here without end.
    if (y <= 16) window.UIFrameWnd::OnLBtnDown(x, y);
    const int slot = window.GetSlotAtPoint(x, y);
    if (slot != selected) {
        selected = slot;
        window.Invalidate();
    }
    // During a replay a press still moves the selection, but the empty item keeps the caller from
    // starting a drag.
    if (ReplayPlaying()) return ITEM_INFO{};
    ITEM_INFO item = window.GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) {
        // No entry lies under the mouse, so the entry at the selected index is tried; if there is
        // one, its details open and it is also returned for dragging.
        item = window.GetItemByIndex(selected);
        if (item.m_itemIndex != 0) ShowItemInfo(&window, item, 1);
    }
    return item;
}

} // namespace shop_wnd

using namespace shop_wnd;

namespace {

constexpr int kSellTitleMsg = 168, kEachWordMsg = 588;
constexpr int kFrameRows = 38, kRowTop = 17;
constexpr int kFontHeight = 12;
constexpr uint32_t kBlack = 0;

} // namespace

UIItemSellWnd::UIItemSellWnd() { m_buttonBarStyle = 1; }

int UIItemSellWnd::TitleMsgId() const { return kSellTitleMsg; }

void UIItemSellWnd::OnCreate(int cx, int cy) {
    m_totalText = new UIStaticText;
    m_totalText->Create(160, 15);
    m_totalText->Move(12, cy - 21);
    // Without prices the text control still exists but gets no total here.
    if (ShowsPrices()) m_totalText->SetText(TotalText(0).c_str());
    AddChild(m_totalText);

    auto* title = new UIStaticText;
    title->Create(90, 15);
    title->Move(16, 2);
    title->m_shadow = 1;
    title->SetText(MsgStr(TitleMsgId()));
    AddChild(title);

    CreateGridControls(cx, cy);
    m_buttons[0] = AddPictureButton(*this, FirstButtonName(), kSellButton, cx - 106, cy - 24);
    m_buttons[1] = AddPictureButton(*this, "btn_cancel", kCancelButton, cx - 61, cy - 24);
    PlaceChildren();
    // A height of 134 gives (134 - 38) / 32 = 3 rows.
    m_rows = (cy - kFrameRows) / kCell;
    m_cols = 1;
    // Refill is virtual, so a derived window fills the list in its own way here. It needs the
    // controls created above.
    SendMsg(this, kMsgRefill);
}

void UIItemSellWnd::PlaceChildren() {
    if (m_totalText && ShowsPrices()) m_totalText->Move(12, m_h - 20);
    if (m_buttons[0]) m_buttons[0]->Move(m_w - 106, m_h - 24);
    if (m_buttons[1]) m_buttons[1]->Move(m_w - 61, m_h - 24);
}

void UIItemSellWnd::ResizeTo(intptr_t width, intptr_t height) {
    // Clamped before the cast, so a huge value cannot wrap when it becomes an int.
    const int w = SnapShopWidth(int(std::clamp<intptr_t>(width, 0, 4096)));
    const int h = SnapShopHeight(int(std::clamp<intptr_t>(height, 0, 4096)));
    if (w != m_w || h != m_h) {
        UIWindow::Resize(w, h);
        m_rows = (h - kFrameRows) / kCell;
        m_cols = 1;
        if (m_resizer) m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - kFrameRows);
        }
        UpdateScrollBar();
    }
    // Runs even when the size is unchanged, so the buttons and the total are put in place in
    // either case.
    PlaceChildren();
    g_windowMgr.UpdateSnapRect(this);
}

void UIItemSellWnd::SaveLayout() {
    if (m_layoutInfo) m_layoutInfo->Set(m_x, m_y, m_w, m_h);
}

// The argument has no use here; the exchange window's override takes it as the exchange kind.
void UIItemSellWnd::Refill(intptr_t) {
    const std::vector<ITEM_INFO> entries = SellEntries();
    m_itemList.assign(entries.begin(), entries.end());
    if (m_totalText) m_totalText->SetText(TotalText(SellTotal(entries)).c_str());
    Invalidate();
    UpdateScrollBar();
}

// --- Drawing ---

void UIItemSellWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    // At title bar height there is no body, so borders, rows and prices are skipped.
    if (m_h <= kRowTop) return;
    DrawBorders(true);
    DrawGridBody();
    const int rows = (m_h - kFrameRows) / kCell;
    for (int r = 0; r < rows; ++r) DrawItemWinMid(40, kRowTop + kCell * r);
    FillBox(40, kRowTop, std::max(m_w - 50, 0), kCell * rows, SkinColour(2, 2));
    ForEachVisible([&](const ITEM_INFO& item, int slot, int position) {
        // The slot is the visible row and sets where to draw; the position is compared with
        // m_selected.
        DrawEntryRow(*this, item, slot, position == m_selected, m_drawCount != 0);
        if (ShowsPrices()) {
            const std::string price = PriceText(item.m_price, item.m_price2);
            TextOutRightAlign(m_w - 18, kCell * slot + 29, price.c_str(), 0, 0, kFontHeight, kBlack);
        }
    });
}

void UIItemSellWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    ShowEntryBalloon(*this, item,
                     SellToolTip(item.GetDisplayName(), item.m_num, MsgStr(kEachWordMsg), item.m_price, item.m_price2),
                     x, y);
}

// --- Mouse ---

void UIItemSellWnd::Press(int x, int y) {
    const ITEM_INFO item = PressEntry(*this, m_selected, x, y);
    if (item.m_itemIndex == 0) return;
    // Looks the item up again in the session, whose entry and amount the drag carries. If the item
    // is no longer in the sell list, no drag starts.
    const ITEM_INFO selling = g_session.FindSellItem(item.m_itemIndex);
    if (selling.m_itemIndex == 0) return;
    if (IShopWndNeighbours* neighbours = Neighbours())
        neighbours->StartItemDrag(kFromSellList, selling, selling.m_num);
}

void UIItemSellWnd::OnLBtnDown(int x, int y) { Press(x, y); }

void UIItemSellWnd::OnLBtnDblClk(int x, int y) {
    // Checked before Press, so no drag is started for a partner that is not there. Without the
    // whole stack flag a double click does nothing.
    if (!WholeStackFlag() || !g_windowMgr.FindWindowById(PartnerWindowId())) return;
    // A double click is a drag and a drop in one: Press starts the drag, and the next line
    // delivers it to the partner.
    Press(x, y);
    DropOnPartner(PartnerWindowId(), x, y);
}

void UIItemSellWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemInfo(this, item, 0);
}

// --- Drops ---

void UIItemSellWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    // With a trade window open the drop goes to the base class and no item enters the sell list
    // from here.
    if (g_windowMgr.FindWindowById(window_ids::kTradeWnd)) {
        UIItemBaseWnd::DragAndDrop(x, y, drag);
        return;
    }
    ShopDrag dragged;
    IShopWndNeighbours* neighbours = Neighbours();
    if (!neighbours || !neighbours->ReadDrag(drag, &dragged) || dragged.sourceKind != kFromShopList) {
        EndDrag();
        return;
    }
    // One piece or the whole stack leaves nothing to ask; otherwise the amount box comes first.
    if (dragged.amount == 1 || WholeStackFlag()) SendMsg(this, kMsgAccept);
    else AskAmount(AmountBoxMode());
}

// Moves the dragged amount from the shop list to the sell list. The drag is read again, since the
// amount box may have come between the drop and this message.
void UIItemSellWnd::AcceptDrag() {
    ShopDrag dragged;
    IShopWndNeighbours* neighbours = Neighbours();
    if (neighbours && neighbours->ReadDrag(nullptr, &dragged)) {
        // The count becomes the dragged amount, so with 20 chosen from a stack of 50 the move is
        // for 20.
        dragged.item.m_num = dragged.amount;
        if (g_session.MoveShopItemToSellList(dragged.item) > 0) {
            // The move changes both lists, so the partner is refilled as well; if nothing moved,
            // neither window is.
            if (UIWindow* partner = g_windowMgr.FindWindowById(PartnerWindowId()))
                partner->SendMsg(this, kMsgRefill);
            SendMsg(this, kMsgRefill);
        }
    }
    // Reached whether or not anything moved, so no drag stays open.
    EndDrag();
}

// --- Buttons ---

void UIItemSellWnd::OnCommand(int control) {
    if (control != kSellButton && control != kCancelButton) return;
    IWindowServices* services = GetWindowServices();
    // The sell message goes out if the session reports the list as covered; the windows close and
    // the dialogue ends in either case.
    if (control == kSellButton && g_session.IsSellListCovered() && services) services->SendModeMsg(mode_msg::kSell, 0, 0);
    g_windowMgr.CloseWindowById(window_ids::kShopWnd);
    g_windowMgr.CloseWindowById(window_ids::kSellWnd);
    if (services) services->SendModeMsg(mode_msg::kEndDialogue, 0, 0);
    // Cleared last, because the sell message carries no list of its own.
    g_session.ClearShopLists();
}

// --- Messages ---

intptr_t UIItemSellWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // Recorded before OnCommand runs, as that call may close this window.
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    switch (message) {
    case kMsgCommand: OnCommand(int(a)); return 0;
    case kMsgResize:
        if (a == kSellResizeKind) ResizeTo(b, c);
        return 0;
    case kMsgRefill: Refill(a); return 0;
    case kMsgLayout:
        // The record is kept by pointer for SaveLayout to write into. If it is not valid, the
        // pointer becomes null, the window stays where it is and nothing is saved.
        m_layoutInfo = ValidLayout<ITEMSELLWNDINFO>(a);
        if (!m_layoutInfo) return 0;
        ResizeTo(m_layoutInfo->w, m_layoutInfo->h);
        Move(m_layoutInfo->x, m_layoutInfo->y);
        return 0;
    case kMsgAccept: AcceptDrag(); return 0;
    case kMsgRestore:
        // A negative length has to be stopped here, because as size_t it would turn into a huge
        // one.
        if (a && b > 0) Restore(reinterpret_cast<const uint8_t*>(a), size_t(b));
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- Replay snapshots ---

std::vector<uint8_t> UIItemSellWnd::GetSnapshotData() {
    std::vector<uint8_t> list;
    AppendTaggedRecord(list, kSnapOpen, nullptr, 0);
    AppendTaggedRecord(list, kSnapClose, nullptr, 0);
    return list;
}

void UIItemSellWnd::Restore(const uint8_t* data, size_t size) {
    const TaggedListResult read = ReadTaggedRecordList(data, size, kSnapOpen, [](const TaggedRecord&) {});
    // An incomplete list opens no window and changes nothing.
    if (read.end != TaggedListEnd::Closed) return;
    if (UIWindow* shop = g_windowMgr.OpenWindowById(window_ids::kShopWnd)) {
        // Sell mode is set before the refill, so the shop window builds its list for selling.
        shop->SendMsg(this, kMsgSellMode, 1, 0);
        shop->SendMsg(this, kMsgRefill);
    }
    SendMsg(this, kMsgRefill);
}

void RegisterSellWindow() {
    // The registry builds the window through this function; its int argument is ignored.
    RegisterWindowConstructor(UIItemSellWnd::kWindowId, [](int) -> UIWindow* { return new UIItemSellWnd; });
}

void UnregisterSellWindow() { UnregisterWindowConstructor(UIItemSellWnd::kWindowId); }
