#pragma once
// The notice box (window 20, 280 x 120): its picture, OK and Cancel, and a
// text viewer with the text of message 0. OK sends the current mode (login
// or game) the mode message the box was given (UI message 80; 28 until
// then), Cancel quits the program (mode message 2); Enter is OK. Every
// request for window 20 makes a new box.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UITextViewer;

class UINoticeConfirmWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kNoticeConfirmWnd;
    static constexpr int kMsgSetOkMessage = 80;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UITextViewer* m_textViewer = nullptr;  // a child
    int m_okMessage = 28;
};

// Registers window 20's constructor with the window manager.
void RegisterNoticeConfirmWindow();
