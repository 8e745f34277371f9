#pragma once
// The quick slots (window 159): two more shortcut slots beside the
// shortcut bar, shown and hidden with it. They show session slots 36 and
// 37: a skill with the level it is used at, or an item with its count. A
// skill or item dropped on a slot takes it, a double click or the slot's
// hot key uses it, a right click describes it, and a skill waiting out its
// delay is covered by a clock-wipe overlay.
#include <cstdint>
#include <string>

#include "session/session_records.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

struct ITEM_INFO;

// A drag record as the quick slots read it.
struct QuickSlotDrag {
    bool skill = false;
    int sourceKind = 0;
    int id = 0;           // the skill id, or the dragged item's inventory index
    int level = 0;        // a skill's use level
    int sourceSlot = -1;  // the slot it was dragged from, -1 when none
};

// What the window asks of the game it runs in.
class IQuickSlotNeighbours {
public:
    virtual ~IQuickSlotNeighbours() = default;
    virtual bool ReadDrag(const DRAG_INFO* drag, QuickSlotDrag* out) = 0;
    // Starts dragging a skill or an item out of a quick slot (kind 16).
    virtual void StartSkillDrag(int skillId, const std::string& idName, int level, int slot) = 0;
    virtual void StartItemDrag(const ITEM_INFO& item, int count) = 0;
    // A yes/no question; true on yes.
    virtual bool Confirm(const std::string& question) = 0;
};

class UIQuikSlotWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kQuickSlotWnd;
    static constexpr int kSlotCount = 2, kFirstSessionSlot = 36;
    static constexpr int kDragKind = 16, kBarDragKind = 7;
    static constexpr int kMsgRefresh = window_msg::kReread, kMsgLayout = 34, kMsgUseSlot = 41;
    static constexpr int kSlotPitch = 29, kIconSide = 24;

    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void SaveLayout() override;
    void OnCreate(int, int) override {}
    void OnProcess() override { Invalidate(); }
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The slot (0 or 1) under a point of the window, or -1.
    static int HitTest(int x, int y, int width);
    static int IconX(int slot) { return kSlotPitch * slot + 5; }
    static constexpr int kIconY = 5;

    // Copies session slots 36 and 37, keeping what can still be used.
    void Refresh();
    void UseSlot(int slot);
    // The shown slot, an empty record for -1.
    SHORTCUT_SLOT FilledSlot(int slot) const;
    // The tooltip of a slot, empty for an empty one.
    std::string TooltipText(int slot) const;

    int m_hoverSlot = -1;
    QUICKSLOTWNDINFO* m_layout = nullptr;
    SHORTCUT_SLOT m_slots[kSlotCount] = {};

private:
    void TakeLayout(QUICKSLOTWNDINFO* record);
    // The drawn skill icons for the delay overlays; new overlays for the
    // skills whose delay runs, then every overlay of a running delay.
    void DrawDelayOverlays();
};

void RegisterQuickSlotWnd();
void UnregisterQuickSlotWnd();
