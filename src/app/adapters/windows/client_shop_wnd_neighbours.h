#pragma once
// The NPC shop's windows in the client: the drag record and the chat lines
// are the game mode's, the amount box and the message boxes the window
// manager's; the whole-stack flag is the window manager's.
#include "windows/items/shops/shop_wnd_neighbours.h"

class ClientShopWndNeighbours final : public IShopWndNeighbours {
public:
    bool ReadDrag(const DRAG_INFO* record, ShopDrag* drag) override;
    const DRAG_INFO* DragRecord() override;
    void StartItemDrag(int sourceKind, const ITEM_INFO& item, int32_t amount) override;
    void AskAmount(int mode) override;
    void ChatLine(const std::string& text, uint32_t colour) override;
    void OkBox(const std::string& text) override;
    bool ConfirmBox(const std::string& text) override;
    bool WholeStack() override;
    void SetWholeStack(bool on) override;
    int ServiceType() override;
    int AccountKind() override;
};
