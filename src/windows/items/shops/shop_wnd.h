#pragma once
// The NPC shop window (window 22): the shop list in one column of 32-pixel
// rows, each with its icon, name and price. In buy mode the NPC's goods
// are dragged from it onto the purchase window (23); in sell mode it holds
// the player's goods the NPC takes, dragged onto the sell window (24). The
// point shop shows prices in points and two balance lines under the list.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/shops/shop_rules.h"

class UICheckBox;
class UIStaticText;

class UIItemShopWnd : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kShopWnd;
    static constexpr int kMsgLayout = 34, kMsgMode = 36, kMsgAccept = 38;
    static constexpr int kWholeStackCheck = 176;
    static constexpr int kResizeMode = 7;

    UIItemShopWnd();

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

    // The currency of the rows and tool tips.
    shops::Currency Currency() const;

    UIStaticText* m_titleText = nullptr;
    UICheckBox* m_moveAllCheck = nullptr;
    bool m_isSellMode = false;
    int m_selected = -1;
    ITEMSHOPWNDINFO* m_layoutInfo = nullptr;
    int m_footerHeight = 29;
    int m_balanceHeight = 0;
    int m_isPointShop = 0;

protected:  // for the stock shop's window, which derives from it
    void Refresh();
    void SetMode(bool sell, bool pointShop);
    void ResizeTo(int width, int height);
    void TakeLayout(ITEMSHOPWNDINFO* record);
    void Accept(bool fromSellList);
    int ListRows(int height) const;
};

void RegisterItemShopWnd();
void UnregisterItemShopWnd();
