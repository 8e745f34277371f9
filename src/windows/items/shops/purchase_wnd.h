#pragma once
// The purchase window (window 23): the goods chosen from the shop window
// with their total, Buy and Cancel; in the point shop an edit box for the
// bonus points to spend. Nothing reaches the server before Buy.
#include <cstdint>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/shops/shop_rules.h"

class UIEditCtrl;
class UIStaticText;

class UIItemPurchaseWnd : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kPurchaseWnd;
    static constexpr int kMsgLayout = 34, kMsgMode = 36, kMsgAccept = 38, kMsgRestore = 123;
    static constexpr int kBuy = 147, kCancel = 148, kEnter = 234;
    static constexpr int kResizeMode = 3;
    // The replay snapshot: a begin and an end record, no data.
    static constexpr uint16_t kTagBegin = 20700, kTagEnd = 20701;

    UIItemPurchaseWnd();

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

    shops::Currency Currency() const;

    UIStaticText* m_totalText = nullptr;
    ITEMPURCHASEWNDINFO* m_layoutInfo = nullptr;
    int m_selected = -1;
    int m_isPointShop = 0;
    UIEditCtrl* m_pointEdit = nullptr;

protected:  // for the stock shop's window, which derives from it
    void Refresh();
    void SetPointShop(bool pointShop);
    void ResizeTo(int width, int height);
    void PlaceChildren();
    void TakeLayout(ITEMPURCHASEWNDINFO* record);
    void Accept();
    void Buy();
    void Cancel();
    void ClampPointEdit();
    void Restore(const uint8_t* data, intptr_t length);
};

void RegisterItemPurchaseWnd();
void UnregisterItemPurchaseWnd();
