/*
 * Lets the player tick stacks from an offered list of inventory indexes and asks the server to
 * merge them. An offer arrives as kMsgFillList and becomes one check box per index, in order, so
 * an item's place in the list is also its place in m_checkBoxes; drawing and hit testing rest on
 * that. Item data is looked up in the session on each use, so a stack that has left the inventory
 * shows as an empty cell and is not sent. OK sends the ticked indexes and leaves the window open;
 * kMsgMerged later changes the surviving stack's count.
 */
#include "windows/items/merge_item_wnd.h"

#include <cmath>
#include <string>

#include "data/items/item_info.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "shell/ui_messages.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"

namespace {

constexpr int kTitleHeight = 16;
constexpr int kVkControl = 17;
constexpr uint32_t kChatRed = 0x0000FF;
constexpr uint32_t kGripColour = 0xFFFF00FF;
constexpr int kBoxWidth = 120, kBoxHeight = 12;
constexpr double kHitRadius = 10.0;

IWindowMgrInputNeighbours* Input() {
    // Has is asked before Need, so callers get null when no such neighbour is there; ControlHeld
    // then reads as false and Send drops the packet.
    return shell::Has<IWindowMgrInputNeighbours>() ? &shell::Need<IWindowMgrInputNeighbours>() : nullptr;
}

bool ControlHeld() {
    IWindowMgrInputNeighbours* input = Input();
    return input && input->IsKeyHeld(kVkControl);
}

void Send(std::vector<uint8_t> packet) {
    if (IWindowMgrInputNeighbours* input = Input()) input->SendPacket(packet.data(), int(packet.size()));
}

// The item of that index while it is in the inventory (index 0 otherwise).
ITEM_INFO InventoryItem(int itemIndex) { return g_session.FindInventoryItem(itemIndex); }
bool InInventory(int itemIndex) { return itemIndex != 0 && InventoryItem(itemIndex).m_itemIndex != 0; }

} // namespace

namespace item_merge {

// Between the limits the window comes out c * kCell + 20 wide and r * kCell + 50 high, so
// ApplySizeRule, taking off the same 20 and 50, gets exactly c columns and r rows back. Few cells
// give 195 by 155, many give 370 by 260.
Size SnapSize(int width, int height) {
    const int c = (width - 20) / kCell;
    const int clientWidth = c <= 4 ? 185 : c <= kMaxColumns ? c * kCell + 10 : 360;
    const int r = (height - 50) / kCell;
    const int clientHeight = r <= 2 ? 125 : r < 7 ? r * kCell + 20 : 230;
    return {clientWidth + 10, clientHeight + 30};
}

int TotalRows(int items, int columns) {
    if (columns <= 0) return 0;
    const int whole = items / columns;
    return whole > 0 ? whole + 1 : 0;
}

int HitPosition(int x, int y, int firstRow, int columns, int items) {
    if (columns <= 0 || x < kLeft || y < kTop) return -1;
    const int column = (x - kLeft) / kCell;
    // Past the last column lies the scroll bar, not the next row.
    if (column >= columns) return -1;
    const int position = column + (firstRow + (y - kTop) / kCell) * columns;
    if (position < 0 || position >= items) return -1;
    // Only a circle within the cell counts, centred 15 right and 12 down. A point 20, 20 into the
    // cell is 5 and 8 off, about 9.4, and hits; one 25, 12 in is exactly 10 off and misses.
    const int dx = (x - kLeft) % kCell - 15, dy = (y - kTop) % kCell - 12;
    return std::sqrt(double(dx * dx + dy * dy)) < kHitRadius ? position : -1;
}

std::vector<uint8_t> MergeRequest(const std::vector<int16_t>& indexes) {
    // Two-byte id, two-byte total length with the header counted, then two bytes an index, low
    // byte first throughout. Three indexes make 4 + 6 = 10, and index 300 goes out as 0x2C 0x01.
    const size_t length = 4 + 2 * indexes.size();
    std::vector<uint8_t> packet;
    packet.reserve(length);
    for (unsigned value : {unsigned(CMergeItemWnd::kMergeRequestId), unsigned(length)}) {
        packet.push_back(uint8_t(value & 0xFF));
        packet.push_back(uint8_t((value >> 8) & 0xFF));
    }
    for (int16_t index : indexes) {
        packet.push_back(uint8_t(uint16_t(index) & 0xFF));
        packet.push_back(uint8_t(uint16_t(index) >> 8));
    }
    return packet;
}

} // namespace item_merge

using namespace item_merge;

CMergeItemWnd::CMergeItemWnd() { m_id = kWindowId; }

void CMergeItemWnd::OnCreate(int, int) {
    m_okButton = AddPictureButton(*this, "btn_ok", kCmdOk, 0, 0);
    m_cancelButton = AddPictureButton(*this, "btn_cancel", kCmdCancel, 0, 0);
    m_closeButton = AddCloseButton("", 240);

    m_resizer = new UIResizer;
    m_resizer->Create(16, 16);
    m_resizer->SetType(UIResizer::kBottomRight);
    m_resizer->SetBitmap(QV_UI_FOLDER "btn_resize.bmp");
    m_resizer->SetColors(kGripColour, kGripColour);
    AddChild(m_resizer);

    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(1, 1, UIScrollBar::kVertical, 1);
    AddChild(m_scrollBar);

    // Comes last because the children get their places from the Resize it runs, so they must exist
    // by then.
    ApplySizeRule(m_w, m_h);
}

void CMergeItemWnd::Resize(int cx, int cy) {
    UIFrameWnd::Resize(cx, cy);
    if (m_okButton) m_okButton->Move(cx - 110, cy - 25);
    if (m_cancelButton) m_cancelButton->Move(cx - 60, cy - 25);
    if (m_closeButton) m_closeButton->Move(cx - 14, 3);
    if (m_resizer) m_resizer->Move(cx - 15, cy - 15);
    if (m_scrollBar) {
        m_scrollBar->Move(cx - 15, 17);
        m_scrollBar->Resize(m_scrollBar->m_w, cy - 38);
    }
    UpdateScrollRange();
}

void CMergeItemWnd::ApplySizeRule(int width, int height) {
    if (height > 0) {
        const Size size = SnapSize(width, height);
        Resize(size.width, size.height);
        m_rows = (m_h - 50) / kCell;
        m_columns = (m_w - 20) / kCell;
        m_visibleCells = m_rows * m_columns;
        // Resize already ran this, but with the old row and column counts, so it is repeated now
        // that they match the new size.
        UpdateScrollRange();
    }
    if (IWindowServices* services = GetWindowServices()) services->UpdateSnapRect(this);
}

// Keeps m_firstRow between 0 and the number of rows that don't fit, and must run after a change of
// item count, size or first row. With 8 rows in total and 5 in view, the most is 3 and a first row
// of 6 becomes 3.
void CMergeItemWnd::UpdateScrollRange() {
    if (!m_scrollBar || m_columns <= 0) return;
    const int total = TotalRows(m_itemCount, m_columns);
    int most = total - m_rows;
    if (most <= 0) {
        m_firstRow = 0;
        most = 0;
    } else if (m_firstRow < 0) {
        m_firstRow = 0;
    } else if (m_firstRow > most) {
        m_firstRow = most;
    }
    m_maxScroll = most;
    m_scrollBar->SetRange(most, m_rows, total);
    m_scrollBar->SetPos(m_firstRow);
    m_scrollBar->Invalidate();
    Invalidate();
}

// A new offer replaces what an earlier one left: its boxes go, so that
// only the items of this offer show and can be sent.
void CMergeItemWnd::FillList(const int16_t* indexes, int count) {
    for (UICheckBox* box : m_checkBoxes) DeleteChild(box);
    m_checkBoxes.clear();
    m_firstRow = 0;
    // A null list or a negative count leaves an empty offer.
    if (!indexes || count < 0) count = 0;
    m_itemCount = count;
    m_checkBoxes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        auto* box = new UICheckBox;
        box->Create(kBoxWidth, kBoxHeight);
        box->SetBitmaps(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp");
        box->m_extraParam = indexes[i];
        // Boxes start hidden; OnDraw places and shows those in view.
        box->SetHide(true);
        box->m_extraNotify = 1;
        m_checkBoxes.push_back(box);
        AddChild(box);
    }
    ApplySizeRule(m_w, m_h);
}

std::vector<int16_t> CMergeItemWnd::TickedIndexes() const {
    std::vector<int16_t> ticked;
    // A box can outlive its stack, so a ticked index no longer in the inventory is left out.
    for (const UICheckBox* box : m_checkBoxes)
        if (box->m_state != 0 && InInventory(box->m_extraParam)) ticked.push_back(int16_t(box->m_extraParam));
    return ticked;
}

int CMergeItemWnd::HitItem(int x, int y) const {
    const int position = HitPosition(x, y, m_firstRow, m_columns, m_itemCount);
    if (position < 0 || position >= int(m_checkBoxes.size())) return -1;
    return m_checkBoxes[size_t(position)]->m_extraParam;
}

// With Control held, ticks or clears all offered stacks sharing the clicked item's id and unticks
// the others. It expects the clicked box to be toggled already. The result is ticked if that box
// is now on or another of its kind is off. With three stacks ticked, a click turns one off while
// the other two are on, so all three clear; with only the clicked one ticked, the others are off,
// so all three are ticked.
void CMergeItemWnd::GroupSelect(int itemIndex) {
    if (!ControlHeld()) return;
    const int32_t id = InventoryItem(itemIndex).GetItemId();
    const auto sameItem = [id](const UICheckBox* box) { return InventoryItem(box->m_extraParam).GetItemId() == id; };
    bool state = false;
    for (const UICheckBox* box : m_checkBoxes) {
        if (!sameItem(box)) continue;
        const bool own = box->m_extraParam == itemIndex;
        if ((own && box->m_state != 0) || (!own && box->m_state == 0)) {
            state = true;
            break;
        }
    }
    for (UICheckBox* box : m_checkBoxes) box->SetCheck(sameItem(box) && state ? 1 : 0);
}

void CMergeItemWnd::RequestMerge() {
    const std::vector<int16_t> ticked = TickedIndexes();
    if (ticked.size() < 2) {
        g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kTextTooFew)), kChatRed);
        return;
    }
    Send(MergeRequest(ticked));
}

void CMergeItemWnd::Cancel() {
    Send({uint8_t(kCancelId & 0xFF), uint8_t(kCancelId >> 8)});
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
}

// The surviving stack takes the server's count: out of the inventory with
// its whole count and back in with the new one.
void CMergeItemWnd::ApplyMerge(int itemIndex, int count) {
    ITEM_INFO item = InventoryItem(itemIndex);
    if (item.m_itemIndex == 0) return;
    // The local item is a copy, so its fields survive the removal and can go back with just the
    // count changed.
    g_session.RemoveInventoryItem(item.m_itemIndex, item.m_num);
    item.m_num = count;
    g_session.AddInventoryItem(item);
}

intptr_t CMergeItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgGroupSelect: GroupSelect(int(a)); return 0;
    case kMsgCommand:
        if (a == kCmdOk) RequestMerge();
        else if (a == kCmdCancel || a == kCmdClose) Cancel();
        return 0;
    case kMsgScroll: {
        if (a == 0) return 0;
        const int before = m_firstRow;
        m_firstRow += int(a);
        UpdateScrollRange();
        Invalidate();
        // The sender learns how many rows the list really moved: from row 2 with a most of 3, a
        // request for 3 returns 1.
        return m_firstRow - before;
    }
    case kMsgResize:
        if (a == UIResizer::kBottomRight) ApplySizeRule(int(b), int(c));
        return 0;
    case kMsgFillList: FillList(reinterpret_cast<const int16_t*>(a), int(b)); return 0;
    case kMsgMerged: ApplyMerge(int(a), int(b)); return 0;
    default: (void)sender, (void)d; return 0;
    }
}

void CMergeItemWnd::OnLBtnDown(int x, int y) {
    if (y <= kTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int hit = HitItem(x, y);
    for (UICheckBox* box : m_checkBoxes)
        if (box->m_extraParam == hit) {
            box->SetCheck(box->m_state != 0 ? 0 : 1);
            break;
        }
    // Runs after the toggle above, because it reads the clicked box's new state.
    GroupSelect(hit);
}

void CMergeItemWnd::OnMouseHover(int x, int y) {
    const int hit = HitItem(x, y);
    IWindowServices* services = GetWindowServices();
    if (hit == -1 || !services) return;
    const ITEM_INFO item = InventoryItem(hit);
    if (item.m_itemIndex == 0) return;
    const std::string text = text::CheckedFormat(MsgStr(kTextCountedName), {item.GetDisplayName(), item.m_num});
    int sx = x, sy = y;
    ClientToScreen(&sx, &sy);
    services->ShowHelpBalloon(text.c_str(), sx, sy, item_name::ToGdiColour(CSession::GetItemNameColor(item)));
}

void CMergeItemWnd::OnWheel(int delta) {
    if (m_maxScroll == 0) return;
    // Moves a page less one row, at most 3, so that some rows stay in view: 5 visible rows give 3,
    // 2 give 1.
    int step = m_rows - 1;
    if (step > 3) step = 3;
    SendMsg(this, kMsgScroll, delta < 0 ? step : -step);
}

void CMergeItemWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kTextTitle));
    FillBox(0, 17, m_w, m_h, OpaqueColorChip(2, 2));
    const auto origin = [this](int cell) {
        return std::pair(cell % m_columns * kCell + kLeft, cell / m_columns * kCell + kTop);
    };
    for (int cell = 0; cell < m_visibleCells; ++cell) {
        const auto [x0, y0] = origin(cell);
        DrawItemWinMid(x0, y0);
    }
    // Starts all false, so boxes scrolled out of view or whose stack is gone end up hidden below.
    std::vector<bool> shown(m_checkBoxes.size(), false);
    for (int cell = 0; cell < m_visibleCells; ++cell) {
        const int position = m_firstRow * m_columns + cell;
        if (position >= m_itemCount || position >= int(m_checkBoxes.size())) break;
        UICheckBox* box = m_checkBoxes[size_t(position)];
        const ITEM_INFO item = InventoryItem(box->m_extraParam);
        if (item.m_itemIndex == 0) continue;  // gone from the inventory: an empty cell
        const auto [x0, y0] = origin(cell);
        shown[size_t(position)] = true;
        // The check box sits 20 below the cell's top and is moved only when its cell has changed,
        // as after scrolling or resizing.
        if (box->m_x != x0 || box->m_y != y0 + 20) box->Move(x0, y0 + 20);
        DrawItemIconWithCount(x0 + 5, y0 + 2, item, false, false);
    }
    // When m_hidden equals shown the box is in the wrong state, so SetHide is called just for
    // those.
    for (size_t i = 0; i < m_checkBoxes.size(); ++i)
        if (m_checkBoxes[i]->m_hidden == shown[i]) m_checkBoxes[i]->SetHide(!shown[i]);
    DrawButtonBar(2, m_w, 1);
}

void RegisterMergeItemWnd() {
    RegisterWindowConstructor(CMergeItemWnd::kWindowId, [](int) -> UIWindow* { return new CMergeItemWnd; });
}

void UnregisterMergeItemWnd() { UnregisterWindowConstructor(CMergeItemWnd::kWindowId); }
