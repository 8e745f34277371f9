#pragma once
// The inventory (window 8): the items the character carries in a grid of
// four tabs. It copies the session's inventory through the tab filter on
// every refresh (message 23) and keeps nothing of its own between them.
// A click drags an item, a double click uses or wears it, a right click
// describes it (with Alt: moves the stack into the open storage, trade or
// cart), and an item dropped on the tabs moves into or out of the fourth.
#include <cstdint>
#include <string>

#include "shell/neighbour_slot.h"
#include "ui/manager/window_id.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/item_wnd_rules.h"

class UICheckBox;
class UITabControl;
struct ITEMWNDINFO;

// The fields of the current drag the inventory reads.
struct InventoryDrag {
    int32_t sourceKind = 0;
    int32_t index = 0;   // the item's index where the drag started
    int32_t count = 0;   // the dragged amount (the amount box writes it)
    int32_t value = -1;  // the starter's own value (a worn item's slot)
    std::string itemIdText;
};

// What the inventory asks of the game mode and the platform.
class IItemWndNeighbours {
public:
    virtual ~IItemWndNeighbours() = default;
    // The fields of that drag record (null: the game mode's current one);
    // false when there is none.
    virtual bool ReadDrag(const DRAG_INFO* drag, InventoryDrag* fields) = 0;
    // Starts an inventory drag of `count` of the item.
    virtual void StartItemDrag(const ITEM_INFO& item, int count) = 0;
    // True when the drag may not leave the inventory (the equipped
    // ammunition): the game mode has ended it and told the user.
    virtual bool RefuseDrag() = 0;
    // Takes the game mode's item-move-ready flag: true when it was set (it
    // is then cleared).
    virtual bool TakeItemMoveReady() = 0;
    virtual bool IsAltHeld() = 0;
    // A yes/no question box ("메시지", 280 x 120); answers the button.
    virtual int Ask(const char* text) = 0;
    virtual void SendPacket(const uint8_t* bytes, int length) = 0;
};

class UIItemWnd final : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kInventoryWnd;
    static constexpr int kDefaultWidth = 280, kDefaultHeight = 120;
    static constexpr int kCmdClose = 164, kCmdMinimize = 165, kCmdLockDrop = 176, kCmdCompare = 419;
    static constexpr int kMsgTab = 22, kMsgLayout = 34, kMsgFinishDrop = 38;

    UIItemWnd();

    bool WantsInfoRedraw() override { return true; }
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDestroy() override {}
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // A drop the tab strip passes on, in the strip's coordinates.
    void DropOnTabs(int x, int y, const DRAG_INFO* drag);
    // The item under a window point: the base's look-up without its
    // last-column test (the grid's right bound keeps the column inside).
    ITEM_INFO ItemAt(int x, int y);
    bool IsMinimized() const { return m_h == item_grid::kTitleHeight; }
    // The height of the tab strip: the window is never lower than it plus
    // the title and button bars.
    int TabHeight() const;
    // Clears the new-item marks of the session's inventory and of the list.
    void ClearNewMarks();

    ITEMWNDINFO* m_layout = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_minimizeButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int m_curRadio1 = 0, m_curRadio2 = 0, m_curRadio3 = 0;
    int m_curTab = 0;
    int m_orgHeight = kDefaultHeight;
    UICheckBox* m_lockDropCheck = nullptr;
    UITabControl* m_tabCtrl = nullptr;
    UICheckBox* m_compareCheck = nullptr;

private:
    void OnCommand(int id);
    void Rebuild();
    void TakeLayout(ITEMWNDINFO* record);
    void ResizeToWholeCells(int width, int height);
    void ToggleMinimize();
    void DoubleClickItem(const ITEM_INFO& item);
    void MoveStack(ITEM_INFO item);
    intptr_t FinishDrop();
};

// Registers window 8 with the window manager's registry; closing it
// clears the new-item marks.
void RegisterItemWnd();
void UnregisterItemWnd();
// What closing window 8 does to the new-item marks: cleared in the session
// and in the window's list.
void ClearItemWndNewMarks(UIWindow* itemWindow);
