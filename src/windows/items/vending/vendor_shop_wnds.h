#pragma once
// Visiting another player's vending shop: the shop window (43) lists what
// the shop sells at which price; the purchase window (44) gathers what the
// player picks, with the total; its Buy opens the confirmation box (230),
// whose Buy sends the purchase. Nothing reaches the server before that.
// Visiting a buying store, the same two windows list what the store wants
// with its Coin limit (177) and what the player sells it (178), taken from
// the mirror of the wanted inventory items (179); Sell sends the sale.
// Prices, totals and the money held are worked in 64 bits.
#include <cstdint>
#include <string>
#include <vector>

#include "windows/items/item_base_wnd.h"

class UIStaticText;
struct LayoutRect;

namespace vendor_shop {

constexpr int kFromShopList = 12, kFromPurchaseList = 13, kFromSellList = 19, kFromWantedMirror = 20;
constexpr int kMsgOwner = 28, kMsgLayout = 34, kMsgAccept = 38, kMsgLimit = 119, kMsgRestore = 123;
constexpr int kBuy = 147, kCancel = 148;
constexpr uint16_t kShopSnapOpen = 21200, kPurchaseSnapOpen = 21150;
constexpr int32_t kMostOfOneItem = 30000;

// An entry dropped on the purchase list and what the lists hold already.
struct Drop {
    int32_t already = 0;   // pieces of that entry in the purchase list
    int32_t stock = 0;     // pieces the shop offers of it
    int32_t wanted = 0;    // pieces dragged
    int64_t unitPrice = 0;
    int64_t totalSoFar = 0;  // the purchase list's total
    int64_t money = 0;       // what the player holds
    bool selling = false;    // to a buying store: the money grows
};
// The pieces to add (0: none) and the red lines to write, in order.
struct DropResult {
    int32_t added = 0;
    std::vector<std::string> lines;
};
DropResult AcceptDrop(const Drop& drop);

// The purchase list's total over its entries, in 64 bits.
int64_t PurchaseTotal();

} // namespace vendor_shop

class UIMerchantItemShopWnd final : public UIItemBaseWnd {
public:
    explicit UIMerchantItemShopWnd(bool buyingStore = false);
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    int m_selected = -1;
    int m_ownerId = 0;
    UIStaticText* m_limitText = nullptr;
    int64_t m_limit = 0;
    bool m_isBuyingStore = false;

private:
    void ResizeTo(int width, int height);
    void Refill();
    void TakeBack();
    LayoutRect* m_layoutRecord = nullptr;
};

class UIMerchantItemPurchaseWnd final : public UIItemBaseWnd {
public:
    explicit UIMerchantItemPurchaseWnd(bool buyingStore = false);
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    UIStaticText* m_totalText = nullptr;
    int m_ownerId = 0;
    int m_storeId = 0;
    int m_selected = -1;
    bool m_isBuyingStore = false;

private:
    void ResizeTo(int width, int height);
    void Refill();
    void Accept();
    void Sell();
    void CloseAll();
    void Buy();
    void Cancel();
    LayoutRect* m_layoutRecord = nullptr;
};

class UIMerchantItemPurchaseMSGWnd final : public UIFrameWnd {
public:
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // The shop to buy from; the total is read from the purchase list.
    void SetPurchase(int ownerId, int storeId);

    UIStaticText* m_totalText = nullptr;
    int m_ownerId = 0;
    int m_storeId = 0;
};

// Windows 43, 44 and 230, and 177 and 178.
void RegisterVendorShopWnds();
void UnregisterVendorShopWnds();
