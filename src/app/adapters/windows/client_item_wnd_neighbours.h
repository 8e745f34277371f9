#pragma once
// The inventory in the client: its drags, stack moves and requests are the
// game mode's, Alt is the platform's modifier state, its questions are the
// window manager's yes/no boxes.
#include "windows/items/item_wnd.h"

class ClientItemWndNeighbours final : public IItemWndNeighbours {
public:
    bool ReadDrag(const DRAG_INFO* drag, InventoryDrag* fields) override;
    void StartItemDrag(const ITEM_INFO& item, int count) override;
    bool RefuseDrag() override;
    bool TakeItemMoveReady() override;
    bool IsAltHeld() override;
    int Ask(const char* text) override;
    void SendPacket(const uint8_t* bytes, int length) override;
};
