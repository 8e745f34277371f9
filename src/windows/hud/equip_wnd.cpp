/*
 * Shows worn equipment and costumes around a figure of the character, in one class that serves
 * both the player's own window and the view of another player. m_isViewed picks the session data
 * and shuts off changes such as dragging, unequipping and the cart. Mouse handlers turn a point
 * into a slot with SlotAt and fetch its item through SlotItem, which also follows the current tab;
 * drawing goes the other way through PlaceOfSlot. Requests leave as mode messages, and the session
 * is read again at each draw, so nothing worn is stored here.
 */
#include "windows/hud/equip_wnd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "data/items/item_info.h"
#include "game/mode_messages.h"
#include "login/char_figure_window.h"
#include "session/effect_state_bits.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/title_bar_fold.h"
#include "shell/ui_messages.h"

namespace equip_wnd {

namespace {

// SlotAt and PlaceOfSlot share the 26-pixel row; a change to it must also reach the 26 written out
// in OnDraw's highlight code.
constexpr int kRowHeight = 26, kBalloonRowHeight = 24;
constexpr int kItemTypesAsAmmo[] = {10, 16, 17, 19};
constexpr int kCompanionJobs[] = {4082, 4083, 4110};
constexpr int kMountBits[] = {19, 23, 24, 25, 26};

bool Has(uint32_t word, int bit) { return effect_state::IsBit(word, bit) != 0; }

} // namespace

// Finds the cell under a window point. Rows of 26 pixels start at top + 17; row 0 holds slots 8
// and 9, and rows 1 to 4 hold 0..3 on the left and 4..7 on the right. At x 10, y top + 50, the row
// is 33 / 26 = 1, so the answer is slot 0. Between the columns the answer is kNoSlot, except over
// the ammunition cell.
int SlotAt(int x, int y, int width, int top) {
    if (y < top + 17 || y > top + 145) return kNoSlot;
    const int row = (y - top - 17) / kRowHeight;
    int slot = kNoSlot;
    if (x > 5 && x < 30) slot = row == 0 ? 8 : row - 1;
    else if (x > 250 && x <= 274) slot = row == 0 ? 9 : row + 3;
    // The ammunition cell lies between the columns and outside the row scheme, so it is tested by
    // its own box.
    if (x > width / 2 - 25 && x < width / 2 - 1 && y > top + 44 && y < top + 68) slot = kAmmoSlot;
    return slot;
}

// The reverse of SlotAt: where a slot's icon and name are drawn. Slot 5 is on the right in row 5 %
// 4 + 1 = 2, so its icon is at x 251, y top + 70, and its name 7 pixels lower. An unknown slot
// answers false and leaves the place unwritten.
bool PlaceOfSlot(int slot, int width, int top, SlotPlace* place) {
    if (slot == kAmmoSlot) {
        *place = {width / 2 - 25, top + 44, width / 2 - 25, top + 68};
        return true;
    }
    int row = 0;
    bool left = true;
    if (slot == 8 || slot == 9) left = slot == 8;
    else if (slot >= 0 && slot <= 7) left = slot <= 3, row = slot % 4 + 1;
    else return false;
    const int y = top + 18 + row * kRowHeight;
    *place = left ? SlotPlace{6, y, 33, y + 7} : SlotPlace{251, y, 172, y + 7};
    return true;
}

// Picks what the release button would take off. The first match wins, so a cart hides every effect
// bit, and the order of the tests is the order in which things come off. The empty rule at the end
// means nothing can be released: PlaceButtons then moves the button away and Release sends
// nothing.
ReleaseRule ReleaseFor(int cartType, uint32_t effectState, int displayJob) {
    if (cartType > 0) return {223, 80};
    if (Has(effectState, 4)) return {441, 132};
    if (Has(effectState, 5)) {
        // These jobs change only the first number of the rule; the second is 133 either way.
        const bool companion = std::ranges::find(kCompanionJobs, displayJob) != std::end(kCompanionJobs);
        return {companion ? 2096 : 442, 133};
    }
    for (int bit : kMountBits)
        if (Has(effectState, bit)) return {1463, 133};
    if (Has(effectState, 22)) return {1464, 133};
    return {};
}

// Chooses the request for an inventory item dropped on the window. The listed types get 87 before
// any other test, even when not identified. Other items need a wearable location, must not be worn
// already and must be identified. 0 means that nothing is to be sent.
int DropRequestFor(const ITEM_INFO& item) {
    if (std::ranges::find(kItemTypesAsAmmo, item.m_type) != std::end(kItemTypesAsAmmo)) return 87;
    if (item.m_wearableLocation != 0 && item.m_location == 0 && item.m_isIdentified) return 19;
    return 0;
}

// The division drops the remainder, so the balloon stays put while the pointer moves inside one
// 24-pixel band: y from top + 41 to top + 64 gives top + 23.
int BalloonY(int y, int top) { return (y - top - 17) / kBalloonRowHeight * kRowHeight + top - 3; }

} // namespace equip_wnd

namespace {

using namespace equip_wnd;

constexpr int kMsgItemInfo = 24;
constexpr int kDragFromEquipment = 2, kDragFromCostume = 22, kDragFromInventory = 1;
constexpr int kMsgOwnTitle = 104, kMsgViewedTitle = 1361, kMsgOpenCheck = 1362, kMsgEquipTab = 1805,
              kMsgCostumeTab = 2419, kMsgCartTip = 237, kMsgShopOpen = 525, kMsgCountedName = 183;
// Added to a button's y to push it below the window's bottom edge, in place of a hidden state.
constexpr int kOutOfSight = 230;
// Red sits in the low byte, as in GDI colours, so 0x0000FF is red and not blue.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kTabLine = 0xC3C3C3;
constexpr char kButtonFolder[] = QV_BASIC_INTERFACE;

// Every equipment window draws the head where the last anchored figure put it.
CharFigureAnchor g_headShift;

IEquipWndNeighbours& Neighbours() { return shell::Need<IEquipWndNeighbours>(); }

// Without window services the message is dropped silently, so callers need no check of their own.
void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

// The inventory index of the item the current drag holds, when it comes
// from the inventory.
bool DraggedInventoryIndex(int32_t* index) {
    IWindowServices* services = GetWindowServices();
    DragFields fields;
    if (!services || !services->ReadDragFields(Neighbours().CurrentDrag(), &fields)) return false;
    // A skill, or an item dragged from somewhere other than the inventory, is refused, and the
    // caller's index stays untouched.
    if (fields.skill || fields.sourceKind != kDragFromInventory) return false;
    *index = fields.index;
    return true;
}

// Create comes last because it sizes the button from its bitmap fields, which the pictures have to
// fill first. Hover and pressed share one picture.
void SetButtonPictures(UIBitmapButton& button, const char* normal, const char* active) {
    const std::string folder = kButtonFolder;
    button.SetBitmapName((folder + normal).c_str(), UIBitmapButton::kNormal);
    button.SetBitmapName((folder + active).c_str(), UIBitmapButton::kHover);
    button.SetBitmapName((folder + active).c_str(), UIBitmapButton::kPressed);
    button.Create(button.m_bitmapWidth, button.m_bitmapHeight);
}

} // namespace

UIEquipWnd::UIEquipWnd(bool viewed) : m_isViewed(viewed) {
    m_id = viewed ? kViewedWindowId : kOwnWindowId;
    IWindowServices* services = GetWindowServices();
    // Serves as the start time of the figure drawing in DrawFigure; 0 when there are no services.
    m_creationTime = services ? services->NowMs() : 0;
}

void UIEquipWnd::OnCreate(int, int) {
    // The player's own window is 20 pixels taller to make room for the check box. The resize must
    // come before the controls are placed, since they measure from m_h.
    m_extraHeight = m_isViewed ? 0 : 20;
    if (m_extraHeight != 0) Resize(m_w, m_h + m_extraHeight);
    if (!m_isViewed) {
        m_openEquipCheck = new UICheckBox;
        m_openEquipCheck->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp",
                                             MsgStr(kMsgOpenCheck));
        m_openEquipCheck->Create(80, 12);
        m_openEquipCheck->Move(10, m_h - 15);
        m_openEquipCheck->m_state = g_session.m_equipOpenToOthers ? 1 : 0;
        AddChild(m_openEquipCheck);
    }
    AddBaseButton();
    AddCloseButton("Alt+Q");
    AddMinimizeButton("Ctrl+Q");
    // A viewed window never gets these buttons or the check box, so their pointers stay null and
    // the code that uses them tests for that.
    if (!m_isViewed) {
        m_releaseButton = new UIBitmapButton;
        m_releaseButton->m_id = kCmdRelease;
        SetButtonPictures(*m_releaseButton, "btn_off.bmp", "btn_off.bmp");
        AddChild(m_releaseButton);
        m_cartButton = new UIBitmapButton;
        m_cartButton->m_id = kCmdCart;
        SetButtonPictures(*m_cartButton, "btn_items_off.bmp", "btn_items_on.bmp");
        AddChild(m_cartButton);
        PlaceButtons();
    }
    // The unfolded height, taken after the resize. Folding, the button places and the saved layout
    // all depend on it.
    m_orgHeight = m_h;
    std::fill(std::begin(m_hoverSlots), std::end(m_hoverSlots), kNoSlot);
    m_tabCtrl = new UITabControl;
    m_tabCtrl->Create(kWidth, kTitleHeight);
    m_tabCtrl->Setup({.side = UITabControl::kTop, .thickness = 17, .tabPadding = 20, .uniform = true});
    m_tabCtrl->Move(0, kTitleHeight);
    AddChild(m_tabCtrl);
    // The order fixes the tab numbers: 0 is equipment and 1 is costumes, which the tests of
    // m_curTab rely on.
    m_tabCtrl->AddTab(MsgStr(kMsgEquipTab));
    m_tabCtrl->AddTab(MsgStr(kMsgCostumeTab));
}

// --- Layout ---

void UIEquipWnd::SaveLayout() {
    if (!m_layoutInfo) return;
    // A folded window saves its folded height; orgHeight next to it lets TakeLayout tell that it
    // was folded.
    m_layoutInfo->Set(m_x, m_y, m_w, m_h);
    m_layoutInfo->orgHeight = m_orgHeight;
}

void UIEquipWnd::TakeLayout(EQUIPWNDINFO* record) {
    m_layoutInfo = record;
    if (!record) return;
    // The record is checked before it is used, so the height test and the move below work on
    // values that passed the check or on the defaults.
    if (!record->IsValid(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight))
        record->SetDefault(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight);
    // Unequal heights mean that the window was folded when saved, so it is folded again unless it
    // already is.
    if (record->h != record->orgHeight && !IsMinimized()) ToggleMinimize();
    Move(record->x, record->y);
}

void UIEquipWnd::ToggleMinimize() {
    // In a viewed window the last three children are null.
    title_bar_fold::Toggle(*this, m_orgHeight, {m_tabCtrl, m_openEquipCheck, m_releaseButton, m_cartButton});
}

void UIEquipWnd::PlaceButtons() {
    if (!m_releaseButton || !m_cartButton) return;
    // While folded, m_h is only the short height, so the full one is used to keep the buttons
    // where they belong after unfolding.
    const int height = IsMinimized() ? m_orgHeight : m_h;
    const ReleaseRule rule = ReleaseFor(g_session.m_cartType, uint32_t(g_session.m_effectState), g_session.GetDisplayJob());
    // With a rule, the button sits 60 pixels above the bottom of the own window (20 for the extra
    // strip and 40 more). Without one, 230 is added and it lands 170 pixels below the bottom.
    m_releaseButton->Move(m_w / 2 - 18, height - m_extraHeight - 40 + (rule.modeMsg == 0 ? kOutOfSight : 0));
    m_releaseButton->SetToolTip(rule.tooltipMsg ? MsgStr(rule.tooltipMsg) : "");
    const bool cart = g_session.m_cartType > 0;
    m_cartButton->Move(m_w / 2 - 14, height - m_extraHeight - 60 + (cart ? 0 : kOutOfSight));
    m_cartButton->SetToolTip(cart ? MsgStr(kMsgCartTip) : "");
}

// --- Messages and commands ---

intptr_t UIEquipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        // The new state is passed on as a request and not stored here; kMsgRefresh later sets the
        // box from the session's flag.
        if (a == kCmdOpenCheck && !m_isViewed) SendModeMsg(mode_msg::kEquipDisplay, b);
        else OnCommand(int(a));
        return 0;
    case kMsgTab:
        m_curTab = int(a);
        Invalidate();
        return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<EQUIPWNDINFO*>(a)); return 0;
    case kMsgRefresh:
        if (m_openEquipCheck) m_openEquipCheck->m_state = g_session.m_equipOpenToOthers ? 1 : 0;
        // Cart and effect state may have changed since the last refresh, and both decide which
        // buttons are in view.
        PlaceButtons();
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIEquipWnd::OnCommand(int id) {
    switch (id) {
    case kCmdClose: g_windowMgr.CloseWindowById(m_isViewed ? kViewedWindowId : kOwnWindowId); return;
    case kCmdMinimize: ToggleMinimize(); return;
    case kCmdRelease:
        if (!m_isViewed) Release();
        return;
    case kCmdCart:
        if (!m_isViewed) OpenCart();
        return;
    default: return;
    }
}

void UIEquipWnd::Release() {
    // With the player's own shop window open nothing is released; the chat is shown and a red line
    // printed instead.
    if (g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd)) {
        g_windowMgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
        g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kMsgShopOpen)), kRed);
        return;
    }
    // Worked out anew at the click, because the state may have changed since the button was last
    // placed.
    const ReleaseRule rule = ReleaseFor(g_session.m_cartType, uint32_t(g_session.m_effectState), g_session.GetDisplayJob());
    if (rule.modeMsg != 0) SendModeMsg(rule.modeMsg);
    PlaceButtons();
    Invalidate();
}

// Opens the cart window or, when it is already open, closes it. Nothing happens during a replay.
void UIEquipWnd::OpenCart() {
    IWindowServices* services = GetWindowServices();
    if (services && services->IsReplayPlaying()) return;
    // The tests run left to right: an open item merge window ends the call before the cart window
    // is touched, and a cart window that was closed here must not be opened again below.
    if (g_windowMgr.FindWindowById(window_ids::kItemMergeWnd) || g_windowMgr.CloseWindowById(window_ids::kCartWnd)) return;
    if (g_session.m_cartType > 0) g_windowMgr.OpenWindowById(window_ids::kCartWnd);
}

// --- Items and mouse ---

ITEM_INFO UIEquipWnd::SlotItem(int slot) const {
    // No slot gives an empty item, so the mouse handlers can pass on SlotAt's answer and test only
    // the item's count or index.
    if (slot == kNoSlot) return {};
    if (m_curTab == 1)
        return m_isViewed ? g_session.GetViewedCostumeEquipSlotItem(slot) : g_session.GetCostumeEquipSlotItem(slot);
    return m_isViewed ? g_session.GetViewedEquipSlotItem(slot) : g_session.GetEquipSlotItem(slot);
}

// An item can take up to three slots, and the first stands for it in drags and unequip requests.
// The array starts as kNoSlot, so a location that fills none answers kNoSlot.
int UIEquipWnd::FirstSlotOf(const ITEM_INFO& item) {
    int slots[3] = {kNoSlot, kNoSlot, kNoSlot};
    CSession::GetEquipSlotsByLocation(item.m_location, slots);
    return slots[0];
}

void UIEquipWnd::OnLBtnDown(int x, int y) {
    if (y <= kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
    if (m_isViewed) return;
    const ITEM_INFO item = SlotItem(SlotAt(x, y, m_w, m_topOffset));
    // The whole count is dragged, and the source kind records which tab the item came from.
    if (item.m_num > 0)
        Neighbours().StartItemDrag(m_curTab == 1 ? kDragFromCostume : kDragFromEquipment, item, item.m_num,
                                  FirstSlotOf(item));
}

void UIEquipWnd::OnLBtnDblClk(int x, int y) {
    if (y < kTitleHeight) {
        ToggleMinimize();
        return;
    }
    if (m_isViewed) return;
    const ITEM_INFO item = SlotItem(SlotAt(x, y, m_w, m_topOffset));
    // The last argument tells the costume tab (1) from the equipment tab (0).
    if (item.m_num > 0) SendModeMsg(mode_msg::kUnequipItem, FirstSlotOf(item), m_curTab == 1 ? 1 : 0);
}

// There is no test for a viewed window, so another player's items can be inspected too.
void UIEquipWnd::OnRBtnDown(int x, int y) {
    ITEM_INFO item = SlotItem(SlotAt(x, y, m_w, m_topOffset));
    if (item.m_itemIndex == 0) return;
    // The message carries a pointer to this local item, which is valid only while the call lasts.
    if (UIWindow* info = g_windowMgr.OpenWindowById(window_ids::kItemInfoWnd))
        info->SendMsg(this, kMsgItemInfo, reinterpret_cast<intptr_t>(&item));
}

void UIEquipWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    OnMouseHover(x, y);
}

// Does two separate jobs: it shows the name balloon for the item under the pointer, then works out
// which slots to highlight for an item being dragged from the inventory.
void UIEquipWnd::OnMouseHover(int x, int y) {
    const ITEM_INFO item = SlotItem(SlotAt(x, y, m_w, m_topOffset));
    IWindowServices* services = GetWindowServices();
    if (item.m_itemIndex != 0 && services) {
        std::string text = item.GetDisplayName();
        if (item.m_num > 1) {
            char counted[256] = {};
            std::snprintf(counted, sizeof counted, MsgStr(kMsgCountedName), text.c_str(), int(item.m_num));
            text = counted;
        }
        // The balloon snaps to the left column, the right column or the middle by thirds of the
        // width. At a width of 280, x below 93 gives 6, x above 186 gives 251, and the rest gives
        // 120.
        int bx = x < m_w / 3 ? 6 : x > 2 * m_w / 3 ? 251 : m_w / 2 - 20;
        int by = BalloonY(y, m_topOffset);
        ClientToScreen(&bx, &by);
        services->ShowHelpBalloon(text.c_str(), bx, by, item_name::ToGdiColour(CSession::GetItemNameColor(item)));
    }

    // The old slots are kept for comparison, so the window is redrawn only when the highlight
    // changes and not on every mouse move.
    int old[3];
    std::copy(std::begin(m_hoverSlots), std::end(m_hoverSlots), old);
    std::fill(std::begin(m_hoverSlots), std::end(m_hoverSlots), kNoSlot);
    int32_t index = 0;
    // Outside the window, or without an inventory drag, the slots stay cleared and an earlier
    // highlight disappears.
    if (x >= 0 && x < m_w && y >= 0 && y < m_h && DraggedInventoryIndex(&index)) {
        const ITEM_INFO dragged = g_session.FindInventoryItem(index);
        // Uses where the item can be worn, not where it is worn now, which is what FirstSlotOf
        // looks at.
        if (dragged.m_wearableLocation != 0) CSession::GetEquipSlotsByLocation(dragged.m_wearableLocation, m_hoverSlots);
    }
    if (!std::equal(std::begin(old), std::end(old), std::begin(m_hoverSlots))) Invalidate();
}

void UIEquipWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    if (m_isViewed) return;
    // While a trade window is open, the drop is left to the base class and no equip request is
    // sent.
    if (g_windowMgr.FindWindowById(window_ids::kTradeWnd)) {
        UIWindow::DragAndDrop(x, y, drag);
        return;
    }
    IWindowServices* services = GetWindowServices();
    DragFields fields;
    if (services && services->ReadDragFields(drag, &fields) && !fields.skill &&
        fields.sourceKind == kDragFromInventory) {
        const ITEM_INFO item = g_session.FindInventoryItem(fields.index);
        // An item no longer in the inventory has index 0 and sends no request.
        const int request = item.m_itemIndex != 0 ? DropRequestFor(item) : 0;
        if (request != 0) SendModeMsg(request, item.m_itemIndex, item.m_wearableLocation);
    }
    // Sent whether or not a request went out, so a refused drop still ends the drag.
    SendModeMsg(mode_msg::kCancelDrag);
}

// --- Drawing ---

void UIEquipWnd::OnDraw() {
    DrawBitmap(0, 0, UIPicture(QV_BASIC_INTERFACE "titlebar_fix.bmp"), false);
    DrawBodyBox(kTitleHeight);
    const int lineX = m_tabCtrl ? m_tabCtrl->m_x + m_tabCtrl->m_w : 0;
    // Continues the line under the tabs from their right edge to the window's edge.
    FillBox(lineX, 34, m_w - lineX, 1, kTabLine);

    std::string title = MsgStr(kMsgOwnTitle);
    if (m_isViewed) {
        char text[256] = {};
        std::snprintf(text, sizeof text, MsgStr(kMsgViewedTitle), g_session.m_viewedChar.m_name);
        title = text;
    }
    TextOutWithColor(17, 4, title.c_str(), 0, 0, 12, kWhite, false);
    TextOutWithColor(16, 3, title.c_str(), 0, 0, 12, kBlack, false);
    // A folded window shows only its title, so everything below is skipped.
    if (IsMinimized()) return;

    const int top = m_topOffset;
    DrawBitmap(0, top + 17,
               UIPicture(m_isViewed ? QV_BASIC_INTERFACE "equipwin_bg.bmp" : QV_BASIC_INTERFACE "equipwin_bg2.bmp"),
               false);
    // Marks the slots that OnMouseHover found, before the items are drawn over them. Slot 5 goes
    // to the right column at 1 * 26 + top + 51 = top + 77; slots 8 and 9 share the top row at top
    // + 25.
    for (int slot : m_hoverSlots) {
        if (slot < 0 || slot > 9) continue;
        const bool left = slot <= 3 || slot == 8;
        const int y = slot >= 8 ? top + 25 : slot % 4 * 26 + top + 51;
        DrawBitmap(left ? 4 : 248, y, UIPicture(QV_BASIC_INTERFACE "item_invert.bmp"), true);
    }
    DrawSlots();
    DrawFigure();
    if (!m_isViewed) DrawAmmunition();
}

void UIEquipWnd::DrawSlots() {
    // Drawn before the items, which would otherwise be covered by the costume picture.
    if (m_curTab == 1) DrawBitmap(0, m_topOffset + 14, UIPicture(QV_BASIC_INTERFACE "equipwin_special.bmp"), false);
    for (int slot = 0; slot <= 9; ++slot) {
        const ITEM_INFO item = SlotItem(slot);
        SlotPlace place;
        // PlaceOfSlot stands last because it fills the place that the lines below use; an empty
        // slot never gets that far. Only items with a count of exactly 1 are drawn.
        if (item.m_itemIndex == 0 || item.m_num != 1 || !PlaceOfSlot(slot, m_w, m_topOffset, &place)) continue;
        DrawItemInfoIcon(place.iconX, place.iconY, item, false);
        item_name::DrawItemNameInBox(*this, place.nameX, place.nameY, 70, item);
    }
}

// Gathers the figure's look afresh for each draw. Job, head, palettes and sex come from the viewed
// record or the session, while headgear and robe come from SlotItem and so change with the
// selected tab.
void UIEquipWnd::RefreshLook() {
    if (m_isViewed) {
        const VIEWED_CHARACTER& viewed = g_session.m_viewedChar;
        m_lookJob = viewed.m_words[0];
        m_lookHead = viewed.m_words[1];
        m_lookHairPalette = viewed.m_words[2];
        m_lookBodyPalette = viewed.m_words[3];
        m_lookSex = viewed.m_words[4] != 0 ? 1 : 0;
    } else {
        m_lookJob = g_session.GetDisplayJob();
        m_lookSex = g_session.GetSex();
        m_lookHead = g_session.m_head;
        m_lookBodyPalette = g_session.m_bodyPalette;
        m_lookHairPalette = g_session.m_headPalette;
    }
    // Slots 8, 9 and 0 fill accessory entries 0, 1 and 2 in this order, and DrawFigure relies on
    // it.
    const int lookSlots[3] = {8, 9, 0};
    for (int i = 0; i < 3; ++i) m_lookAccessory[i] = SlotItem(lookSlots[i]).m_equipValue;
    m_lookRobe = SlotItem(2).m_equipValue;
}

void UIEquipWnd::DrawFigure() {
    RefreshLook();
    // View ids come from the server: the session's look names answer an
    // empty name for one outside its tables, and that part is not drawn.
    CHAR_PREVIEW_INFO figure;
    figure.x = m_w / 2 + 1;
    // Taking off the extra height keeps the figure at the same level in both kinds of window.
    figure.y = m_h - m_extraHeight - 18;
    figure.job = m_lookJob;
    // A negative value is raised to 0 first, since the cast would turn it into a huge number.
    figure.robe = uint32_t(std::max(m_lookRobe, 0));
    const int sex = m_lookSex;
    figure.actName[kFigureBody] = g_session.GetBodyActName(m_lookJob, sex);
    figure.sprName[kFigureBody] = g_session.GetBodySprName(m_lookJob, sex);
    int head = m_lookHead;
    figure.actName[kFigureHead] = g_session.GetHeadActName(head, sex);
    figure.sprName[kFigureHead] = g_session.GetHeadSprName(head, sex);
    // Drawn after the head: the accessory of slot 0, of slot 9, of slot 8.
    const int gears[3] = {m_lookAccessory[2], m_lookAccessory[1], m_lookAccessory[0]};
    for (int i = 0; i < 3; ++i) {
        figure.actName[kFigureGear3 + i] = g_session.GetAccessoryActName(sex, head, gears[i]);
        figure.sprName[kFigureGear3 + i] = g_session.GetAccessorySprName(sex, head, gears[i]);
    }
    figure.clothesPalette = m_lookBodyPalette;
    // Palette 0 means no palette, so no file name is asked for; the hair palette below follows the
    // same rule.
    if (m_lookBodyPalette != 0) figure.clothesPaletteName = g_session.GetBodyPaletteName(m_lookJob, sex, m_lookBodyPalette);
    figure.hairPalette = m_lookHairPalette;
    if (m_lookHairPalette != 0)
        figure.hairPaletteName = g_session.GetHeadPaletteName(head, m_lookJob, sex, m_lookHairPalette);

    const CharFigureStyle style{.sex = sex,
                                .startTime = m_creationTime,
                                .accessory2Look = m_lookAccessory[1],
                                .accessory3Look = m_lookAccessory[2],
                                .extraHeadgears = true};
    WindowFigureCanvas canvas(*this);
    GameFigureSource source;
    DrawCharFigure(figure, style, source, canvas, g_headShift);
}

void UIEquipWnd::DrawAmmunition() {
    if (g_session.m_ammoItemIndex == 0) return;
    const ITEM_INFO ammo = g_session.FindInventoryItem(g_session.m_ammoItemIndex);
    // The session may still name an item that is no longer in the inventory; nothing is drawn
    // then.
    if (ammo.m_itemIndex == 0) return;
    SlotPlace place;
    // The answer can be ignored because kAmmoSlot always has a place.
    PlaceOfSlot(kAmmoSlot, m_w, m_topOffset, &place);
    DrawItemInfoIcon(place.iconX, place.iconY, ammo, false);
    item_name::DrawItemName(*this, place.nameX, place.nameY, ammo, kBlack);
}

// Both ids build the same class; the flag alone decides which kind of window it becomes.
void RegisterEquipWindows() {
    RegisterWindowConstructor(UIEquipWnd::kOwnWindowId, [](int) -> UIWindow* { return new UIEquipWnd(false); });
    RegisterWindowConstructor(UIEquipWnd::kViewedWindowId, [](int) -> UIWindow* { return new UIEquipWnd(true); });
}

void UnregisterEquipWindows() {
    UnregisterWindowConstructor(UIEquipWnd::kOwnWindowId);
    UnregisterWindowConstructor(UIEquipWnd::kViewedWindowId);
}
