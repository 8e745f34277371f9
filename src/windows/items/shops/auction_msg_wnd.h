#pragma once
// The auction house's confirmation box (window 121): bid on an auction,
// buy it at its buy-now price, end one's own auction, or raise one's bid.
// The auction window opens it, sets the kind (message 13) and then the
// auction, the item's name and the price (message 34); OK posts the request
// to the game mode.
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl2;

class UIAuctionMsgWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kAuctionMsgWnd;
    static constexpr int kMsgCommand = 6, kMsgKind = 13, kMsgAuction = 34;
    static constexpr int kOk = 147, kCancel = 148, kClose = 164;
    static constexpr int kBid = 0, kBuyNow = 1, kEndAuction = 2, kRaiseBid = 3;
    // The mode messages: bid an amount, end one's own auction.
    static constexpr int kModeBid = 204, kModeEnd = 207;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIEditCtrl2* m_amountEdit = nullptr;
    int m_kind = kBid;
    int m_price = 0;
    uint32_t m_auctionId = 0;
    // The display name, whole: no packet carries it from here.
    std::string m_itemName;

private:
    // Posts the request of the kind; false when the typed amount is refused.
    bool Confirm();
};

void RegisterAuctionMsgWnd();
void UnregisterAuctionMsgWnd();
