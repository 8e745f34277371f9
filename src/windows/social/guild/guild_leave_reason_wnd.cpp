/*
 * Collects a reason for leaving the guild and passes it on. The edit line and both buttons are
 * children of the window, and the buttons report back through SendMsg: OK sends the text to the
 * game mode and then closes the window, Cancel just closes it.
 */
#include "windows/social/guild/guild_leave_reason_wnd.h"

#include <string>

#include "text/msg_str.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/window_services.h"
#include "windows/social/guild/guild_text_edit.h"

namespace {

constexpr int kLeaveCaption = 523;

} // namespace

UIGuildLeaveReasonDescWnd::UIGuildLeaveReasonDescWnd(UIWindowMgr& manager) : m_mgr(manager) { m_id = kWindowId; }

void UIGuildLeaveReasonDescWnd::OnCreate(int cx, int cy) {
    m_reasonEdit = UIGuildTextEdit::Add(*this, 15, 22, cx - 32, 16, kMaxReasonBytes, 232);
    m_captionLabel = new UIStaticText;
    m_captionLabel->Create(cx - 30, 15);
    m_captionLabel->Move(15, 6);
    AddChild(m_captionLabel);
    m_captionLabel->SetText(MsgStr(kLeaveCaption));
    AddPictureButton(*this, "btn_ok", kCmdOk, cx - 101, cy - 32);
    AddPictureButton(*this, "btn_cancel", kCmdCancel, cx - 55, cy - 32);
    m_defaultId = kCmdOk;
}

void UIGuildLeaveReasonDescWnd::OnDraw() { DrawSysBox(); }

void UIGuildLeaveReasonDescWnd::PostModeMsg(int message, intptr_t a, intptr_t b) {
    // Without window services the message is dropped silently.
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

intptr_t UIGuildLeaveReasonDescWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                            intptr_t d) {
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    if (a == kCmdOk) {
        // A local string owns the text, so the pointer sent below stays valid for the whole call;
        // a missing edit gives an empty reason.
        const std::string reason = m_reasonEdit ? m_reasonEdit->GetText() : "";
        // The manager is fetched first, so closing does not read a member of this window after the
        // message has run.
        UIWindowMgr& mgr = m_mgr;
        PostModeMsg(kModeLeave, reinterpret_cast<intptr_t>(reason.c_str()), 0);
        mgr.CloseWindowById(kWindowId);
    } else if (a == kCmdCancel) {
        m_mgr.CloseWindowById(kWindowId);
    }
    return 0;
}
