/*
 * Builds one-column lists over the session's stored items, either for one category or for a name
 * search. The shared base does nearly all the work: messages arrive in SendMsg, Rebuild refills
 * m_itemList from the session, and drawing and hit-testing read that list through the grid's
 * scroll position. Sort order and search text live in the window, so they survive each refill
 * until a message changes them. The two derived classes supply the title, the default layout and,
 * for the find window, a close button. Presses, right clicks and drops go on to the item_store
 * helpers.
 */
#include "windows/items/storage/item_store_sub_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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
#include "windows/items/item_name_drawing.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "windows/items/storage/item_store_wnd.h"

using namespace item_store_sub;

namespace {

// A window's row count is its height less kFrameRows, divided by kCell: 145 gives 107 / 32 = 3
// rows, 305 gives 267 / 32 = 8.
constexpr int kCell = 32, kRowTop = 17, kFrameRows = 38, kFontHeight = 12;
constexpr int kFirstTitle = 1465, kFindTitle = 1095;
// Every kind of a category shows: the storage's sub-filters all open.
constexpr int kAllKinds[4] = {3, 3, 3, 4};

} // namespace

namespace item_store_sub {

// Clamps first, then drops the part of a cell left over: 200 gives 140 + 32 * (60 / 32) = 172, and
// anything from 300 up gives 300.
int FitWidth(int proposed) {
    const int b = std::clamp(proposed, kMinWidth, kMaxWidth);
    return kMinWidth + kCell * ((b - kMinWidth) / kCell);
}

// The steps are counted from 160, not from the minimum: 191 still gives 145, 192 gives 177 and 336
// gives 305. From 145 to 159 the difference is negative, but integer division truncates it to 0,
// so the result never falls below 145.
int FitHeight(int proposed) {
    const int c = std::clamp(proposed, kMinHeight, kMaxHeight);
    return kMinHeight + kCell * ((c - 160) / kCell);
}

} // namespace item_store_sub

// --- What both windows share ---

UIItemStoreListWnd::UIItemStoreListWnd() {
    // Three rows are what the minimum height holds; OnCreate and ResizeTo replace the count with
    // one taken from the real height.
    m_cols = 1;
    m_rows = 3;
    m_startRow = 0;
    m_canScroll = 0;
}

void UIItemStoreListWnd::OnCreate(int cx, int cy) {
    CreateGridControls(cx, cy);
    if (m_scrollBar) {
        m_scrollBar->Move(cx - 15, 14);
        m_scrollBar->Resize(m_scrollBar->m_w, cy - kFrameRows);
    }
    m_titleText = new UIStaticText;
    m_titleText->Create(std::max(cx - 32, 0), 15);
    m_titleText->Move(16, 2);
    m_titleText->SetFont(0, kFontHeight);
    m_titleText->SetTextEllipsis(MsgStr(TitleText()));
    AddChild(m_titleText);
    m_cols = 1;
    m_rows = (cy - kFrameRows) / kCell;
    // Sent last, because the refill fills the list and updates the scroll bar for the row count
    // set just above.
    SendMsg(this, kMsgRefill);
}

// Writes back through the pointer TakeLayout kept, so that record must outlive its use here; with
// no record nothing is saved.
void UIItemStoreListWnd::SaveLayout() {
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

// Adopts the caller's record without owning it; null only detaches the window from its former one.
// A rectangle that is too small or not wholly on the screen is overwritten in place with defaults:
// 300 wide at x 700 ends at 1000 and fails on an 800 pixel screen.
void UIItemStoreListWnd::TakeLayout(LayoutRect* record) {
    m_layout = record;
    if (!record) return;
    const int sw = g_windowMgr.m_screenWidth, sh = g_windowMgr.m_screenHeight;
    const bool fits = record->w >= kMinWidth && record->h > kMinHeight - 1 && record->x >= 0 && record->y >= 0 &&
                      record->x + record->w <= sw && record->y + record->h <= sh;
    if (!fits) ResetLayout(*record);
    Move(record->x, record->y);
    ResizeTo(record->w, record->h);
    SendMsg(this, kMsgRefill);
}

void UIItemStoreListWnd::ResizeTo(intptr_t width, intptr_t height) {
    // The values come from a message as intptr_t, so they are bounded before narrowing to int; a
    // huge value would otherwise wrap before FitWidth could clamp it.
    const int w = FitWidth(int(std::clamp<intptr_t>(width, 0, 1 << 16)));
    const int h = FitHeight(int(std::clamp<intptr_t>(height, 0, 1 << 16)));
    if (w != m_w || h != m_h) {
        // A new size changes how many rows fit, so the list goes back to its top.
        m_startRow = 0;
        UIWindow::Resize(w, h);
        if (m_resizer) m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - kFrameRows);
        }
        if (m_titleText) m_titleText->Resize(std::max(w - 32, 0), 15);
        // Must follow UIWindow::Resize, since the find window places its button from the new m_w.
        PlaceExtras();
        m_cols = 1;
        m_rows = (h - kFrameRows) / kCell;
        UpdateScrollBar();
    }
    // Runs even when the size is unchanged, because TakeLayout may just have moved the window.
    g_windowMgr.UpdateSnapRect(this);
}

// Null keeps the former text, while an empty string clears it. The text is copied, and at most
// kMaxSearchBytes bytes are read, so longer input is cut by bytes, not characters.
void UIItemStoreListWnd::TakeSearch(intptr_t text) {
    if (!text) return;
    const char* chars = reinterpret_cast<const char*>(text);
    m_searchText.assign(chars, strnlen(chars, kMaxSearchBytes));
}

// The storage as it stands: entries of the window's category (every entry
// for the find window), in the storage's order or by name, narrowed to the
// search text.
void UIItemStoreListWnd::Rebuild() {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetStorageItemCount(); i < n; ++i) {
        ITEM_INFO item = g_session.GetStorageItemAt(i);
        // Index 0 marks an empty record, here as in OnMouseHover.
        if (item.m_itemIndex == 0) continue;
        if (m_category >= 0 && !item_store::CategoryShows(m_category, item.m_type, kAllKinds)) continue;
        m_itemList.push_back(std::move(item));
    }
    if (m_sorted && !m_itemList.empty()) item_store::SortByShownName(m_itemList);
    if (!m_searchText.empty()) item_store::KeepNamesContaining(m_itemList, m_searchText);
    Invalidate();
    UpdateScrollBar();
}

// --- Drawing ---

void UIItemStoreListWnd::OnDraw() {
    DrawTitleBar(true, "", m_w);
    if (m_h <= kRowTop) return;
    FillBox(0, kRowTop, m_w, std::max(m_h - kFrameRows, 0), shop_wnd::SkinColour(2, 2));
    DrawButtonBar(0, 0, 1);
    const int rows = (m_h - kFrameRows) / kCell;
    for (int r = 0; r < rows; ++r) DrawItemWinMid(10, kRowTop + kCell * r);
    // Painted after the row cells so that it covers them from x 72 on, leaving the icon column: at
    // width 300 it spans 256 - 32 = 224 pixels.
    FillBox(72, kRowTop, std::max((m_w - 40) / kCell * kCell - kCell, 0), kCell * rows, shop_wnd::SkinColour(2, 2));
    ForEachVisible([&](const ITEM_INFO& item, int slot, int) {
        DrawItemIconWithCount(14, 21 + kCell * slot, item, false, false);
        item_name::DrawItemNameInBox(*this, 50, 29 + kCell * slot, std::max(m_w - 76, 0), item);
    });
    TextOutWithColor(16, m_h - 20, m_statusText.c_str(), 0, 0, kFontHeight, 0, false);
}

// --- Mouse ---

ITEM_INFO UIItemStoreListWnd::ItemAt(int x, int y) {
    if (x < 20 || x > 51 || y < kRowTop || y >= kCell * m_rows + kRowTop) return {};
    const int position = PositionOfSlot((y - kRowTop) / kCell);
    return position < 0 ? ITEM_INFO{} : GetItemByIndex(position);
}

void UIItemStoreListWnd::OnLBtnDown(int x, int y) {
    if (y < kRowTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    item_store::StartStorageDrag(ItemAt(x, y));
}

void UIItemStoreListWnd::OnRBtnDown(int x, int y) { item_store::RightClickStored(*this, ItemAt(x, y)); }

void UIItemStoreListWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_INFO item = ItemAt(x, y);
    if (item.m_itemIndex != 0) shop_wnd::ShowEntryBalloon(*this, item, item.GetDisplayName(), x, y);
}

// --- Drops ---

void UIItemStoreListWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    item_store::DropOntoStorage(*this, x, y, drag);
}

// --- Messages ---

intptr_t UIItemStoreListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                     intptr_t d) {
    switch (message) {
    case kMsgResize:
        if (a == UIItemBaseWnd::kResizeKind) ResizeTo(b, c);
        return 0;
    case kMsgRefill:
        // A new search from the storage window brings its text and starts
        // in the storage's order.
        if (a == kMsgSearch && b) {
            TakeSearch(b);
            m_sorted = false;
        }
        Rebuild();
        return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<LayoutRect*>(a)); return 0;
    case kMsgFinishDrop: item_store::FinishDropIntoStorage(); return 0;
    case kMsgCapacity: {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", int(a), int(b));
        m_statusText = text;
        Invalidate();
        return 0;
    }
    // Drops the name order only; Rebuild still applies the current search text.
    case kMsgBack:
        m_sorted = false;
        Rebuild();
        return 0;
    // Sorts the present list in place; the flag makes later rebuilds repeat the order.
    case kMsgSort:
        item_store::SortByShownName(m_itemList);
        Invalidate();
        UpdateScrollBar();
        m_sorted = true;
        return 0;
    // Narrows the entries already listed instead of rereading the storage. After "red", a search
    // for "blue" leaves names holding both, until the next Rebuild applies "blue" alone to the
    // whole storage.
    case kMsgSearch:
        TakeSearch(a);
        if (!m_searchText.empty()) {
            item_store::KeepNamesContaining(m_itemList, m_searchText);
            Invalidate();
            UpdateScrollBar();
        }
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- The category windows ---

UIItemStoreSubWnd::UIItemStoreSubWnd(int category) {
    // The clamp keeps the window id and the title text id, both derived from the category, within
    // their runs.
    m_category = std::clamp(category, 0, item_store::kCategoryCount - 1);
    m_id = item_store::kFirstSubWnd + m_category;
}

// The cast is unchecked: the record sent with kMsgLayout must really be an ITEMSTORESUBWNDINFO.
void UIItemStoreSubWnd::ResetLayout(LayoutRect& record) {
    static_cast<ITEMSTORESUBWNDINFO&>(record).SetDefault(m_category);
}

int UIItemStoreSubWnd::TitleText() const { return kFirstTitle + m_category; }

// --- The find window ---

UIItemStoreFindWnd::UIItemStoreFindWnd() { m_id = kWindowId; }

void UIItemStoreFindWnd::OnCreate(int cx, int cy) {
    m_closeButton = AddCloseButton("");
    // Placed here because the base OnCreate does not call PlaceExtras; later resizes do.
    if (m_closeButton) m_closeButton->Move(cx - 16, 3);
    UIItemStoreListWnd::OnCreate(cx, cy);
}

void UIItemStoreFindWnd::PlaceExtras() {
    if (m_closeButton) m_closeButton->Move(m_w - 16, 3);
}

void UIItemStoreFindWnd::ResetLayout(LayoutRect& record) {
    static_cast<ITEMSTOREFINDWNDINFO&>(record).SetDefault(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight);
}

int UIItemStoreFindWnd::TitleText() const { return kFindTitle; }

intptr_t UIItemStoreFindWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                     intptr_t d) {
    if (message == kMsgCommand && a == kCloseButton) {
        // The close may destroy this window, so what follows uses no member of it. The storage
        // window, if open, then has its pointer cleared so that it does not keep a closed window.
        g_windowMgr.CloseWindowById(kWindowId);
        if (auto* storage = dynamic_cast<UIItemStoreWnd*>(g_windowMgr.FindWindowById(UIItemStoreWnd::kWindowId)))
            storage->m_findWnd = nullptr;
        return 0;
    }
    return UIItemStoreListWnd::SendMsg(sender, message, a, b, c, d);
}

// Each constructor captures its category by value, as the loop variable is gone by the time a
// window is made.
void RegisterItemStoreSubWnds() {
    for (int k = 0; k < item_store::kCategoryCount; ++k)
        RegisterWindowConstructor(item_store::kFirstSubWnd + k,
                                  [k](int) -> UIWindow* { return new UIItemStoreSubWnd(k); });
    RegisterWindowConstructor(UIItemStoreFindWnd::kWindowId, [](int) -> UIWindow* { return new UIItemStoreFindWnd; });
}

void UnregisterItemStoreSubWnds() {
    for (int k = 0; k < item_store::kCategoryCount; ++k) UnregisterWindowConstructor(item_store::kFirstSubWnd + k);
    UnregisterWindowConstructor(UIItemStoreFindWnd::kWindowId);
}
