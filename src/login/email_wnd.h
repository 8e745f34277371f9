#pragma once
// The e-mail address box asked before a character is deleted: a masked
// edit field and an OK button, run modally by the window manager. OK (or
// Enter) hands the address to the login mode and answers 147; Esc answers
// the frame's no-button id (436), so the deletion does not go on.
#include <cstdint>

#include "login/login_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl;
class UIWindowMgr;

class UIEmailAddressWnd : public UIFrameWnd {
public:
    static constexpr int kMaxAddressLength = 49;
    static constexpr int kMaskChar = '*';
    static constexpr int kModeMsgAddress = login_msg::kExtraText;
    // The prompt: one text for service type 0, another for the rest.
    static constexpr int kPromptService0 = 1815, kPrompt = 299;

    explicit UIEmailAddressWnd(UIWindowMgr& manager) : m_manager(manager) {}
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // A command (6) stores its button id as the modal answer.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    const char* GetAddress();

    UIEditCtrl* m_edit = nullptr;

private:
    UIWindowMgr& m_manager;
};
