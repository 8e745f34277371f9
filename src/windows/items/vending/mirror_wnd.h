#pragma once
// The mirror windows: the item source of the player-shop set-up windows.
// Kind 0 (window 42) is a copy of the cart the vending set-up (41) takes
// its items from; kind 1 (window 175) lists the inventory items a buying
// store may ask for, the source of the buying-store set-up (174); kind 2
// (window 179) the inventory items another player's buying store wants, at
// its price, the source of the sell list (178). The list
// is the session's mirror list, rebuilt when a mirror opens; items dragged
// back from a set-up list return to it.
#include <cstdint>
#include <vector>

#include "windows/items/vending/cart_wnd.h"

namespace mirror_wnd {

constexpr int kFromVendingSetUp = 10, kFromVendingMirror = 11, kFromBuyingSetUp = 17, kFromBuyingMirror = 18,
              kFromSellList = 19, kFromWantedMirror = 20;
constexpr uint16_t kSnapOpen = 21400, kSnapClose = 21401;

} // namespace mirror_wnd

class UIMerchantMirrorItemWnd final : public UIMerchantGridWnd {
public:
    explicit UIMerchantMirrorItemWnd(int kind);

    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void OnCreate(int cx, int cy) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    int m_mirrorKind = 0;

private:
    int DragKind() const;
    int SetUpWindowId() const;
    void Refill();
    void Accept();
};

// Windows 42, 175 and 179.
void RegisterMirrorWnds();
void UnregisterMirrorWnds();
