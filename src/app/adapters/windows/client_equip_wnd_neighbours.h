#pragma once
// The equipment window in the client: the drag record and the drags are
// the game mode's.
#include "windows/hud/equip_wnd.h"

class ClientEquipWndNeighbours final : public IEquipWndNeighbours {
public:
    const DRAG_INFO* CurrentDrag() override;
    void StartItemDrag(int sourceKind, const ITEM_INFO& item, int count, int32_t slot) override;
};
