/*
 * Extends the leave-reason prompt into one that expels a member. The member's ids arrive through
 * kMsgTarget and wait in m_target until OK sends them with the typed reason; without that message
 * they are all zero.
 */
#include "windows/social/guild/guild_ban_reason_wnd.h"

#include <string>

#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr int kExpelCaption = 524;

} // namespace

UIGuildBanReasonDescWnd::UIGuildBanReasonDescWnd(UIWindowMgr& manager) : UIGuildLeaveReasonDescWnd(manager) {
    m_id = kWindowId;
}

void UIGuildBanReasonDescWnd::OnCreate(int cx, int cy) {
    // The base call comes first because the next line uses m_captionLabel without a null check.
    UIGuildLeaveReasonDescWnd::OnCreate(cx, cy);
    m_captionLabel->SetText(MsgStr(kExpelCaption));
}

intptr_t UIGuildBanReasonDescWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                          intptr_t d) {
    if (message == kMsgTarget) {
        // Copies the three ids, so the sender's array is not needed later. A null pointer keeps
        // the previous target.
        if (const auto* target = reinterpret_cast<const int32_t*>(a))
            for (int i = 0; i < 3; ++i) m_target[i] = target[i];
        return 0;
    }
    if (message == kMsgCommand && a == kCmdOk) {
        // The window is deleted only at the end of the frame: its edit is
        // still readable after the close.
        m_mgr.CloseWindowById(kWindowId);
        const std::string reason = m_reasonEdit ? m_reasonEdit->GetText() : "";
        PostModeMsg(kModeExpel, reinterpret_cast<intptr_t>(m_target), reinterpret_cast<intptr_t>(reason.c_str()));
        return 0;
    }
    if (message == kMsgCommand && a == kCmdCancel) {
        m_mgr.CloseWindowById(kWindowId);
        return 0;
    }
    return UIGuildLeaveReasonDescWnd::SendMsg(sender, message, a, b, c, d);
}
