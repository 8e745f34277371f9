#pragma once
// The shortcut bar (window 36): up to four rows of nine slots, each holding
// nothing, a skill (with the level it is used at) or an item. The slots
// belong to the session; the bar shows the ones that can still be used,
// takes drops from the skill tree, the inventory and itself, uses a slot on
// a double click or its hot key, and draws the delay sweeps over skills
// that wait.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "game/mode_messages.h"
#include "session/session_records.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class UIResizer;
struct ITEM_INFO;
struct SKILL_COOLDOWN;

namespace shortcut_bar {

constexpr int kColumns = 9, kMaxRows = 4, kSlots = kColumns * kMaxRows;
constexpr int kWidth = 280, kRowHeight = 33, kColumnStep = 29, kIconSize = 24;

// Where a window point lands: the column (-1 for none), the row shown as
// hovered (-1 in the gap below a row) and the row a click addresses (-1
// when the point is off the slots and the current row stays).
struct Hit {
    int column = -1;
    int hoverRow = -1;
    int row = -1;
};
Hit HitSlot(int x, int y, int rows);

// A slot's icon position in the bar.
inline int SlotX(int slot) { return kColumnStep * (slot % kColumns) + 5; }
inline int SlotY(int slot) { return kRowHeight * (slot / kColumns) + 4; }
// The slot whose icon lies at that position; -1 for none.
int SlotAt(int x, int y);

// The row key: a hidden bar is only shown; a shown one gets a row more, and
// past the last row it hides with one row.
struct RowStep {
    int rows;
    bool shown;
};
RowStep RowKey(int rows, bool shown);
// The rows after the grip asks for that height (whole rows of change,
// toward zero; a negative height counts as one row), within 1 .. 4.
int GripRows(int rows, int requestedHeight, int currentHeight);
// The rows a saved height stands for, within 1 .. 4.
int RowsOfHeight(int height);
// Whether an item of that type and equip location may stand in a slot.
bool ItemFitsSlot(int type, int location);

} // namespace shortcut_bar

// What the bar reads of a drag in progress.
struct ShortcutDrag {
    bool skill = false;       // a skill is dragged, not an item
    int32_t sourceKind = 0;   // where the drag started (7 this bar)
    int32_t index = 0;        // the skill id, or the item's inventory index
    int32_t level = 0;        // the level a dragged skill is used at
    int32_t sourceSlot = -1;  // the bar slot a skill came from, -1 none
};

// What the bar asks of the game it runs in.
class IShortcutBarNeighbours {
public:
    virtual ~IShortcutBarNeighbours() = default;
    // A yes/no question; true on yes.
    virtual bool Ask(const std::string& question) = 0;
    // Starts dragging a skill of a slot (kind 7) with its identifier name.
    virtual void StartSkillDrag(int skillId, const std::string& idName, int level, int slot) = 0;
    // Starts dragging an inventory item from a slot (kind 7).
    virtual void StartItemDrag(const ITEM_INFO& item, int count) = 0;
    // The fields of the drag record; false when there is none.
    virtual bool ReadDrag(const DRAG_INFO* drag, ShortcutDrag* out) = 0;
    // The pointer's screen position.
    virtual std::pair<int, int> PointerPos() = 0;
};

class UIShortCutWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kShortcutBarWnd, kDescribeWndId = window_ids::kSkillDescribeWnd, kItemDescribeWndId = window_ids::kItemInfoWnd;
    static constexpr int kMsgCommand = 6, kMsgResize = 14, kMsgRefresh = window_msg::kReread, kMsgLayout = 34,
                         kMsgUseSlot = 41, kMsgDescribeSkill = 61, kMsgDescribeItem = 24;
    static constexpr int kResizeRowKey = 3, kResizeGrip = 7;
    static constexpr int kCmdClose = 164;
    static constexpr int kModeEndDrag = mode_msg::kCancelDrag, kModeEquip = mode_msg::kEquipItem, kModeUnequip = mode_msg::kUnequipItem, kModeUseItem = mode_msg::kUseItem, kModeEquipAmmunition = mode_msg::kEquipItemUnchecked, kModeUseSkill = mode_msg::kChooseSkill;

    UIShortCutWnd();
    ~UIShortCutWnd() override;

    bool WantsInfoRedraw() override { return true; }
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void SaveLayout() override;
    void SetShow(bool show) override;
    void OnCreate(int cx, int cy) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The slot a window point addresses in the current row; -1 for none.
    int SlotUnder(int x, int y);

    SHORTCUTWNDINFO* m_layout = nullptr;
    std::array<SHORTCUT_SLOT, shortcut_bar::kSlots> m_slots = {};
    int m_slotCount = shortcut_bar::kSlots;
    int m_hoverColumn = -1;
    UIResizer* m_resizer = nullptr;
    int m_maxRows = shortcut_bar::kMaxRows;
    int m_rows = 1;
    int m_hoverRow = -1;

private:
    int HitColumn(int x, int y);
    void Refresh();
    void RefreshSkillSlot(int slot, const SHORTCUT_SLOT& stored);
    void UseSlot(int column, int row);
    void UseItem(const ITEM_INFO& item);
    void ResizeToRows();
    void TakeLayout(SHORTCUTWNDINFO* record);
    void DropSkill(int x, int y, const ShortcutDrag& drag);
    void DropItem(int x, int y, const ShortcutDrag& drag);
    void DrawSlots();
    void DrawDelays();
    std::string TooltipOf(int slot) const;
};

// Registers window 36's class with the window manager's registry.
void RegisterShortcutWnd();
void UnregisterShortcutWnd();
