#pragma once
// PLACEHOLDER for the notice box of the HUD windows (window 20, 280 x 120)
// until they are built: its picture, the OK and Cancel buttons and the
// text of message 0 in a label (the text viewer comes with the HUD). OK
// sends the current mode the mode message it was given (UI message 80;
// 28 until then), Cancel quits (mode message 2).
#include <cstdint>

#include "ui/window/ui_frame_wnd.h"

class UINoticeConfirmWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = 20;
    static constexpr int kMsgSetOkMessage = 80;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_okMessage = 28;
};

// Registers window 20's constructor with the window manager.
void RegisterNoticeConfirmWindow();

