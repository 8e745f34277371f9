#pragma once
// A small framed box with a list and OK and Cancel buttons (window 9);
// either button closes it.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIToolTipWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kToolTipWnd;
    static constexpr int kOk = 147, kCancel = 148;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

// Registers window 9 with the window manager's registry.
void RegisterToolTipWnd();
void UnregisterToolTipWnd();
