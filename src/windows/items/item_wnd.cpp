/*
 * Shows the inventory as a grid, filtered by tab, and turns clicks, double clicks and drops on it
 * into requests to the game mode. Rebuild copies the matching session records into m_itemList, and
 * drawing and hit tests work on those copies until the next refill; actions that move a stack read
 * the session's record again first. Drops with an amount to choose take two steps: DragAndDrop
 * opens the amount box and leaves the drag running, and FinishDrop later sends the request and
 * ends it. Size, tab and folded state pass through the layout record.
 */
#include "windows/items/item_wnd.h"

#include <algorithm>

#include "game/mode_messages.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/title_bar_fold.h"

namespace {

using namespace item_grid;

constexpr int kAnswerYes = 150;
constexpr int kMsgTitle = 106, kMsgCountedName = 183, kMsgLockDrop = 2052, kMsgCompare = 2491;
constexpr int kTabLabels[item_wnd::kTabCount] = {1465, 2050, 1471, 2051};
constexpr int kMarkedTabColour = 0xFFDECE;
constexpr int kTabPadding = 10, kTabThickness = 17;
constexpr int kMsgItemInfo = 24, kMsgAmountMode = 13, kMsgMailAttach = 104, kMsgCraftItem = 75;
constexpr int kAmountFromStorage = 6;
constexpr int kFromInventory = 1, kFromEquipment = 2, kFromCostume = 22, kFromStorage = 6, kFromCart = 9,
              kFromMail = 15, kGivenById = 14;
constexpr int kLockCheckX = 20, kCompareCheckX = 140, kCompareCheckMovedX = 150, kChecksAboveBottom = 16;
constexpr int kLeftTilesAbove = 120;
constexpr uint32_t kGreyLine = 0xFFC0C0C0, kWhite = 0xFFFFFFFF;

IItemWndNeighbours& Neighbours() { return shell::Need<IItemWndNeighbours>(); }

void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

bool IsOpen(int windowId) { return g_windowMgr.FindWindowById(windowId) != nullptr; }

bool ReplayPlaying() {
    IWindowServices* services = GetWindowServices();
    return services && services->IsReplayPlaying();
}

// The tab strip hands drops to the inventory as drops on the tabs.
class InventoryTabs final : public UITabControl {
public:
    explicit InventoryTabs(UIItemWnd& owner) : m_owner(owner) {}
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override { m_owner.DropOnTabs(x, y, drag); }

private:
    // A plain reference: the strip must not outlive its window, which adds it as a child.
    UIItemWnd& m_owner;
};

// Answers a box that is neither placed nor attached; the caller must move it and add it as a
// child.
UICheckBox* MakeCheck(int id, int label, int width, bool checked) {
    auto* check = new UICheckBox;
    check->m_id = id;
    check->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp", MsgStr(label));
    check->Create(width, 12);
    check->m_state = checked ? 1 : 0;
    return check;
}

} // namespace

UIItemWnd::UIItemWnd() {
    m_id = kWindowId;
    m_startRow = 0;
    m_canScroll = 0;
}

// --- Creation and layout ---

void UIItemWnd::OnCreate(int cx, int cy) {
    // Comes first because it sets the columns, rows and scroll bar that the refill below works
    // with.
    CreateGridControls(cx, cy);
    m_baseButton = AddBaseButton();
    m_minimizeButton = AddMinimizeButton("Ctrl+E");
    m_closeButton = AddCloseButton("Alt+E");
    // The open height, kept apart from m_h so that it survives folding to the title bar.
    m_orgHeight = m_h;
    SendMsg(this, kMsgRefill);

    m_lockDropCheck = MakeCheck(kCmdLockDrop, kMsgLockDrop, 120, g_session.m_bLockItemDropFromItemWnd != 0);
    m_lockDropCheck->Move(kLockCheckX, m_h - kChecksAboveBottom);
    AddChild(m_lockDropCheck);

    m_tabCtrl = new InventoryTabs(*this);
    m_tabCtrl->Create(kTabThickness, kTabThickness);
    m_tabCtrl->Setup({.side = UITabControl::kLeft, .thickness = kTabThickness, .tabPadding = kTabPadding,
                      .uniform = true});
    m_tabCtrl->Move(3, 18);
    AddChild(m_tabCtrl);
    for (int label : kTabLabels) m_tabCtrl->AddTab(MsgStr(label));
    m_tabCtrl->SetTabColor(item_wnd::kMarkedTab, int32_t(kMarkedTabColour));

    m_compareCheck = MakeCheck(kCmdCompare, kMsgCompare, 80, g_session.m_itemWndCheck != 0);
    m_compareCheck->Move(kCompareCheckX, m_h - kChecksAboveBottom);
    AddChild(m_compareCheck);
}

// Answers 0 until OnCreate has made the strip, so a snap before that sees no tab height.
int UIItemWnd::TabHeight() const { return m_tabCtrl ? m_tabCtrl->m_h : 0; }

void UIItemWnd::SaveLayout() {
    if (!m_layout) return;
    // Both heights are kept: m_h may be that of the folded window, m_orgHeight is the open one.
    // TakeLayout recognises a folded window by their difference.
    m_layout->Set(m_x, m_y, m_w, m_h);
    m_layout->orgHeight = m_orgHeight;
    m_layout->curTab = m_curTab;
    m_layout->curRadio1 = m_curRadio1;
    m_layout->curRadio2 = m_curRadio2;
    m_layout->curRadio3 = m_curRadio3;
}

void UIItemWnd::TakeLayout(ITEMWNDINFO* record) {
    // The pointer itself is kept for SaveLayout, so the record must stay alive as long as this
    // window may save into it. A null record turns saving off and changes nothing else.
    m_layout = record;
    if (!record) return;
    // A record that does not suit the present screen is replaced by defaults before anything is
    // read from it.
    if (!record->IsValid(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight))
        record->SetDefault(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight);
    // Kept before the resize, which records the height it reaches.
    const int height = record->h, orgHeight = record->orgHeight;
    // The window is first built at its open height, even if it was saved folded, so that the grid,
    // the controls and m_orgHeight are right when it unfolds again.
    ResizeToWholeCells(record->w, orgHeight);
    m_curTab = record->curTab;
    m_curRadio1 = item_wnd::kAllOfTab0;
    m_curRadio2 = item_wnd::kAllOfTab1;
    m_curRadio3 = item_wnd::kAllOfTab2;
    if (m_tabCtrl) m_tabCtrl->SelectTab(m_curTab);
    Invalidate();
    // Follows the choice of tab and radio values, since the filter reads them.
    Rebuild();
    // A saved height of 17 beside an open height of 166, for example, folds the window again. This
    // comes after the resize, which always leaves it open.
    if (height != orgHeight) ToggleMinimize();
    Move(record->x, record->y);
}

void UIItemWnd::ResizeToWholeCells(int width, int height) {
    const item_wnd::Size size = item_wnd::SnapSize(width, height, TabHeight());
    // An unchanged size skips the grid and title buttons, but the steps after this block run in
    // any case.
    if (size.w != m_w || size.h != m_h) {
        ApplyGridSize(size.w, size.h);
        Invalidate();
        if (m_baseButton) m_baseButton->Move(3, 3);
        // Both buttons hang on the right edge: in a window 280 wide they lie at x 252 and 266.
        if (m_minimizeButton) m_minimizeButton->Move(m_w - 28, 3);
        if (m_closeButton) m_closeButton->Move(m_w - 14, 3);
    }
    // Taken after the resize, so it is the snapped height and not the proposed one.
    m_orgHeight = m_h;
    g_windowMgr.UpdateSnapRect(this);
    if (m_lockDropCheck) m_lockDropCheck->Move(kLockCheckX, m_h - kChecksAboveBottom);
    if (m_compareCheck) m_compareCheck->Move(kCompareCheckMovedX, m_h - kChecksAboveBottom);
}

void UIItemWnd::ToggleMinimize() {
    // The braces hold the controls below the title bar. The title's own buttons are left out, as
    // they stay in use while the window is folded.
    title_bar_fold::Toggle(*this, m_orgHeight, {m_resizer, m_scrollBar, m_tabCtrl, m_lockDropCheck, m_compareCheck});
}

// --- Messages ---

intptr_t UIItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand: OnCommand(int(a)); return 0;
    case kMsgResize:
        // The clamp is done in the wide type, before the narrowing to int, so a huge or negative
        // proposal cannot wrap. Widths end up in 0 to 640 and heights in 0 to 480, and SnapSize
        // then fits them to the grid.
        if (a == kResizeKind)
            ResizeToWholeCells(int(std::clamp<intptr_t>(b, 0, kMaxWidth * 2)),
                               int(std::clamp<intptr_t>(c, 0, kMaxHeight * 2)));
        return 0;
    case kMsgTab:
        // Clamped to 0 to 3, so later code may take m_curTab as a valid tab.
        m_curTab = std::clamp(int(a), 0, item_wnd::kTabCount - 1);
        Rebuild();
        return 0;
    case kMsgRefill: Rebuild(); return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<ITEMWNDINFO*>(a)); return 0;
    case kMsgFinishDrop: return FinishDrop();
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIItemWnd::OnCommand(int id) {
    switch (id) {
    case kCmdClose: g_windowMgr.CloseWindowById(kWindowId); return;
    case kCmdMinimize: ToggleMinimize(); return;
    case kCmdLockDrop: g_session.m_bLockItemDropFromItemWnd = g_session.m_bLockItemDropFromItemWnd ? 0 : 1; return;
    // The two checks work differently: the lock flips the session's flag without looking at its
    // box, while this one copies the state its box shows.
    case kCmdCompare: g_session.m_itemWndCheck = m_compareCheck && m_compareCheck->m_state > 0 ? 1 : 0; return;
    default: return;
    }
}

void UIItemWnd::Rebuild() {
    // The list is rebuilt from nothing, and the entries are copies: a change in the session shows
    // only after the next refill.
    m_itemList.clear();
    const int count = g_session.GetInventoryCount();
    for (int i = 0; i < count; ++i) {
        const ITEM_INFO item = g_session.GetInventoryItemAt(i);
        // Index 0 marks an empty record, the same sign the mouse handlers test for.
        if (item.m_itemIndex == 0) continue;
        if (item_wnd::TabShows(m_curTab, item.m_type, item.m_flagA != 0, m_curRadio1, m_curRadio2, m_curRadio3))
            m_itemList.push_back(item);
    }
    Invalidate();
    // Has to follow the filling. A shorter list, as after a change of tab, may leave m_startRow
    // beyond its end, and this call pulls it back.
    UpdateScrollBar();
}

void UIItemWnd::ClearNewMarks() {
    // The flags are cleared in the session and in the window's copies. With the session alone the
    // marks would stay until the next refill, and with the copies alone they would come back with
    // it.
    g_session.ClearNewItemFlags();
    for (ITEM_INFO& item : m_itemList) item.m_flagB = 0;
}

// --- Drawing ---

void UIItemWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kMsgTitle), m_w);
    // The pieces drawn from here on assume an open window, so a folded one ends with its title
    // bar.
    if (IsMinimized()) return;

    DrawBorders(m_h > kLeftTilesAbove);
    DrawGridBody();
    FillBox(20, kGridTop, 1, m_h - kFrameRows, kGreyLine);
    FillBox(18, m_h - 21, 2, 1, kWhite);
    DrawCells();

    ForEachVisible([&](const ITEM_INFO& item, int slot, int) {
        // With 7 columns, slot 9 is column 2 of row 1 and its mark lies at (104, 49). The division
        // by m_cols cannot meet a zero, because ForEachVisible visits nothing when there are no
        // columns.
        if (item.m_flagB) DrawNewItemMark(kGridLeft + kCell * (slot % m_cols), kGridTop + kCell * (slot / m_cols));
    });
    // Drawn after the marks, so that the icons lie on top of them.
    DrawIcons();
}

// --- Mouse ---

ITEM_INFO UIItemWnd::ItemAt(int x, int y) {
    // The test also keeps out the title bar and the button bar, and the check of m_cols rules out
    // a grid that is not set up. Callers can therefore pass any point and test the answer's index
    // for 0.
    if (x < kGridLeft || x >= m_w - 20 || y <= kGridTop - 1 || y >= kCell * m_rows + kGridTop || m_cols <= 0)
        return {};
    // With 7 columns the point (110, 60) gives column 2 and row 1, so slot 9. The slot counts from
    // the first visible row; PositionOfSlot turns it into a list position, with -1 for an empty
    // slot.
    const int slot = (x - kGridLeft) / kCell + (y - kGridTop) / kCell * m_cols;
    return GetItemByIndex(PositionOfSlot(slot));
}

void UIItemWnd::OnLBtnDown(int x, int y) {
    // There is no return after this: ItemAt finds nothing above the grid, so a press on the title
    // bar goes no further than the index check below.
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    if (ReplayPlaying()) return;
    ITEM_INFO item = ItemAt(x, y);
    if (item.m_itemIndex == 0 || item.m_stackFlag) return;
    // The list entry is only a copy from the last refill. Reading the session again gives the drag
    // the present count, and an index of 0 afterwards means there is nothing left to drag.
    item.CopyFrom(g_session.FindInventoryItem(item.m_itemIndex));
    if (item.m_itemIndex != 0) Neighbours().StartItemDrag(item, item.m_num);
}

void UIItemWnd::OnLBtnDblClk(int x, int y) {
    if (y < kTitleHeight) {
        ToggleMinimize();
        return;
    }
    const ITEM_INFO item = ItemAt(x, y);
    if (item.m_itemIndex != 0) DoubleClickItem(item);
}

void UIItemWnd::DoubleClickItem(const ITEM_INFO& item) {
    const item_wnd::DoubleClickRequest request =
        item_wnd::DoubleClickFor(item, g_session.m_sv4, g_session.IsPetAccessory(item.GetItemId()));
    // DoubleClickFor makes the whole choice; a message of 0 means that a double click on this item
    // does nothing.
    if (request.modeMsg == 0) return;
    if (request.questionMsg != 0) {
        const std::string question =
            text::CheckedFormat(MsgStr(request.questionMsg), {item.GetDisplayName()});
        // Only a yes goes on: a box refused while another one runs asked nothing.
        if (Neighbours().Ask(question.c_str()) != kAnswerYes) return;
    }
    SendModeMsg(request.modeMsg, item.m_itemIndex, request.value);
}

void UIItemWnd::OnRBtnDown(int x, int y) {
    ITEM_INFO item = ItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    if (!Neighbours().IsAltHeld()) {
        // The window is handed the address of a local record, which is valid only while this
        // SendMsg runs.
        if (UIWindow* info = g_windowMgr.OpenWindowById(window_ids::kItemInfoWnd))
            info->SendMsg(this, kMsgItemInfo, reinterpret_cast<intptr_t>(&item));
        return;
    }
    // With Alt held, an open dialogue or choice window blocks the quick move of a stack.
    if (IsOpen(window_ids::kNpcDialogueWnd) || IsOpen(window_ids::kNpcChoiceWnd)) return;
    MoveStack(item);
}

void UIItemWnd::MoveStack(ITEM_INFO item) {
    // The parameter is a copy, so refreshing it leaves the caller's record alone. A stack that has
    // gone in the meantime ends here.
    item.CopyFrom(g_session.FindInventoryItem(item.m_itemIndex));
    if (item.m_itemIndex == 0) return;
    // The drag is started before RefuseDrag is asked, so the question is put with this stack as
    // the dragged one.
    Neighbours().StartItemDrag(item, item.m_num);
    if (Neighbours().RefuseDrag()) return;
    const int request = item_wnd::StackMoveFor(IsOpen(window_ids::kStorageWnd), IsOpen(window_ids::kTradeWnd), IsOpen(window_ids::kCartWnd));
    // The order of the two conditions matters: TakeItemMoveReady is called only when an open
    // window gave a request to send. The request always names the whole stack.
    if (request != 0 && Neighbours().TakeItemMoveReady()) SendModeMsg(request, item.m_itemIndex, item.m_num);
}

void UIItemWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    const ITEM_INFO item = ItemAt(x, y);
    IWindowServices* services = GetWindowServices();
    if (item.m_itemIndex == 0 || !services) return;
    const std::string text = text::CheckedFormat(MsgStr(kMsgCountedName), {item.GetDisplayName(), item.m_num});
    // The balloon is tied to the cell, not to the pointer, so it stays put while the mouse moves
    // within one. The point (110, 60) gives (104, 33), 16 pixels above the cell's top edge. ItemAt
    // has already ruled out points left of or above the grid.
    int bx = kGridLeft + kCell * ((x - kGridLeft) / kCell);
    int by = 1 + kCell * ((y - kGridTop) / kCell);
    ClientToScreen(&bx, &by);
    services->ShowHelpBalloon(text.c_str(), bx, by, item_name::ToGdiColour(CSession::GetItemNameColor(item)));
}

// --- Drops ---

void UIItemWnd::DragAndDrop(int, int, const DRAG_INFO* drag) {
    InventoryDrag fields;
    if (IsOpen(window_ids::kTradeWnd) || !Neighbours().ReadDrag(drag, &fields)) {
        SendModeMsg(mode_msg::kCancelDrag);
        return;
    }
    switch (fields.sourceKind) {
    case kFromStorage: case kFromCart: case kFromMail:
        // A single piece needs no question and is taken at once.
        if (fields.count != 1) {
            // The box is shown before it gets its mode, because showing it is what fills in the
            // dragged count. The return below skips the cancel on purpose of keeping the record:
            // the box and FinishDrop still read it.
            g_windowMgr.SetWindowVisible(window_ids::kItemCountWnd, true);
            if (UIWindow* amount = g_windowMgr.FindWindowById(window_ids::kItemCountWnd))
                amount->SendMsg(this, kMsgAmountMode, kAmountFromStorage);
            return;
        }
        FinishDrop();
        return;
    case kFromEquipment: case kFromCostume: FinishDrop(); return;
    case kGivenById:
        // The text pointer leads into the local fields and holds only during this call. The case
        // then falls out to the cancel, so nothing enters the inventory.
        if (UIWindow* craft = g_windowMgr.FindWindowById(window_ids::kMakeTargetProcessWnd))
            craft->SendMsg(this, kMsgCraftItem, reinterpret_cast<intptr_t>(fields.itemIdText.c_str()));
        break;
    default: break;
    }
    SendModeMsg(mode_msg::kCancelDrag);
}

void UIItemWnd::DropOnTabs(int x, int y, const DRAG_INFO* drag) {
    InventoryDrag fields;
    // Only the inventory's own items can change tab. Any other drag, or an open trade, is treated
    // as a drop on the grid.
    if (IsOpen(window_ids::kTradeWnd) || !Neighbours().ReadDrag(drag, &fields) || fields.sourceKind != kFromInventory) {
        DragAndDrop(x, y, drag);
        return;
    }
    // Into the fourth tab when dropped on it, out of it anywhere else on the strip.
    const bool onMarkedTab = m_tabCtrl && m_tabCtrl->HitTestTab(x, y) == item_wnd::kMarkedTab;
    const std::array<uint8_t, 5> packet = item_wnd::TabMovePacket(fields.index, onMarkedTab);
    Neighbours().SendPacket(packet.data(), int(packet.size()));
    SendModeMsg(mode_msg::kCancelDrag);
}

intptr_t UIItemWnd::FinishDrop() {
    InventoryDrag fields;
    // The record is read afresh, so a count that the amount box has written since the drop is the
    // one sent.
    if (Neighbours().ReadDrag(nullptr, &fields)) {
        switch (fields.sourceKind) {
        // Worn items are named by the record's value, items from storage, cart or mail by its
        // index and count. The extra 1 sets a costume piece apart from ordinary equipment.
        case kFromEquipment: SendModeMsg(mode_msg::kUnequipItem, fields.value); break;
        case kFromCostume: SendModeMsg(mode_msg::kUnequipItem, fields.value, 1); break;
        case kFromStorage: SendModeMsg(mode_msg::kStorageToInventory, fields.index, fields.count); break;
        case kFromCart: SendModeMsg(mode_msg::kCartToInventory, fields.index, fields.count); break;
        case kFromMail:
            if (UIWindow* mail = g_windowMgr.FindWindowById(window_ids::kMailListWnd))
                mail->SendMsg(this, kMsgMailAttach, fields.index, fields.count);
            break;
        default: break;
        }
    }
    // Comes last and runs in every case, even for an unknown source or an unreadable record, so no
    // drag is left hanging.
    SendModeMsg(mode_msg::kCancelDrag);
    return 0;
}

void RegisterItemWnd() {
    RegisterWindowConstructor(UIItemWnd::kWindowId, [](int) -> UIWindow* { return new UIItemWnd; });
}

void UnregisterItemWnd() { UnregisterWindowConstructor(UIItemWnd::kWindowId); }

void ClearItemWndNewMarks(UIWindow* window) {
    // A null pointer or a window of another type fails the cast, and then only the session's flags
    // are cleared, as there are no copies to keep in step.
    if (auto* items = dynamic_cast<UIItemWnd*>(window)) items->ClearNewMarks();
    else g_session.ClearNewItemFlags();
}
