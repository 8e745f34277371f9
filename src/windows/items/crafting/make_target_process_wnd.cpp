/*
 * Collects up to three materials for one target and sends the make request. A drop moves one unit
 * from the session's inventory into a cell, and GiveBack returns it. The cells therefore own what
 * they hold until Command either sends them off with OK or hands them back on Cancel. A cell is
 * empty when its m_itemIndex is 0. The target arrives by kMsgSetTarget, from the target list or
 * from a snapshot.
 */
#include "windows/items/crafting/make_target_process_wnd.h"

#include <string>

#include "data/items/item_tables.h"
#include "files/formats/bitmap_res.h"
#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/crafting/list_choice_wnd.h"
#include "windows/items/item_name_drawing.h"

namespace {

constexpr int kMakeRequest = 130, kDragOut = 134, kMsgRefresh = window_msg::kReread;
constexpr int kFromInventory = 1;
constexpr int kNeedsText = 426, kMaterialsText = 427;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr int kFontHeight = 12;
// The cells' boxes along the bottom, above the button bar.
constexpr int kCellLeft[UIMakeTargetProcessWnd::kCells] = {4, 36, 68};
constexpr int kCellWidth = 30;

void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

void RefreshInventory() {
    IWindowServices* services = GetWindowServices();
    if (UIWindow* inventory = services ? services->FindWindowById(window_ids::kInventoryWnd) : nullptr)
        inventory->SendMsg(nullptr, kMsgRefresh);
}

// Gives 0 when the services or the picture are not there, which puts the cells lower in OnDraw.
int ButtonBarHeight() {
    IWindowServices* services = GetWindowServices();
    const CBitmapRes* bar = services ? services->GetUIBitmap(QV_BASIC_INTERFACE "btnbar_right2.bmp") : nullptr;
    return bar ? bar->m_height : 0;
}

bool Filled(const ITEM_INFO& cell) { return cell.m_itemIndex != 0; }

} // namespace

UIMakeTargetProcessWnd::UIMakeTargetProcessWnd() { m_id = kWindowId; }

void UIMakeTargetProcessWnd::OnCreate(int cx, int cy) {
    AddPictureButton(*this, "btn_ok", kOk, cx - 91, cy - 24);
    AddPictureButton(*this, "btn_cancel", kCancel, cx - 46, cy - 24);
    m_defaultId = kOk;
}

bool UIMakeTargetProcessWnd::TakesMaterials() const { return m_targetItemId < 994 || m_targetItemId > 1000; }

int UIMakeTargetProcessWnd::CellAt(int x, int y) const {
    // The bounds are exclusive: in a window 200 high, y from 145 to 167 hits. Across, both ends
    // count, so the cells span 4 to 34, 36 to 66 and 68 to 98, and x = 35 or 67 hits none.
    if (!TakesMaterials() || y <= m_h - 56 || y >= m_h - 32) return -1;
    for (int i = 0; i < kCells; ++i)
        if (x >= kCellLeft[i] && x <= kCellLeft[i] + kCellWidth) return i;
    return -1;
}

void UIMakeTargetProcessWnd::OnDraw() {
    DrawBodyBox(DrawTitleBar(false, ""));
    DrawButtonBar(2, m_w, 1);
    if (TakesMaterials()) {
        const int bar = ButtonBarHeight();
        for (int i = 0; i < kCells; ++i) {
            // The drawn place follows the button bar's picture while CellAt uses fixed offsets.
            // With a bar 24 high the cells start at m_h - 56, the limit CellAt tests, so change
            // the two together.
            DrawItemWinMid(4 + 32 * i, m_h - bar - 32);
            if (Filled(m_materials[i])) DrawItemInfoIcon(8 + 32 * i, m_h - bar - 28, m_materials[i], false);
        }
    }
    ITEM_INFO target;
    target.SetItemId(m_targetItemId);
    target.m_isIdentified = 1;
    const std::string needs = MsgStr(kNeedsText), materials = MsgStr(kMaterialsText);
    // DrawItemName returns the width it used, so the text begins 16 pixels after the name, however
    // long that is.
    int width = item_name::DrawItemName(*this, 16, 2, target, kBlack);
    TextOutWithShadow(16 + width + 16, 2, needs.c_str(), 0, kBlack, kWhite, 0, kFontHeight);
    width = item_name::DrawItemName(*this, 16, 22, target, kBlack);
    TextOutWithShadow(16 + width + 16, 22, materials.c_str(), 0, kBlack, kWhite, 0, kFontHeight);
    int y = 42;
    for (const char* line : GetMetalProcessItems(m_targetItemId)) {
        TextOutWithColor(16, y, line, 0, 0, kFontHeight, kBlack, false);
        y += 20;
    }
}

void UIMakeTargetProcessWnd::OnLBtnDown(int x, int y) {
    const int cell = CellAt(x, y);
    if (cell >= 0 && Filled(m_materials[cell])) {
        // Only the name is sent and the cell stays filled; it is emptied when kMsgGiveBack comes
        // with that name.
        SendModeMsg(kDragOut, reinterpret_cast<intptr_t>(m_materials[cell].m_itemName.c_str()));
        return;
    }
    UIFrameWnd::OnLBtnDown(x, y);
}

// The drop point is ignored: a material goes into the first empty cell wherever it lands on the
// window. Only inventory items are taken, not skills, and only while the target takes materials.
void UIMakeTargetProcessWnd::DragAndDrop(int, int, const DRAG_INFO* drag) {
    IWindowServices* services = GetWindowServices();
    DragFields fields;
    if (TakesMaterials() && services && services->ReadDragFields(drag, &fields) && !fields.skill &&
        fields.sourceKind == kFromInventory) {
        int empty = -1;
        bool holdsOre = false;
        for (int i = 0; i < kCells; ++i) {
            if (!Filled(m_materials[i])) {
                if (empty < 0) empty = i;
            } else if (m_materials[i].IsIdIn994To997()) {
                holdsOre = true;
            }
        }
        const ITEM_INFO held = g_session.FindInventoryItem(fields.index);
        // At most one cell may hold an item that passes IsIdIn994To997; the other accepted kind
        // may repeat. With 995 in the first cell, a dropped 996 is refused but a dropped 1000 goes
        // into the second.
        if (empty >= 0 && held.m_itemIndex != 0 && held.IsIdIn994To997Or1000() &&
            !(holdsOre && held.IsIdIn994To997())) {
            m_materials[empty] = held;
            // The record is a copy of the whole stack, so its count is set to the single unit
            // taken from the inventory. GiveBack later adds back exactly that one.
            m_materials[empty].m_num = 1;
            g_session.RemoveInventoryItem(held.m_itemIndex, 1);
            RefreshInventory();
            Invalidate();
        }
    }
    // Sent whether the drop was taken or refused, so the drag ends either way.
    SendModeMsg(mode_msg::kCancelDrag);
}

void UIMakeTargetProcessWnd::GiveBack(ITEM_INFO& cell) {
    // The item must be added before the cell is blanked, or it would be lost. Redrawing is left to
    // the caller.
    g_session.AddInventoryItem(cell);
    cell = ITEM_INFO{};
}

void UIMakeTargetProcessWnd::Command(int button) {
    if (button != kOk && button != kCancel) return;
    // Cancel sends target 0. The message points at m_materials, so it goes out before the cells
    // are emptied or the window is closed; after OK nothing is given back here.
    SendModeMsg(kMakeRequest, button == kOk ? m_targetItemId : 0, reinterpret_cast<intptr_t>(m_materials));
    if (button == kCancel) {
        for (ITEM_INFO& cell : m_materials)
            if (Filled(cell)) GiveBack(cell);
        RefreshInventory();
    }
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
}

intptr_t UIMakeTargetProcessWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
    switch (message) {
    case kMsgCommand:
        RecordReplayMsg(a, b, c, d);
        Command(static_cast<int>(a));
        return 0;
    case kMsgSetTarget:
        m_targetItemId = static_cast<int>(a);
        Invalidate();
        return 0;
    case kMsgGiveBack: {
        if (!a) return 0;
        // The name is copied because the pointer may lead into a cell's own m_itemName, as the one
        // OnLBtnDown sends does, and GiveBack overwrites that.
        const std::string idText = reinterpret_cast<const char*>(a);
        // Searched from the last cell back and stopped at the first match, so of two cells with
        // the same name only the later one is emptied.
        for (int i = kCells - 1; i >= 0; --i) {
            if (Filled(m_materials[i]) && m_materials[i].m_itemName == idText) {
                GiveBack(m_materials[i]);
                Invalidate();
                break;
            }
        }
        return 0;
    }
    case kMsgRestore:
        RestoreEachValue<int32_t>(a, b, kTagOpen, kTagTarget, [this](int32_t target) { SendMsg(this, kMsgSetTarget, target); });
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Only the target is saved; materials in the cells are not part of the snapshot.
std::vector<uint8_t> UIMakeTargetProcessWnd::GetSnapshotData() {
    const int32_t target = m_targetItemId;
    std::vector<uint8_t> list = MakeTaggedRecord(kTagOpen, nullptr, 0);
    AppendTaggedRecord(list, kTagTarget, &target, sizeof target);
    AppendTaggedRecord(list, static_cast<uint16_t>(kTagOpen + 1), nullptr, 0);
    return list;
}
