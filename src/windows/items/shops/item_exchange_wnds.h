#pragma once
// The item exchange: the hand-in list (160) shows the inventory items the
// NPC's exchange takes, the exchange window (161) the items chosen, with an
// Exchange button that asks before the list is handed in. They work as the
// shop window in sell mode and the sell window do, without prices.
#include <cstdint>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "windows/items/shops/sell_wnd.h"

class UICheckBox;
class UIStaticText;

class UIItemSellWnd2 final : public UIItemSellWnd {
public:
    static constexpr int kWindowId = window_ids::kExchangeSellWnd;
    // Snapshot tags: the opening record, the exchange kind (4 bytes) and
    // the closing record.
    static constexpr uint16_t kSnapOpen = 20800, kSnapClose = 20801, kSnapKind = 20802;

    std::vector<uint8_t> GetSnapshotData() override;

    int m_exchangeKind = 0;  // as the server's exchange list gave it

protected:
    int PartnerWindowId() const override { return window_ids::kExchangeShopWnd; }
    int AmountBoxMode() const override { return 16; }
    int TitleMsgId() const override;
    const char* FirstButtonName() const override { return "btn_exchange"; }
    bool ShowsPrices() const override { return false; }
    void Refill(intptr_t kind) override;
    void OnCommand(int control) override;
    void Restore(const uint8_t* data, size_t size) override;
};

class UIItemShopWnd2 final : public UIItemBaseWnd {
public:
    static constexpr int kWindowId = window_ids::kExchangeShopWnd;
    static constexpr int kFooterHeight = 29;

    UIItemShopWnd2();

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

    UIStaticText* m_titleText = nullptr;
    UICheckBox* m_moveAllCheck = nullptr;
    bool m_isSellMode = false;
    int m_selected = -1;
    ITEMSHOPWNDINFO* m_layoutInfo = nullptr;

private:
    void ResizeTo(intptr_t width, intptr_t height);
    void EnterSellMode();
    void Refill();
    // Takes the dragged entry back from the exchange list (message 38).
    void ReturnDragged();
    void Press(int x, int y);
};

void RegisterExchangeWindows();
void UnregisterExchangeWindows();
