#pragma once
// The cart (window 40): the items in the player's cart as a grid, with the
// cart's fill and weight below. Items come in by drops from the inventory
// or the storage and leave by drags (kind 9) or Alt + right-click into the
// storage or the inventory; every move is a request through the game mode,
// the list itself is the session's and the packets refresh it.
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "windows/items/item_base_wnd.h"

class UIStaticText;
struct LayoutRect;

namespace cart_wnd {

constexpr int kMsgCommand = 6, kMsgResize = 14, kMsgRefill = window_msg::kReread, kMsgLayout = 34, kMsgAccept = 38,
              kMsgCounts = 55, kMsgRestore = 123;
constexpr int kCloseButton = 164;
constexpr int kResizeKind = 7;
constexpr int kFromInventory = 1, kFromStorage = 6, kFromCart = 9;
constexpr int kBaseWidth = 280, kBaseHeight = 120, kMaxWidth = 320, kMaxHeight = 240;

// A resize request fitted as the cart and the mirrors do: widths 248, 280
// or 312, heights 120, 152, 184 or 216.
int FitWidth(int proposed);
int FitHeight(int proposed);
// "Num: 3/100 Weight: 120/8000".
std::string StatusText(int count, int maxCount, int weight, int maxWeight);

} // namespace cart_wnd

// The grid windows of the player's shop share the resize and the layout
// record's handling.
class UIMerchantGridWnd : public UIItemBaseWnd {
public:
    void SaveLayout() override;

protected:
    // Fits and applies a resize request; true when the size changed.
    bool ResizeTo(intptr_t width, intptr_t height);
    // Takes a record, reset to (x, y, 280, 120) when it does not fit the
    // screen or is smaller than the window's least size, then resizes and
    // moves to it.
    void TakeLayout(LayoutRect* record, int x, int y);

    LayoutRect* m_layoutRecord = nullptr;
};

class UIMerchantItemWnd final : public UIMerchantGridWnd {
public:
    static constexpr int kWindowId = window_ids::kCartWnd;

    UIMerchantItemWnd();

    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void OnCreate(int cx, int cy) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIBitmapButton* m_closeButton = nullptr;
    UIStaticText* m_statusText = nullptr;

private:
    void Refill();
    void PlaceStatus();
    void Accept();
};

void RegisterCartWnd();
void UnregisterCartWnd();
