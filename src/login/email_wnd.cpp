/*
 * Builds a masked input field with an OK button and turns button commands into the modal answer.
 * OnCreate makes the controls, OnDraw paints the frame and the prompt, and SendMsg records the
 * pressed id in the window manager and, for OK, passes the typed text on to the mode.
 */
#include "login/email_wnd.h"

#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/window_services.h"

namespace {
constexpr int kEditLeft = 15, kEditTop = 22, kEditWidthLeft = 77, kEditHeight = 16;
constexpr int kEditGrey = 232;
constexpr int kOkLeft = 55, kOkRise = 28;
constexpr int kPromptX = 15, kPromptY = 6, kFontHeight = 12;
constexpr uint32_t kBlack = 0x000000;
} // namespace

void UIEmailAddressWnd::OnCreate(int cx, int cy) {
    UIFrameWnd::OnCreate(cx, cy);
    m_edit = new UIEditCtrl;
    m_edit->Create(cx - kEditWidthLeft, kEditHeight);
    m_edit->Move(kEditLeft, kEditTop);
    m_edit->SetMaxLength(kMaxAddressLength);
    m_edit->SetBackColor(kEditGrey, kEditGrey, kEditGrey);
    m_edit->SetText("");
    m_edit->m_passwordChar = kMaskChar;
    AddChild(m_edit);
    m_manager.SetFocusWindow(m_edit);
    m_edit->SelectAll();
    // Placed from the bottom right corner: a box of 280 by 120 would put it at (225, 92).
    AddPictureButton(*this, "btn_ok", UIWindowMgr::kAnswerOk, cx - kOkLeft, cy - kOkRise);
    m_defaultId = UIWindowMgr::kAnswerOk;
}

void UIEmailAddressWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    const char* prompt = MsgStr(g_serviceType == 0 ? kPromptService0 : kPrompt);
    TextOutWithColor(kPromptX, kPromptY, prompt, 0, 0, kFontHeight, kBlack, false);
}

intptr_t UIEmailAddressWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // Stored for whatever button id arrives, so an id other than OK also becomes the answer,
    // without handing over an address.
    m_manager.m_modalResult = static_cast<int>(a);
    if (a == UIWindowMgr::kAnswerOk)
        if (IWindowServices* services = GetWindowServices())
            services->SendModeMsg(kModeMsgAddress, reinterpret_cast<intptr_t>(GetAddress()), 0);
    return 0;
}

// Before OnCreate there is no field, and the answer is an empty string, not null.
const char* UIEmailAddressWnd::GetAddress() { return m_edit ? m_edit->GetText() : ""; }
