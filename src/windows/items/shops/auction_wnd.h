#pragma once
// The auction house (window 120), four tabs along its bottom edge: search
// the lots on sale (five to a page), register an item of the bag with a
// start price, a buy-now price and hours, and follow one's own sales and
// bids. Requests are mode messages; the list answer fills the session's
// page and tells the window with message 60. Bids, buying now and ending an
// auction are confirmed in window 121; a right click on a lot's name opens
// the two-entry picture menu (window 122), whose choice comes back as 48.
#include <cstdint>
#include <optional>
#include <string>

#include "data/items/item_info.h"
#include "session/session_records.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIBitmapButton2;
class UIEditCtrl2;
class UIRadioBtn;
class UITextButton;

namespace auction {

// One lot as the list answer gives it (83 bytes, packed).
struct Lot {
    uint32_t id = 0;
    std::string seller;
    uint16_t itemId = 0;  // 0: no item
    uint32_t itemType = 0;
    int16_t count = 0;
    uint8_t identified = 0, damaged = 0, refine = 0;
    uint16_t cards[4] = {};
    uint32_t price = 0, buyNow = 0;
    std::string bidder;  // empty: none
    uint32_t endTime = 0;
};
// The names are read up to their first zero, at most 24 bytes.
Lot ReadLot(const AUCTION_ENTRY& entry);
ITEM_INFO ItemOf(const Lot& lot);

constexpr int64_t kMostPrice = 999999999;
constexpr int kMostHours = 48, kFeePerHour = 12000;
// The register tab's values brought into range: the start price at most
// 999,999,999; the buy-now price at least the start + 1 and at most
// 999,999,999; the hours 0..48.
int64_t StartPriceInRange(int64_t start);
int64_t BuyNowInRange(int64_t buyNow, int64_t start);
int HoursInRange(int64_t hours);
int64_t Fee(int hours);
// A typed price or count: the amount, 0 for text that is none.
int64_t TypedValue(const std::string& text);
// A search text fitted to the request's 24-byte field with its zero: at
// most 23 bytes, cut at a character boundary.
std::string SearchText(const std::string& typed);
// An auction number typed for a search: 0 for text that is no number or
// past 32 bits.
uint32_t SearchNumber(const std::string& typed);

} // namespace auction

class UIAuctionWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kAuctionWnd;
    static constexpr int kMsgCommand = 6, kMsgDropped = 38, kMsgMenuChoice = 48, kMsgRefresh = window_msg::kRefresh,
                         kMsgLeftClick = 98, kMsgRightClick = 99, kMsgIconRightClick = 101;
    // Message 60 with c = kClearRegisterItem: the server refused the item
    // placed for registration.
    static constexpr intptr_t kClearRegisterItem = 1;
    static constexpr int kCancel = 148, kClose = 164, kRadio = 178, kTabSearch = 274, kTabRegister = 275,
                         kTabSales = 276, kTabBids = 277, kRowName = 278, kPrevPage = 279, kNextPage = 280,
                         kAdd = 281, kFinish = 282, kBuy = 283, kSearch = 284;
    static constexpr int kRows = 5;
    // Mode messages.
    static constexpr int kModeRegisterTab = 200, kModePlace = 201, kModeRegister = 202, kModeCancel = 203,
                         kModeSearch = 205, kModeOwnList = 206, kModeEndDrag = 18;
    static constexpr int kByName = 4, kByNumber = 5;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Parks every control and places those of the tab.
    void LayoutControls();
    // Empties the item placed for registration.
    void ClearRegisterItem();
    // The selected lot, looked up in the session's page by its auction id
    // (a list answer replaces the page under a selection).
    std::optional<auction::Lot> SelectedLot() const;

    UIBitmapButton2* m_rowIcons[kRows] = {};
    UITextButton* m_rowNameButtons[kRows] = {};
    UITextButton* m_rowSellerButtons[kRows] = {};
    UITextButton* m_rowBidderButtons[kRows] = {};
    UIBitmapButton2* m_registerIcon = nullptr;
    UITextButton* m_registerNameButton = nullptr;
    UITextButton* m_sellerNameButton = nullptr;
    UIEditCtrl2* m_startPriceEdit = nullptr;
    UIEditCtrl2* m_buyNowPriceEdit = nullptr;
    UIEditCtrl2* m_hoursEdit = nullptr;
    UIEditCtrl2* m_searchEdit = nullptr;
    UIBitmapButton* m_addButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_finishButton = nullptr;
    UIBitmapButton* m_buyButton = nullptr;
    UIBitmapButton* m_searchButton = nullptr;
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    UIRadioBtn* m_kindRadios[4] = {};
    UIRadioBtn* m_searchByRadios[2] = {};
    int m_tab = 0;
    int m_page = 1;
    int m_pageCount = 0;
    bool m_waiting = false;
    int m_selectedRow = 0;
    uint32_t m_selectedId = 0;  // 0: no selection
    int m_searchKind = 0;
    int m_searchBy = 0;
    ITEM_INFO m_registerItem;

private:
    void SwitchTab(int tab);
    void ClickRadio(UIWindow* sender);
    void Search();
    void Register();
    void Drop();
    void Cancel();
    void TurnPage(int step);
    // Window 121 for the selected lot with that kind and price.
    void OpenConfirmation(int kind, bool buyNowPrice);
    void OpenRowMenu(uint32_t auctionId);
    bool Select(uint32_t auctionId);
    void ClearSelection();
    // Mode message 205 for the last search, at that page.
    void SearchAgain(int page);
    void PlaceRows();
    void PlaceRegisterTab();
    void BringPricesIntoRange();
    void DrawRows();
    void DrawRegisterTab();
};

void RegisterAuctionWnd();
void UnregisterAuctionWnd();
