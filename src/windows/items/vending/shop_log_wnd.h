#pragma once
// The sales log of the owner's shop: every sale of the vending shop (274)
// or every purchase of the buying store (275) while it was open, one row
// each, in the order they happened: the item with the count, the other
// player's name, the unit price and the time. It is made hidden on the
// first sale, shown where the shop window stood when the shop closes, and
// lives until its close button; nothing of it is saved.
#include <cstdint>
#include <string>
#include <vector>

#include "windows/items/item_base_wnd.h"

namespace shop_log {

constexpr int kMsgCommand = 6, kMsgResize = 14, kMsgAddSale = 23;
constexpr int kCloseButton = 164;
constexpr int kResizeKind = 3;  // the bottom edge only
constexpr int kMinHeight = 120, kMaxHeight = 336;
constexpr size_t kNameCharacters = 25;

// A wanted height fitted to whole rows: 120 + 32 k, at most 312.
int FitHeight(int proposed);
// The text's leading characters, at most `characters` of them, never a
// character cut in two.
std::string CutToCharacters(const std::string& text, size_t characters);
// "MM/DD - hh:mm:ss" of a calendar time (seconds since 1970) in local time.
std::string SaleTimeText(uint32_t time);

} // namespace shop_log

class UIMerchantItemLogWnd final : public UIItemBaseWnd {
public:
    // One row of the log beside its item in the list.
    struct lcData {
        virtual ~lcData() = default;
        std::string otherName;
        std::string itemName;
        uint32_t time = 0;
    };

    explicit UIMerchantItemLogWnd(bool buyingStore);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    std::vector<lcData> m_logList;
    bool m_isBuyingStore = false;
    UIBitmapButton* m_closeButton = nullptr;

private:
    void AddSale(const ITEM_INFO* sale, int32_t otherId, uint32_t time);
    void ResizeTo(intptr_t height);
};

// Windows 274 and 275.
void RegisterShopLogWnds();
void UnregisterShopLogWnds();
