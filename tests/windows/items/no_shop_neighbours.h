#pragma once
// The shop windows' game side when a test only opens and draws them: no
// drag, no amount box, no question answered yes.
#include <string>

#include "windows/items/shops/shop_wnd_neighbours.h"

namespace windows_test {

struct NoShopNeighbours final : IShopWndNeighbours {
    bool ReadDrag(const DRAG_INFO*, ShopDrag*) override { return false; }
    const DRAG_INFO* DragRecord() override { return nullptr; }
    void StartItemDrag(int, const ITEM_INFO&, int32_t) override {}
    void AskAmount(int) override {}
    void ChatLine(const std::string&, uint32_t) override {}
    void OkBox(const std::string&) override {}
    bool ConfirmBox(const std::string&) override { return false; }
    bool WholeStack() override { return false; }
    void SetWholeStack(bool) override {}
    int ServiceType() override { return 0; }
    int AccountKind() override { return 0; }
};

} // namespace windows_test
