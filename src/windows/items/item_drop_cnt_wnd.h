#pragma once
// The amount box (window 15): when a stack is moved somewhere, the window
// or the game mode that takes it shows this box with a mode saying who
// asked. It shows the dragged item's name and an edit field holding the
// dragged count, selected so that typing replaces it. OK holds the typed
// amount to what the source still holds, writes it into the drag record
// and tells the asking window to finish the move (message 38), or, for a
// drop on the world, asks the game mode to drop that many. Then the drag
// ends and the box hides. The box keeps no amount of its own: the drag
// record's count is the amount.
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class PendingRoutes;
class UIEditCtrl;
class UIStaticText;

namespace item_drop_cnt {

constexpr int kWindowId = window_ids::kItemCountWnd;
constexpr int kWidth = 182, kHeight = 46;
constexpr int kOk = 147;
constexpr int kMsgMode = 13, kMsgName = 29, kMsgMove = 38;
constexpr int kMaxChars = 6;
// The most a purchase takes at once, and the cash shop's own bound.
constexpr int kMostAtOnce = 30000, kCashShopBound = 100;
// The text telling the player an amount was held to a bound ("%d").
constexpr int kBoundText = 1704;
// A replayed click of OK carries this in b, the value in c and the mode in d.
constexpr intptr_t kReplayedClick = 100;

// The fields of the drag record the box reads.
struct AmountDrag {
    int32_t sourceKind = 0;
    int32_t itemIndex = 0;
    int32_t count = 0;
    std::string itemIdText;
    bool identified = false;
};

// What OK comes to, before anything is sent.
struct Confirm {
    bool move = false;        // the receiver is told (or, mode 0, the drop asked)
    int32_t count = 0;        // the drag record's new count when moving
    int receiver = 0;         // the window told with message 38 (0: none)
    intptr_t receiverArg = 0; // message 38's a
    bool drop = false;        // mode 0: the game mode drops `count` (mode message 21)
    int boundShown = 0;       // the bound text 1704 is shown with this (0: not shown)
};

// The decision of OK for a mode and a typed value, reading what the source
// holds from the session. `setUpShopOpen` is true while the player-shop
// set-up window exists.
Confirm Decide(int mode, int32_t value, const AmountDrag& drag, bool setUpShopOpen);

// The windows that take a move and are not built yet: the move ends with no
// message 38 and the first reach of each is logged.
PendingRoutes& PendingReceivers();

} // namespace item_drop_cnt

// What the box asks of the game mode.
class IItemDropCntNeighbours {
public:
    virtual ~IItemDropCntNeighbours() = default;
    // The drag record's fields; false outside the game mode.
    virtual bool ReadDrag(item_drop_cnt::AmountDrag* drag) = 0;
    // Writes the chosen amount into the drag record.
    virtual void SetDragCount(int32_t count) = 0;
    // A replayed click has been taken: the game mode's mark for it clears.
    virtual void ClearReplayInput() = 0;
};

class UIItemDropCntWnd : public UIFrameWnd {
public:
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void SetShow(bool show) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The mode (0..22) is kept in m_state.
    int Mode() const { return m_state; }

    UIEditCtrl* m_amountEdit = nullptr;
    UIStaticText* m_itemNameText = nullptr;

private:
    void OnOk(intptr_t b, intptr_t c, intptr_t d);
};

// Registers window 15 with the window manager, and takes it off again.
void RegisterItemDropCntWnd();
void UnregisterItemDropCntWnd();
