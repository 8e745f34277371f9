#pragma once
// The stock shop's receipt (window 273): what the server sold, with the
// prices paid, the total and an OK button that ends the deal. It opens in
// the middle of the screen, as high as its entries need.
#include <cstdint>

#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "windows/items/item_base_wnd.h"

class UIStaticText;

class UIParaResultWnd : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kPointResultWnd;
    static constexpr int kMsgLayout = 34, kMsgHeight = 36;
    // One sold entry: a = the ITEM_SUMMARY, b = the count.
    static constexpr int kMsgAddResult = 39;
    static constexpr int kOk = 147;
    static constexpr int kResizeMode = 7;

    UIParaResultWnd();

    // Nothing is dropped on the receipt.
    void DragAndDrop(int, int, const DRAG_INFO*) override {}
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int, int) override {}
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    virtual void AddResultItem(const ITEM_SUMMARY& summary, int32_t count);

    UIStaticText* m_titleText = nullptr;
    UIStaticText* m_totalText = nullptr;
    int m_selected = -1;
    int m_footerHeight = 29;
    int m_balanceHeight = 0;

private:
    int ListRows(int height) const { return (height - m_footerHeight - m_balanceHeight - 17) / 32; }
    void ResizeAndCentre(int width, int height);
    void ShowTotal();
};

void RegisterParaResultWnd();
void UnregisterParaResultWnd();
