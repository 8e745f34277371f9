/*
 * Lists the session's storage items in one column and turns clicks, drags and drops into mode
 * messages. A refill message rebuilds m_itemList from the session through CategoryShows, sorts it
 * while m_sorted is set, and passes the refill on to the open category and find windows. A drop
 * takes two steps: DropOntoStorage checks the source, then kMsgFinishDrop sends the move. Sizes
 * move in steps of one 32-pixel cell, so the row count and the places of the controls follow from
 * width and height. The layout record is only pointed to, so it must outlive its use here.
 */
#include "windows/items/storage/item_store_wnd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_tab.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/shops/shop_wnd_neighbours.h"

using namespace item_store;

namespace {

// kFrameBelow is the height that holds no rows, including the 17 pixels above the first one, so a
// window 330 high has (330 - 74) / 32 = 8 rows.
constexpr int kCell = 32, kRowTop = 17, kIconLeft = 40, kFrameBelow = 74;
constexpr int kMaxSearch = 20;
constexpr int kTitleStorage = 169, kTitleSecondStorage = 2500;
constexpr int kLockedText = 2498, kNoRightText = 2501;
constexpr int kAmountBoxMode = 7;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kFontHeight = 12;
constexpr int32_t kStackLimit = 30000;
constexpr int kNameBoxWidth = 180;

struct Category {
    int kinds[5];
    // Only the first `count` kinds are real. The rest of the array is zero-filled, and 0 is itself
    // a valid kind, so a search must stop at `count`.
    int count;
    const char* checked;
    const char* unchecked;
};

// Kinds of each category and the box pictures (checked, unchecked).
const Category kCategories[kCategoryCount] = {
    {{0, 1, 2}, 3, "\xbc\xd2\xba\xf1-1", "\xbc\xd2\xba\xf1-2"},
    {{18}, 1, "\xc4\xb3\xbd\xc3-1", "\xc4\xb3\xbd\xc3-2"},
    {{4, 11, 12, 13, 14}, 5, "\xb9\xe6\xbe\xee\xb1\xb8-1", "\xb9\xe6\xbe\xee\xb1\xb8-2"},
    {{5, 8, 9, 15}, 4, "\xb9\xab\xb1\xe2-1", "\xb9\xab\xb1\xe2-2"},
    {{10, 16, 17, 19}, 4, "\xc5\xf5\xbb\xe7\xc3\xbc-1", "\xc5\xf5\xbb\xe7\xc3\xbc-2"},
    {{6}, 1, "\xc4\xab\xb5\xe5-1", "\xc4\xab\xb5\xe5-2"},
    {{3, 7}, 2, "\xb1\xe2\xc5\xb8-1", "\xb1\xe2\xc5\xb8-2"},
};
// The boxes' tool tips.
constexpr int kCategoryTips[kCategoryCount] = {1465, 1466, 1467, 1468, 1469, 1470, 1471};

IShopWndNeighbours* Drags() { return shop_wnd::Neighbours(); }

// Null when no neighbour is registered, so callers test the result before using it.
IItemWndNeighbours* Moves() {
    return shell::Has<IItemWndNeighbours>() ? &shell::Need<IItemWndNeighbours>() : nullptr;
}

// The message is dropped without notice when the window services are not there.
void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

bool IsOpen(int id) { return g_windowMgr.FindWindowById(id) != nullptr; }

std::string Picture(const char* name) { return std::string(QV_BASIC_INTERFACE) + name + ".bmp"; }

// What a source holds of the dragged item; 0 when it is not known.
int32_t HeldBySource(int kind, int32_t index) {
    if (kind == kFromCart) return g_session.GetCartAmount(index);
    if (kind == kFromInventory) return g_session.FindInventoryItem(index).m_num;
    return 0;
}

} // namespace

namespace item_store {

// The kind must belong to the category first; the sub-filter can then only narrow the result.
// Categories 1, 5 and 6 have no sub-filter. A kind outside 0 to 19 or an unknown category shows
// nowhere.
bool CategoryShows(int category, int kind, const int subFilters[4]) {
    if (kind < 0 || kind >= 20 || category < 0 || category >= kCategoryCount) return false;
    const Category& c = kCategories[category];
    if (std::find(c.kinds, c.kinds + c.count, kind) == c.kinds + c.count) return false;
    switch (category) {
    case 0:
        // Sub-filter 3 shows the whole category, 0 only kind 0, and 2 the kinds 1 and 2. Any other
        // value, 1 included, hides everything.
        switch (subFilters[0]) {
        case 0: return kind == 0;
        case 2: return kind == 1 || kind == 2;
        case 3: return true;
        default: return false;
        }
    case 2: return subFilters[1] == 1 || subFilters[1] == 3;
    case 3:
        if (subFilters[2] == 3) return true;
        // With sub-filter 0, kinds 5, 8 and 9 show and 15 does not.
        return subFilters[2] == 0 && kind != 15;
    case 4: return subFilters[3] == 4;
    default: return true;
    }
}

int FitWidth(int proposed) {
    const int b = std::clamp(proposed, item_grid::kMinWidth, kMaxWidth);
    // The division rounds toward zero, so a width snaps toward the default: 300 gives 20 / 32 = 0
    // and stays at 280, 260 also returns to 280, and 320 gives 40 / 32 = 1, which is 312.
    return kDefaultWidth + kCell * ((b - kDefaultWidth) / kCell);
}

int FitHeight(int proposed, int screenHeight) {
    // The outer max keeps the upper bound from falling below the lower one on a small screen,
    // which std::clamp does not allow.
    const int limit = std::max(kDefaultHeight, 7 * screenHeight / 10);
    const int c = std::clamp(proposed, kDefaultHeight, limit);
    // On a screen 768 high the limit is 537, so a request for 600 becomes 330 + 32 * (207 / 32) =
    // 522.
    return kDefaultHeight + kCell * ((c - kDefaultHeight) / kCell);
}

void SortByShownName(std::list<ITEM_INFO>& list) {
    // The shown names are stored in the entries first, so that the comparison need not build them
    // again for each pair. This overwrites the slot text of the caller's list.
    for (ITEM_INFO& item : list) item.SetSlotText(item.GetDisplayName());
    // std::list::sort is stable, so entries with equal names keep their order from before.
    list.sort([](const ITEM_INFO& a, const ITEM_INFO& b) { return a.m_slotText < b.m_slotText; });
}

void KeepNamesContaining(std::list<ITEM_INFO>& list, const std::string& text) {
    for (ITEM_INFO& item : list) item.SetSlotText(item.GetDisplayName());
    // The match is a plain substring search and respects case. An empty text is found in every
    // name and removes nothing.
    list.remove_if([&](const ITEM_INFO& item) { return item.m_slotText.find(text) == std::string::npos; });
}

void StartStorageDrag(const ITEM_INFO& shown) {
    if (shop_wnd::ReplayPlaying() || shown.m_itemIndex == 0) return;
    // The row names an entry by its index; the drag takes the storage's
    // record as it stands now, or nothing when it has gone.
    const ITEM_INFO stored = g_session.FindStorageItem(shown.m_itemIndex);
    if (stored.m_itemIndex == 0) return;
    // The drag carries the whole stack. Its source kind, 6, is one that DropOntoStorage turns
    // away, so dropping the item back on the storage only ends the drag.
    if (IShopWndNeighbours* drags = Drags()) drags->StartItemDrag(kFromStorage, stored, stored.m_num);
}

void RightClickStored(UIWindow& window, const ITEM_INFO& shown) {
    if (shown.m_itemIndex == 0) return;
    IItemWndNeighbours* moves = Moves();
    // Without the neighbour the Alt key cannot be read, and the click then counts as a plain one
    // that shows the item.
    if (!moves || !moves->IsAltHeld()) {
        shop_wnd::ShowItemInfo(&window, shown, 0);
        return;
    }
    // The move uses the session's current record, because the shown copy may be older than the
    // last change to the storage.
    const ITEM_INFO stored = g_session.FindStorageItem(shown.m_itemIndex);
    if (stored.m_itemIndex == 0) return;
    int message = 0;
    // The inventory wins when both windows are open; the cart is the target only when the
    // inventory is closed.
    if (IsOpen(window_ids::kInventoryWnd)) message = mode_msg::kStorageToInventory;
    else if (IsOpen(window_ids::kCartWnd)) message = mode_msg::kStorageToCart;
    // The order of the test matters: TakeItemMoveReady is called only once a target window is
    // known.
    if (message && moves->TakeItemMoveReady()) SendModeMsg(message, stored.m_itemIndex, stored.m_num);
}

void DropOntoStorage(UIItemBaseWnd& window, int x, int y, const DRAG_INFO* drag) {
    if (IsOpen(window_ids::kTradeWnd)) {
        // The qualified name calls the base version directly. A virtual call would come back
        // through the window's own override into this function and never end.
        window.UIItemBaseWnd::DragAndDrop(x, y, drag);
        return;
    }
    ShopDrag dragged;
    IShopWndNeighbours* drags = Drags();
    // Only the inventory and the cart can store items here. Any other source, or a drag that
    // cannot be read, ends without a message.
    if (!drags || !drags->ReadDrag(drag, &dragged) ||
        (dragged.sourceKind != kFromInventory && dragged.sourceKind != kFromCart)) {
        shop_wnd::EndDrag();
        return;
    }
    IItemWndNeighbours* moves = Moves();
    if (!moves || moves->RefuseDrag()) return;
    // More than one piece: the amount box asks, and the storage window
    // finishes the move with the count typed.
    if (dragged.amount == 1) window.SendMsg(&window, kMsgFinishDrop);
    else drags->AskAmount(kAmountBoxMode);
}

void FinishDropIntoStorage() {
    ShopDrag dragged;
    IShopWndNeighbours* drags = Drags();
    if (drags && drags->ReadDrag(nullptr, &dragged)) {
        // Never more than the source holds, nor more than one stack.
        int32_t count = std::min(dragged.amount, kStackLimit);
        // A held amount of 0 means unknown and sets no limit. Dragging 50 of which the source now
        // holds 20 sends 20; dragging 40000 with 35000 held sends 30000.
        const int32_t held = HeldBySource(dragged.sourceKind, dragged.item.m_itemIndex);
        if (held > 0) count = std::min(count, held);
        if (count > 0) {
            if (dragged.sourceKind == kFromInventory)
                SendModeMsg(mode_msg::kInventoryToStorage, dragged.item.m_itemIndex, count);
            else if (dragged.sourceKind == kFromCart)
                SendModeMsg(mode_msg::kCartToStorage, dragged.item.m_itemIndex, count);
        }
    }
    // Runs for unreadable drags and zero counts too, so that no drag stays open.
    shop_wnd::EndDrag();
}

} // namespace item_store

UIItemStoreWnd::UIItemStoreWnd() {
    m_id = kWindowId;
    m_drawCount = 1;
    m_buttonBarStyle = 1;
}

// The flag outlives the window in the session. Clearing it here lets the next window start with
// the ordinary title and drop rules unless the flag is set again.
UIItemStoreWnd::~UIItemStoreWnd() { g_session.m_isSecondStorage = 0; }

// --- Creation and layout ---

void UIItemStoreWnd::OnCreate(int cx, int cy) {
    m_titleText = new UIStaticText;
    m_titleText->Create(70, 15);
    m_titleText->Move(16, 2);
    m_titleText->SetFont(0, kFontHeight);
    // The title is chosen once, so the session's flag must be set before the window is created.
    m_titleText->SetText(MsgStr(g_session.m_isSecondStorage ? kTitleSecondStorage : kTitleStorage));
    AddChild(m_titleText);

    CreateGridControls(cx, cy);
    if (m_resizer) m_resizer->SetType(item_store::kResizeKind);
    if (m_scrollBar) {
        m_scrollBar->Move(cx - 15, 14);
        m_scrollBar->Resize(m_scrollBar->m_w, cy - 69);
    }

    m_tab = new UITab;
    m_tab->Create(20, 209);
    m_tab->Move(0, 17);
    m_tab->m_tabCount = kCategoryCount;
    m_tab->m_style = 3;
    m_tab->m_state = 0;
    AddChild(m_tab);

    m_searchEdit = new UIEditCtrl;
    m_searchEdit->Create(65, 16);
    m_searchEdit->Move(cx - 225, cy - 23);
    m_searchEdit->SetMaxLength(kMaxSearch);
    m_searchEdit->SetBackColor(202, 202, 202);
    AddChild(m_searchEdit);

    m_buttons[0] = AddPictureButton(*this, "btn_close", kCloseButton, cx - 61, cy - 24);
    m_buttons[1] = AddPictureButton(*this, "btn_sort", kSortButton, cx - 105, cy - 24);
    m_buttons[2] = AddPictureButton(*this, "btn_find", kFindButton, cx - 151, cy - 24);
    // Back shares the place of Sort, and only one of the two shows at a time. The list starts
    // unsorted, so Back starts hidden.
    m_buttons[3] = AddPictureButton(*this, "btn_back", kBackButton, cx - 105, cy - 24);
    if (m_buttons[3]) m_buttons[3]->SetShow(false);

    for (int k = 0; k < kCategoryCount; ++k) {
        auto* box = new UICheckBox;
        // The ids run on from kFirstCategoryBox without a gap; OnCommand gets the category back by
        // subtracting it.
        box->m_id = kFirstCategoryBox + k;
        box->SetBitmaps(Picture(kCategories[k].checked).c_str(), Picture(kCategories[k].unchecked).c_str());
        box->Create(23, 23);
        box->Move(45 + 30 * k, cy - 52);
        box->SetToolTip(MsgStr(kCategoryTips[k]));
        AddChild(box);
        m_categoryChecks[k] = box;
    }

    m_statusText.clear();
    m_rows = (cy - kFrameBelow) / kCell;
    m_cols = 1;
    SendMsg(this, kMsgRefill);
}

// Writes to the record given by ApplyLayout; until one has come there is nowhere to save.
void UIItemStoreWnd::SaveLayout() {
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

void UIItemStoreWnd::ApplyLayout(ITEMSTOREWNDINFO* record) {
    m_layout = record;
    if (!record) return;
    const int sw = g_windowMgr.m_screenWidth, sh = g_windowMgr.m_screenHeight;
    // A record narrower than 280 or not valid for this screen is replaced by the defaults before
    // anything is read from it.
    if (record->w < kDefaultWidth || !record->IsValid(sw, sh)) record->SetDefault(sw, sh);
    // Taken as a copy, so the loop below works on the saved bits even if the record changes while
    // boxes are being checked. Bit k stands for category k: 5 checks boxes 0 and 2.
    const uint8_t open = record->subWnd;
    Move(record->x, record->y);
    ResizeTo(record->w, record->h);
    // These values let every listed kind through CategoryShows. Before this the filters are all 0,
    // which leaves only kind 0 in category 0 and nothing in categories 2 and 4.
    m_subFilters[0] = 3, m_subFilters[1] = 3, m_subFilters[2] = 3, m_subFilters[3] = 4;
    for (int k = 0; k < kCategoryCount; ++k)
        if ((open >> k) & 1 && m_categoryChecks[k]) m_categoryChecks[k]->SetCheck(1);
    Invalidate();
    SendMsg(this, kMsgRefill);
}

void UIItemStoreWnd::PlaceSortOrBack() {
    UIBitmapButton* sort = m_buttons[1];
    UIBitmapButton* back = m_buttons[3];
    if (sort) sort->SetShow(!m_sorted);
    if (back) back->SetShow(m_sorted);
    // Only the visible button is moved. The hidden one gets its place when a later call shows it,
    // which is why each change of m_sorted is followed by this call.
    if (UIBitmapButton* active = m_sorted ? back : sort) active->Move(m_w - 105, m_h - 24);
}

void UIItemStoreWnd::ResizeTo(intptr_t width, intptr_t height) {
    // The clamp comes before the cast, so a message value too large for int cannot wrap into a
    // small or negative size.
    const int w = FitWidth(int(std::clamp<intptr_t>(width, 0, 1 << 16)));
    const int h = FitHeight(int(std::clamp<intptr_t>(height, 0, 1 << 16)), g_windowMgr.m_screenHeight);
    if (w != m_w || h != m_h) {
        // The resize must come before PlaceSortOrBack, which reads m_w and m_h rather than the new
        // values held here.
        UIWindow::Resize(w, h);
        m_rows = (h - kFrameBelow) / kCell;
        m_cols = 1;
        if (m_resizer) m_resizer->Move(w - 15, h - 15);
        if (m_buttons[0]) m_buttons[0]->Move(w - 61, h - 24);
        PlaceSortOrBack();
        if (m_buttons[2]) m_buttons[2]->Move(w - 151, h - 24);
        for (int k = 0; k < kCategoryCount; ++k)
            if (m_categoryChecks[k]) m_categoryChecks[k]->Move(45 + 30 * k, h - 55);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - kFrameBelow);
        }
        if (m_searchEdit) m_searchEdit->Move(w - 225, h - 23);
        UpdateScrollBar();
    }
    // Done even when the size is unchanged, because ApplyLayout may have moved the window just
    // before.
    g_windowMgr.UpdateSnapRect(this);
}

// --- The list ---

void UIItemStoreWnd::SortByName() { SortByShownName(m_itemList); }

// Starts again from the session each time, so filters and searches never build on an already
// shortened list. `reason` is the first value of the refill message; only kFindButton makes the
// search text count.
void UIItemStoreWnd::Rebuild(intptr_t reason) {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetStorageItemCount(); i < n; ++i) {
        ITEM_INFO item = g_session.GetStorageItemAt(i);
        if (item.m_itemIndex != 0 && CategoryShows(m_curTab, item.m_type, m_subFilters))
            m_itemList.push_back(std::move(item));
    }
    // Keeps the chosen order across refills, since the session's list arrives in its own order.
    if (m_sorted && !m_itemList.empty()) SortByName();
    const char* text = m_searchEdit ? m_searchEdit->GetText() : nullptr;
    if (reason == kFindButton && text && *text) KeepNamesContaining(m_itemList, text);
    Invalidate();
    UpdateScrollBar();
    TellSubWindows(kMsgRefill);
}

// Windows are looked up by id for each message, so one that has closed is skipped and no stored
// pointer is used.
void UIItemStoreWnd::TellSubWindows(int message, intptr_t a) {
    for (int k = 0; k < kCategoryCount; ++k)
        if (UIWindow* sub = g_windowMgr.FindWindowById(kFirstSubWnd + k)) sub->SendMsg(this, message, a);
    if (message == kBackButton) return;  // the find window keeps its own order
    if (UIWindow* find = g_windowMgr.FindWindowById(kFindWnd)) find->SendMsg(this, message, a);
}

// --- Commands ---

void UIItemStoreWnd::Sort() {
    SortByName();
    Invalidate();
    UpdateScrollBar();
    // Set before PlaceSortOrBack, which picks the visible button from it.
    m_sorted = true;
    PlaceSortOrBack();
    TellSubWindows(kSortButton);
}

void UIItemStoreWnd::Back() {
    // Must be cleared before the refill, or Rebuild would sort the list again. The session's order
    // then returns by itself.
    m_sorted = false;
    PlaceSortOrBack();
    SendMsg(this, kMsgRefill);
    for (int k = 0; k < kCategoryCount; ++k)
        if (UIWindow* sub = g_windowMgr.FindWindowById(kFirstSubWnd + k)) sub->SendMsg(this, kBackButton);
}

void UIItemStoreWnd::Find() {
    const char* text = m_searchEdit ? m_searchEdit->GetText() : nullptr;
    if (!text || !*text) return;
    // A copy, because the pointer sent below must stay good while another window is opened and
    // handles messages. It ends with this function, so the receiver may not keep it.
    const std::string search = text;
    m_findWnd = g_windowMgr.OpenWindowById(kFindWnd);
    if (m_findWnd) {
        m_findWnd->SendMsg(this, kMsgRefill, kFindButton, reinterpret_cast<intptr_t>(search.c_str()));
        m_findWnd->SendMsg(this, kFindButton, reinterpret_cast<intptr_t>(search.c_str()));
    }
    m_searchEdit->SetText("");
}

// Does nothing while the find window is open. Otherwise it opens that window even for an empty
// text, and hands the text over only when this window's own list has a match.
void UIItemStoreWnd::SearchOnly() {
    if (IsOpen(kFindWnd)) return;
    m_findWnd = g_windowMgr.OpenWindowById(kFindWnd);
    const char* text = m_searchEdit ? m_searchEdit->GetText() : nullptr;
    if (!text || !*text) return;
    KeepNamesContaining(m_itemList, text);
    if (!m_itemList.empty() && m_findWnd) m_findWnd->SendMsg(this, kFindButton, reinterpret_cast<intptr_t>(text));
}

// Closes the companions and asks the mode to end the storage; this window does not close itself
// here.
void UIItemStoreWnd::Close() {
    for (int k = 0; k < kCategoryCount; ++k) g_windowMgr.CloseWindowById(kFirstSubWnd + k);
    g_windowMgr.CloseWindowById(kFindWnd);
    m_findWnd = nullptr;
    SendModeMsg(mode_msg::kCloseStorage);
}

void UIItemStoreWnd::CategoryChanged(int k, bool checked) {
    if (checked) {
        m_subWnds[k] = g_windowMgr.OpenWindowById(kFirstSubWnd + k);
        // The shift binds before the OR: opening category 2 while the mask is 1 gives 1 | 4 = 5.
        if (m_layout) m_layout->subWnd = uint8_t(m_layout->subWnd | 1u << k);
        return;
    }
    g_windowMgr.CloseWindowById(kFirstSubWnd + k);
    m_subWnds[k] = nullptr;
    if (m_categoryChecks[k] && m_categoryChecks[k]->m_state) {  // closed by the window manager
        m_categoryChecks[k]->m_state = 0;
        Invalidate();
    }
    if (!m_layout) return;
    // The mask is built anew from the remaining windows, so m_subWnds[k] has to be cleared first.
    uint8_t open = 0;
    for (int j = 0; j < kCategoryCount; ++j)
        if (m_subWnds[j]) open = uint8_t(open | 1u << j);
    m_layout->subWnd = open;
}

void UIItemStoreWnd::OnCommand(int control, intptr_t state) {
    // Covers ids 126 to 132; 133, the next one, is the search command handled below.
    if (control >= kFirstCategoryBox && control < kFirstCategoryBox + kCategoryCount) {
        CategoryChanged(control - kFirstCategoryBox, state != 0);
        return;
    }
    switch (control) {
    case kSearchCommand: SearchOnly(); break;
    case kCloseButton: Close(); break;
    case kBackButton: Back(); break;
    case kSortButton: Sort(); break;
    case kFindButton: Find(); break;
    default: break;
    }
}

// --- Drawing ---

void UIItemStoreWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    // At the height of the title bar there is no body to draw.
    if (m_h <= kRowTop) return;
    DrawBorders(false);
    DrawGridBody();
    const int rows = (m_h - kFrameBelow) / kCell;
    for (int r = 0; r < rows; ++r) DrawItemWinMid(kIconLeft, kRowTop + kCell * r);
    // Fills the name area right of the icon column, which ends at 40 + 32 = 72. A width of 280
    // gives 240 / 32 * 32 - 32 = 192 pixels; the max keeps a very narrow window from giving a
    // negative width.
    FillBox(72, kRowTop, std::max((m_w - 40) / kCell * kCell - kCell, 0), kCell * rows, shop_wnd::SkinColour(2, 2));
    ForEachVisible([&](const ITEM_INFO& item, int slot, int) {
        DrawItemIconWithCount(44, 21 + kCell * slot, item, false, false);
        item_name::DrawItemNameInBox(*this, 80, 29 + kCell * slot, kNameBoxWidth, item);
    });
    TextOutWithColor(12, m_h - 20, m_statusText.c_str(), 0, 0, kFontHeight, 0, false);
}

// --- Mouse ---

ITEM_INFO UIItemStoreWnd::ItemAt(int x, int y) {
    // Only the icon cell reacts, x from 40 to 71, not the name beside it. The result is an empty
    // record elsewhere, which callers recognise by item index 0.
    if (x < kIconLeft || x > kIconLeft + kCell - 1 || y < kRowTop || y >= kCell * m_rows + kRowTop) return {};
    // A point at y = 85 gives (85 - 17) / 32 = 2, the third visible row. The slot must still be
    // turned into a list position, which is negative when there is none.
    const int position = PositionOfSlot((y - kRowTop) / kCell);
    return position < 0 ? ITEM_INFO{} : GetItemByIndex(position);
}

void UIItemStoreWnd::OnLBtnDown(int x, int y) {
    // Presses above the rows belong to the frame; the others can only start a drag.
    if (y < kRowTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    StartStorageDrag(ItemAt(x, y));
}

void UIItemStoreWnd::OnRBtnDown(int x, int y) { RightClickStored(*this, ItemAt(x, y)); }

void UIItemStoreWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_INFO item = ItemAt(x, y);
    if (item.m_itemIndex != 0) shop_wnd::ShowEntryBalloon(*this, item, item.GetDisplayName(), x, y);
}

// --- Drops ---

void UIItemStoreWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    IShopWndNeighbours* drags = Drags();
    if (g_session.m_isSecondStorage) {
        // For the second storage, a read-only value of 1 refuses with the locked text, and a value
        // of 0 refuses only while m_secondStorageValue is also 0. Any other combination goes on to
        // the normal drop.
        const int refused = g_session.m_storageReadOnly == 1 ? kLockedText
                            : g_session.m_secondStorageValue == 0 && g_session.m_storageReadOnly == 0 ? kNoRightText
                                                                                                       : 0;
        if (refused) {
            if (drags) drags->ChatLine(MsgStr(refused), kRed);
            return;
        }
    }
    DropOntoStorage(*this, x, y, drag);
}

void UIItemStoreWnd::FinishDrop() { FinishDropIntoStorage(); }

// --- Messages ---

intptr_t UIItemStoreWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand: OnCommand(int(a), b); return 0;
    case kMsgResize:
        if (a == item_store::kResizeKind) ResizeTo(b, c);
        return 0;
    case kMsgCategory:
        // The value is kept within the category table, so an odd message selects the first or last
        // category.
        m_curTab = int(std::clamp<intptr_t>(a, 0, kCategoryCount - 1));
        Invalidate();
        SendMsg(this, kMsgRefill);
        return 0;
    case kMsgRefill: Rebuild(a); return 0;
    case kMsgLayout: ApplyLayout(reinterpret_cast<ITEMSTOREWNDINFO*>(a)); return 0;
    case kMsgFinishDrop: FinishDrop(); return 0;
    case kMsgCapacity: {
        // Two ints need at most 11 characters each, so with the slash and the final zero 24 bytes
        // are enough.
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", int(a), int(b));
        m_statusText = text;
        Invalidate();
        return 0;
    }
    case kMsgRestore:
        // Only the form of the snapshot is checked. Nothing is read out of it, since the items
        // come from the session in the refill.
        if (a && b > 0 && IsClosedTaggedList(reinterpret_cast<const uint8_t*>(a), size_t(b), kSnapOpen))
            SendMsg(this, kMsgRefill);
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// The list can be empty because the window owns no item data worth saving; the tag must be the one
// kMsgRestore checks.
std::vector<uint8_t> UIItemStoreWnd::GetSnapshotData() { return MakeEmptyTaggedList(kSnapOpen); }

void RegisterItemStoreWnd() {
    RegisterWindowConstructor(UIItemStoreWnd::kWindowId, [](int) -> UIWindow* { return new UIItemStoreWnd; });
}

void UnregisterItemStoreWnd() { UnregisterWindowConstructor(UIItemStoreWnd::kWindowId); }
