#pragma once
// The equipment window: ten equipment slots around the character's figure,
// on an equipment and a costume tab, with the ammunition in the middle.
// Window 10 is the player's own equipment: items are taken off with a
// double click, put on by dropping them from the inventory, and a cart,
// mount or companion state is released with its button. Window 139 shows
// the equipment of another character the server sent, read-only. The
// equipment and the look are read from the session at every draw.
#include <cstdint>
#include <string>

#include "shell/neighbour_slot.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UITabControl;
struct EQUIPWNDINFO;
struct ITEM_INFO;

namespace equip_wnd {

constexpr int kWidth = 280, kHeight = 167, kTitleHeight = 17;
constexpr int kNoSlot = -1, kAmmoSlot = 15;

// The slot under a window point of a window `width` wide whose slot grid
// sits `top` pixels below the tabs; kNoSlot outside every cell.
int SlotAt(int x, int y, int width, int top);

// Where a slot's icon and name are drawn; false for a slot the window has
// no cell for.
struct SlotPlace {
    int iconX, iconY, nameX, nameY;
};
bool PlaceOfSlot(int slot, int width, int top, SlotPlace* place);

// What the release button offers: its tooltip's message id (0: none) and
// the mode message it sends (0: none).
struct ReleaseRule {
    int tooltipMsg = 0;
    int modeMsg = 0;
};
ReleaseRule ReleaseFor(int cartType, uint32_t effectState, int displayJob);

// What a drop from the inventory asks: the mode message 19 (put on), 87
// (put on as ammunition) or 0 (only the drag ends).
int DropRequestFor(const ITEM_INFO& item);

// The help balloon's window y for a point at window y `y`.
int BalloonY(int y, int top);

} // namespace equip_wnd

// What the window asks of the current game mode.
class IEquipWndNeighbours {
public:
    virtual ~IEquipWndNeighbours() = default;
    // The game mode's drag record; null outside the game mode.
    virtual const DRAG_INFO* CurrentDrag() = 0;
    // Starts dragging a worn item: source kind, item, count and its slot.
    virtual void StartItemDrag(int sourceKind, const ITEM_INFO& item, int count, int32_t slot) = 0;
};

class UIEquipWnd final : public UIFrameWnd {
public:
    static constexpr int kOwnWindowId = window_ids::kEquipWnd, kViewedWindowId = window_ids::kViewedEquipWnd;
    static constexpr int kCmdClose = 164, kCmdMinimize = 165, kCmdOpenCheck = 176, kCmdRelease = 211,
                         kCmdCart = 212;
    static constexpr int kMsgTab = 22, kMsgLayout = 34, kMsgRefresh = window_msg::kRefresh;

    explicit UIEquipWnd(bool viewed);

    bool WantsInfoRedraw() override { return true; }
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The item of a slot on the current tab (an empty record for none).
    ITEM_INFO SlotItem(int slot) const;
    // The release and cart buttons in sight or out of it, by the session.
    void PlaceButtons();
    bool IsMinimized() const { return m_h == equip_wnd::kTitleHeight; }

    bool m_isViewed = false;
    int m_hoverSlots[3] = {-1, -1, -1};
    int m_orgHeight = equip_wnd::kHeight;
    EQUIPWNDINFO* m_layoutInfo = nullptr;
    UIBitmapButton* m_releaseButton = nullptr;
    UIBitmapButton* m_cartButton = nullptr;
    uint32_t m_creationTime = 0;
    int m_extraHeight = 0;
    UICheckBox* m_openEquipCheck = nullptr;
    UITabControl* m_tabCtrl = nullptr;
    int m_curTab = 0;
    int m_topOffset = 20;
    int m_lookJob = 0, m_lookSex = 0, m_lookHead = 0;
    int m_lookAccessory[3] = {};
    int m_lookBodyPalette = 0, m_lookHairPalette = 0;
    int m_lookRobe = 0;

private:
    void OnCommand(int id);
    void ToggleMinimize();
    void Release();
    void OpenCart();
    void TakeLayout(EQUIPWNDINFO* record);
    void RefreshLook();
    void DrawSlots();
    void DrawFigure();
    void DrawAmmunition();
    // The worn location's first slot, the one a take-off and a drag name.
    static int FirstSlotOf(const ITEM_INFO& item);
};

// Registers windows 10 and 139 with the window manager's registry.
void RegisterEquipWindows();
void UnregisterEquipWindows();
