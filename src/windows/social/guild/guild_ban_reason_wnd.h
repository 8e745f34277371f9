#pragma once
// The reason prompt before expelling a member (window 76): the leave prompt
// with its own caption; the member tab hands it the member to expel.
#include <cstdint>

#include "windows/social/guild/guild_leave_reason_wnd.h"

class UIGuildBanReasonDescWnd final : public UIGuildLeaveReasonDescWnd {
public:
    static constexpr int kWindowId = window_ids::kGuildBanReasonWnd;
    static constexpr int kMsgTarget = 34;
    static constexpr int kModeExpel = 111;

    explicit UIGuildBanReasonDescWnd(UIWindowMgr& manager);

    void OnCreate(int cx, int cy) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Guild id, account id and character id of the member.
    int32_t m_target[3] = {};
};
