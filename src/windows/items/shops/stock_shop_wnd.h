#pragma once
// The stock shop window (window 271): the NPC's goods with what is left of
// each, always in buy mode. Pieces dragged onto the stock purchase window
// (272) leave the stock; dragged back they return to it.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "windows/items/shops/shop_wnd.h"

class UIParaItemShopWnd : public UIItemShopWnd {
public:
    static constexpr int kWindowId = window_ids::kPointShopWnd;
    static constexpr int kAmountReturn = 22;

    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

private:
    void TakeBack();
};

void RegisterParaItemShopWnd();
void UnregisterParaItemShopWnd();
