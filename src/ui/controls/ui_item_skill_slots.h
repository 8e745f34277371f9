#pragma once
// Slots a window can hold: one item dragged in from an item window, or one
// learned skill dragged in from a skill window. A double click empties a
// slot, a right click opens the description of what it holds, and hovering
// tells what it holds. Slots never message their parent.
#include <cstdint>
#include <string>

#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"

class UIBasicItemCtrl : public UIWindow {
public:
    static constexpr int kWidth = 36, kHeight = 32;
    static constexpr int kAnyType = -1, kAnyLocation = -1;
    static constexpr int kTypeGroupA = 20, kTypeGroupB = 21, kTypeGroupC = 22;
    static constexpr int kItemDescriptionWndId = window_ids::kItemInfoWnd, kMsgShowItem = 24;
    static constexpr int kHeldItemMsg = 183;  // "<name>: <count>"

    using UIWindow::Create;
    // Sizes the slot and stores the drag source kind it takes drops from.
    void Create(int acceptedSource);
    // The player's inventory item with that index (empty when none).
    void SetItemByIndex(int inventoryIndex, bool identified);
    // The player's first item with that id; one the player holds none of
    // is shown as not held.
    void SetItemById(int itemId, bool identified);

    // An item of the accepted kind from the accepted source is taken;
    // anything else leaves the slot as it was. The drag ends either way.
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;

    bool HasItem() const;
    // Held: the slot's item is still in the player's inventory.
    bool IsHeld() const;
    bool Accepts(const ITEM_INFO& item) const;
    // The item's picture and count at (x, y).
    void DrawItem(int x, int y);

    int m_acceptedType = kAnyType;
    int m_acceptedLocation = kAnyLocation;
    uint8_t m_acceptedSource = 0;
    std::string m_tooltip;  // shown while empty
    ITEM_INFO m_item;
};

class UIBasicSkillCtrl : public UIWindow {
public:
    static constexpr int kSize = 24;
    static constexpr int kEmpty = -1;
    static constexpr int kSkillDescriptionWndId = window_ids::kSkillDescribeWnd, kMsgShowSkill = 61;

    using UIWindow::Create;
    void Create();

    // A learned skill with an SP cost is taken; the drag ends either way.
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;

    int m_skillId = kEmpty;
    int m_useLevel = 0;  // 0: the skill's own level
};

// Redraws the slot's top-level window (the slot itself without one).
void RedrawSlotWindow(UIWindow& slot);
