#pragma once
// The owner's own open shop: the vending shop (45) with what is left for
// sale and its prices, or the buying store (176) with what it still wants,
// its prices and the Coin limit left. The counts on the icons are what is
// left, so every sale shows as a lower count. Its one button closes the
// shop and shows the sales log where the window stood.
#include <cstdint>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "windows/items/vending/cart_wnd.h"

class UIStaticText;

namespace my_shop {

constexpr int kMsgCommand = 6, kMsgResize = 14, kMsgRefill = window_msg::kReread, kMsgLayout = 34, kMsgTitle = 36,
              kMsgLimit = 119, kMsgRestore = 123;
constexpr int kCloseButton = 164;
constexpr uint16_t kVendingSnapOpen = 21000, kBuyingSnapOpen = 21050, kBuyingSnapLimit = 21052;
constexpr int kVendingTitle = 226, kBuyingTitle = 1734, kLimitText = 1735, kBuyingTip = 1736;

} // namespace my_shop

class UIMerchantItemMyShopWnd final : public UIMerchantGridWnd {
public:
    explicit UIMerchantItemMyShopWnd(bool buyingStore);

    void OnCreate(int cx, int cy) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    int64_t m_limit = 0;
    UIStaticText* m_titleText = nullptr;
    UIStaticText* m_limitText = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    bool m_isBuyingStore = false;

private:
    void Refill();
    void SetTitle();
    void SetLimit(intptr_t limit);
    void PlaceButtons();
    void CloseShop();
    void Restore(intptr_t data, intptr_t size);
};

// Windows 45 and 176.
void RegisterMyShopWnds();
void UnregisterMyShopWnds();
