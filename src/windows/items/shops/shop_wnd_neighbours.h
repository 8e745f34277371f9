#pragma once
// What the NPC shop's windows need of the game mode and the window manager:
// the drag record, the amount box, red chat lines, the message boxes, the
// whole-stack flag every shop window shares, and the service type and
// log-in account kind that pick the point shop's currency. The client
// installs one at start.
#include <cstdint>
#include <string>

#include "data/items/item_info.h"

struct DRAG_INFO;

// An entry as the drag record carries it between the shop's windows.
struct ShopDrag {
    int32_t sourceKind = 0;  // 3 the shop list, 4 the purchase list, 5 the sell list
    ITEM_INFO item;          // rebuilt from the record
    int32_t amount = 0;      // the pieces the drag moves
};

class IShopWndNeighbours {
public:
    virtual ~IShopWndNeighbours() = default;
    // A drag record read as the shop windows see it (null: the game mode's
    // current one); false when nothing is dragged or outside the game mode.
    virtual bool ReadDrag(const DRAG_INFO* record, ShopDrag* drag) = 0;
    bool CurrentDrag(ShopDrag* drag) { return ReadDrag(nullptr, drag); }
    // The record itself, for a drop handed on to another window; null
    // outside the game mode.
    virtual const DRAG_INFO* DragRecord() = 0;
    // Starts dragging an entry of a shop window.
    virtual void StartItemDrag(int sourceKind, const ITEM_INFO& item, int32_t amount) = 0;
    // Shows the amount box (window 15) and sets its mode.
    virtual void AskAmount(int mode) = 0;
    // Shows the chat window and writes the line in that colour (0x00BBGGRR).
    virtual void ChatLine(const std::string& text, uint32_t colour) = 0;
    // The captioned 280 x 120 boxes: one OK; OK and Cancel (true for OK).
    virtual void OkBox(const std::string& text) = 0;
    virtual bool ConfirmBox(const std::string& text) = 0;
    // The whole-stack flag, kept for the run.
    virtual bool WholeStack() = 0;
    virtual void SetWholeStack(bool on) = 0;
    virtual int ServiceType() = 0;
    virtual int AccountKind() = 0;
};
