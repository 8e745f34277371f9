#pragma once
// The crafting result window (window 81): the target's name with a success
// or a failure line, and OK. The craft result itself comes as a chat line;
// this window shows only when it is opened by its id.
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIMakeTargetResultWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMakeTargetResultWnd;
    static constexpr int kOk = 147;
    static constexpr int kMsgSetTarget = 40;

    UIMakeTargetResultWnd();
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_targetItemId = 0;
    uint8_t m_isSuccess = 0;
};
