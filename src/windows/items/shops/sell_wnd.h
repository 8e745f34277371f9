#pragma once
// The NPC sell window (24): what the player has chosen to sell to a
// shop-keeper, with its total, a Sell and a Cancel button. It pairs with the
// shop window in sell mode (22), which lists the goods the NPC takes; items
// move between the two by drag and drop, the session keeps both lists.
// The exchange windows (item_exchange_wnds.h) build on it.
#include <cstdint>
#include <string>
#include <vector>

#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/manager/window_layout.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/shops/shop_wnd_neighbours.h"

class UIStaticText;
struct ITEM_INFO;

namespace shop_wnd {

// Source kinds of a drag.
constexpr int kFromShopList = 3, kFromPurchaseList = 4, kFromSellList = 5;
// UI messages.
constexpr int kMsgCommand = 6, kMsgAmountBoxMode = 13, kMsgResize = 14, kMsgRefill = window_msg::kReread,
              kMsgShowItemInfo = 24, kMsgLayout = 34, kMsgSellMode = 36, kMsgAccept = 38, kMsgRestore = 123;
// Controls.
constexpr int kSellButton = 147, kCancelButton = 148, kWholeStackCheck = 176;
// The resize handle's kind on the sell windows.
constexpr int kSellResizeKind = 3;

// A resize request snapped as every shop window does: the width to 248,
// 280 or 312, the height to 120..312 in steps of 32.
int SnapShopWidth(int proposed);
int SnapShopHeight(int proposed);
// " 1,200 Coin" when both prices agree, else " 1500 -> 1,200 Coin" (the
// list price without separators).
std::string PriceText(int32_t listPrice, int32_t actualPrice);
// "Total : 1,234,567 Coin".
std::string TotalText(int64_t total);
// The sum of count x actual price over the list, in 64 bits.
int64_t SellTotal(const std::vector<ITEM_INFO>& list);
// A sell entry's tool tip: name, count, the each-word and the price (or
// both prices).
std::string SellToolTip(const std::string& name, int32_t count, const char* eachWord, int32_t listPrice,
                        int32_t actualPrice);

// The entries of the session's sell list that carry an inventory index.
std::vector<ITEM_INFO> SellEntries();
// The entries of the session's shop list that carry an inventory index.
std::vector<ITEM_INFO> ShopEntries();

// The screen the windows live on.
int ScreenWidth();
int ScreenHeight();
// Ends the current drag (mode message 18).
void EndDrag();
// The installed neighbours; null in windows made outside the client.
IShopWndNeighbours* Neighbours();
// The dragged entry's press handed on as a drop on the partner window.
void DropOnPartner(int partnerId, int x, int y);
// Shows an entry in the item information window (12) with that flag.
void ShowItemInfo(UIWindow* from, ITEM_INFO item, int flag);
// The skin's colour chip (column, row) as the drawing routines take it.
uint32_t SkinColour(int column, int row);
// Draws an entry's row r of a one-column shop list: the highlight when
// selected, the icon (with its count when asked) and the name.
void DrawEntryRow(UIFrameWnd& window, const ITEM_INFO& item, int r, bool selected, bool withCount);
// The help balloon of an entry at the cell under (x, y).
void ShowEntryBalloon(UIWindow& window, const ITEM_INFO& item, const std::string& text, int x, int y);
bool ReplayPlaying();
// A left press on a one-column shop list: the title bar drags the window,
// the entry under the point becomes `selected`; a press beside an entry
// shows it in the item information window. The entry pressed, or an empty
// record for none and while a replay plays.
ITEM_INFO PressEntry(UIItemBaseWnd& window, int& selected, int x, int y);
// Shows the amount box (window 15) with that mode; without one the drag
// ends.
void AskAmount(int mode);
// The whole-stack flag the shop windows share.
bool WholeStackFlag();
// A layout record given by the window manager, reset to its default when it
// does not fit the screen; null stays null.
template <class Info> Info* ValidLayout(intptr_t record) {
    auto* info = reinterpret_cast<Info*>(record);
    const int sw = ScreenWidth(), sh = ScreenHeight();
    if (info && !info->IsValid(sw, sh)) info->SetDefault(sw, sh);
    return info;
}

} // namespace shop_wnd

class UIItemSellWnd : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kSellWnd;
    // Snapshot tags: the opening and the closing record.
    static constexpr uint16_t kSnapOpen = 20750, kSnapClose = 20751;

    UIItemSellWnd();

    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    int m_selected = -1;
    UIStaticText* m_totalText = nullptr;
    ITEMSELLWNDINFO* m_layoutInfo = nullptr;

protected:
    // What sets the exchange variant apart.
    virtual int PartnerWindowId() const { return window_ids::kShopWnd; }
    virtual int AmountBoxMode() const { return 2; }
    virtual int TitleMsgId() const;
    virtual const char* FirstButtonName() const { return "btn_sell"; }
    virtual bool ShowsPrices() const { return true; }
    // Rebuilds the list from the session (message 23 with its argument).
    virtual void Refill(intptr_t argument);
    // The first button (147) and Cancel (148).
    virtual void OnCommand(int control);
    // A snapshot given back (message 123); nothing is restored from a list
    // that is cut or malformed.
    virtual void Restore(const uint8_t* data, size_t size);

    void PlaceChildren();
    void ResizeTo(intptr_t width, intptr_t height);
    // Accepts the dragged entry from the partner list (message 38).
    void AcceptDrag();
    // The press of OnLBtnDown on an entry: selection and the drag.
    void Press(int x, int y);
};

void RegisterSellWindow();
void UnregisterSellWindow();
