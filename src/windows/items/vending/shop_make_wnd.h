#pragma once
// The set-up of a player's own shop before it opens: a vending shop
// (window 41: items from the cart, each with its asking price) or a buying
// store (window 174: items wanted, each with the price offered and the
// pieces wanted, and the most Coin the store will spend). The items live in
// the session's set-up list; the window keeps a copy for drawing, checks
// the prices, counts and title on OK and asks the game mode to open the
// shop (mode messages 82 and 268). It sends no packet itself.
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIScrollBar;
struct LayoutRect;

namespace shop_make {

constexpr int kVendingRows = 13, kBuyingRows = 5;
constexpr int kOkButton = 147, kCancelButton = 148, kConfirmCheck = 176;
constexpr int kMsgCommand = 6, kMsgScrollRows = 7, kMsgPageUp = 9, kMsgPageDown = 10, kMsgRefill = window_msg::kReread,
              kMsgLayout = 34, kMsgAccept = 38, kMsgPrintBuyList = 96, kMsgRestore = 123;
constexpr int kFromVendingSetUp = 10, kFromVendingMirror = 11, kFromBuyingSetUp = 17, kFromBuyingMirror = 18;
constexpr int32_t kMaxPieces = 30000;
constexpr int64_t kPriceCap = 1000000000, kBuyingPriceCap = 99990000, kMaxHeld = 9999;
constexpr uint16_t kSnapVending = 21300, kSnapBuying = 21350;
constexpr int kMaxTitle = 36;

// The large-price question: text 2473 with the name, then the price in the
// two units the texts 2474 (the large) and 2476 (the small, also the
// threshold) hold, then text 2478. Empty when the price is below the small
// unit, or when either unit text holds no positive number.
std::string LargePriceQuestion(int64_t price, const std::string& name);

} // namespace shop_make

class UIMerchantShopMakeWnd final : public UIFrameWnd {
public:
    explicit UIMerchantShopMakeWnd(int buyingStore);

    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    // The entry under the point's icon, or an empty record.
    ITEM_INFO GetItemAtPoint(int x, int y);
    // Confirms the price of the row being edited before another row takes
    // the focus; false (and that price reset) when it is refused.
    bool SelectPriceRow(int row);
    // The buying store's summary in the chat, once the store opened.
    void PrintBuyList();
    int WindowId() const { return m_isBuyingStore ? window_ids::kBuyingMakeWnd : window_ids::kVendingMakeWnd; }

    UIEditCtrl* m_titleEdit = nullptr;
    int m_selectedRow = -1;
    UICheckBox* m_priceCheck = nullptr;
    UIEditCtrl* m_priceEdit[shop_make::kVendingRows] = {};
    int m_numItemCountEdit = 0;
    UIEditCtrl* m_countEdit[shop_make::kBuyingRows] = {};
    UIEditCtrl* m_limitEdit = nullptr;
    int m_isBuyingStore = 0;
    UIScrollBar* m_scrollBar = nullptr;
    int m_startRow = 0;
    int m_cols = 1;
    int m_minRows = 4;
    int m_canScroll = 0;
    std::list<ITEM_INFO> m_itemList;
    LayoutRect* m_layoutRecord = nullptr;
    int m_baseHeight = 0;
    int m_visibleRows = 4;
    int m_shownRows = 4;
    UIBitmapButton* m_buttons[2] = {};
    std::string m_postedTitle;  // the title last handed to the game mode

private:
    void RecalcLayout();
    void UpdateScrollBar();
    int ScrollTo(int row);
    void Refill(intptr_t removedRow);
    void Accept();
    void Ok();
    void Cancel();
    void Restore(const uint8_t* data, size_t size);
    // The typed number of an edit; nothing (and text 602 shown) when it is
    // not a number.
    std::optional<int64_t> Typed(UIEditCtrl* edit);
    void Focus(UIEditCtrl* edit);
    void ResetPrice(int row);
    void PrintSaleList();
};

// The program-wide confirm-prices flag the vending set-up's box shows.
bool ShopMakeConfirmPrices();
void SetShopMakeConfirmPrices(bool on);

// Windows 41 and 174.
void RegisterShopMakeWnds();
void UnregisterShopMakeWnds();
