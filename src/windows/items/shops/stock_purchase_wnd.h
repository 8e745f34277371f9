#pragma once
// The stock shop's purchase window (window 272): the pieces taken from the
// stock shop (271) with their total, Buy and Cancel. A piece is taken only
// while the Coin and the weight the character may carry cover it.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "windows/items/shops/purchase_wnd.h"
#include "windows/items/shops/shop_rules.h"

class UIParaItemPurchaseWnd : public UIItemPurchaseWnd {
public:
    static constexpr int kWindowId = window_ids::kPointPurchaseWnd;
    static constexpr int kAmountBuy = 21;

    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

private:
    void Take(int32_t asked);
    void Restore(const uint8_t* data, intptr_t length);
};

// What a drop asks of the stock purchase list, read from the session.
shops::StockDrop ReadStockDrop(const ITEM_INFO& item, int32_t amount, int32_t asked);

void RegisterParaItemPurchaseWnd();
void UnregisterParaItemPurchaseWnd();
