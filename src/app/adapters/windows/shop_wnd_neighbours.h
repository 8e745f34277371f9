#pragma once
// The NPC shop windows in the client: the drag record and the drags are the
// game mode's.
#include "windows/items/shops/sell_wnd.h"

class ClientShopWndNeighbours final : public IShopWndNeighbours {
public:
    const DRAG_INFO* CurrentDrag() override;
    bool ReadDrag(const DRAG_INFO* drag, ShopDrag* out) override;
    void StartItemDrag(int sourceKind, const ITEM_INFO& item, int count) override;
};
