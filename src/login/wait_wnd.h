#pragma once
// The wait window (id 6): a message box with a text and only a Cancel
// button, shown while the login mode waits for a server. Cancel asks the
// login mode to give up waiting; Enter and Esc do nothing.
#include <cstdint>

#include "login/login_messages.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UITextViewer;

class UIWaitWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kWaitWnd;
    static constexpr int kMsgAddText = 29, kTextColour = 38;
    // From the login mode when the account server is slow to answer: the
    // Cancel button moves to the bottom middle.
    static constexpr int kMsgCentreCancel = 88;
    static constexpr int kModeMsgGiveUp = login_msg::kTimeout;
    static constexpr int kFirstText = 121;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // Replaces the text.
    void SetMessage(const char* text);

    UITextViewer* m_textViewer = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
};
