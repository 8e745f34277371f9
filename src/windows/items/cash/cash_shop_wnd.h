#pragma once
// The cash shop (window 184): ten categories of items bought with the
// account's cash and free points, eight to a page in a two-column grid, a
// shopping list of up to eight entries beside it (the session's purchase
// list, shared with the NPC shop) and one Buy for the whole list. It sends
// its own packets: the purchase, the closed notice and the special offers'
// stock requests.
#include <cstdint>
#include <vector>

#include "shell/neighbour_slot.h"
#include "ui/manager/window_id.h"
#include "windows/items/cash/cash_shop_neighbours.h"
#include "windows/items/item_base_wnd.h"

class UIBitmapButton;
class UIEditCtrl2;
class UIScrollBar;
class UIStaticText;
struct LayoutRect;

class UInCashWnd : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kCashShopWnd;
    static constexpr int kMsgCommand = 6, kMsgWheelDelta = 7, kMsgCartUp = 9, kMsgCartDown = 10, kMsgLayout = 34,
                         kMsgDropped = 38, kMsgReload = 60, kMsgOpened = 120, kMsgCategoryFilled = 121,
                         kMsgBalances = 122;
    static constexpr int kClose = 164, kBuy = 187, kPrevPage = 279, kNextPage = 280, kFind = 328, kClear = 349,
                         kFirstPage = 350, kLastPage = 351, kFirstCategory = 352, kRefresh = 378;
    static constexpr int kFromCart = 4, kFromGrid = 6;

    bool WantsInfoRedraw() override { return true; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The item under a window point: a grid slot of the page or a row of
    // the shopping list; an empty record elsewhere.
    ITEM_INFO ItemAt(int x, int y);
    // The screen corner of grid slot k (0..7).
    static void SlotCorner(int k, int* x, int* y);

    UIEditCtrl2* m_pointsEdit = nullptr;
    UIEditCtrl2* m_searchEdit = nullptr;
    std::vector<ITEM_INFO> m_cartList;
    LayoutRect* m_layout = nullptr;
    UIBitmapButton* m_categoryButtons[10] = {};
    UIBitmapButton* m_refreshButton = nullptr;
    UIScrollBar* m_cartScrollBar = nullptr;
    int m_cartTop = 0;
    int m_hitIndex = 0;
    int m_pageCount = 1, m_page = 1;
    int m_category = 0;
    int m_cashPoints = 0, m_freePoints = 0;
    int64_t m_cartTotal = 0;
    int m_pickedTab = 0;

private:
    void ChooseCategory(int category);
    void PlaceRefreshButton();
    void Search();
    void ClearCart();
    void Buy();
    void Dropped();
    void RebuildCart();
    void SetCartTop(int top);
    void TakeLayout(LayoutRect* record);
    void Reload();
};

void RegisterCashShopWnd();
void UnregisterCashShopWnd();
