#pragma once
// The bank (window 268): the account's balance and the Coin carried, one
// field to deposit and one to withdraw. The window checks the amount and
// sends the request itself; the server's answers update the session, which
// the window reads on every draw. The server opens and closes it.
#include <cstdint>
#include <optional>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl;

namespace bank {

// What a deposit or a withdrawal of the typed text comes to: the request's
// packet id and amount, or the text of the refusal (0 with no packet: an
// empty field does nothing).
struct Check {
    uint16_t packetId = 0;
    uint32_t amount = 0;
    int refusal = 0;
};
Check CheckDeposit(const std::string& typed, int64_t carried);
Check CheckWithdrawal(const std::string& typed, int64_t carried);

} // namespace bank

class UIBankWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kBankWnd;
    static constexpr int kMsgCommand = 6;
    static constexpr int kDeposit = 425, kWithdraw = 426, kOk = 147;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrl* m_depositEdit = nullptr;
    UIEditCtrl* m_withdrawEdit = nullptr;

private:
    void Transfer(bool deposit);
};

void RegisterBankWnd();
void UnregisterBankWnd();
