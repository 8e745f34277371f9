#pragma once
// The amount box in the client: the drag record is the game mode's.
#include "windows/items/item_drop_cnt_wnd.h"

class ClientItemDropCntNeighbours final : public IItemDropCntNeighbours {
public:
    bool ReadDrag(item_drop_cnt::AmountDrag* drag) override;
    void SetDragCount(int32_t count) override;
    void ClearReplayInput() override;
};
