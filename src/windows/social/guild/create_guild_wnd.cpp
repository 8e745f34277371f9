/*
 * Takes a typed guild name and sends it as a mode message, to found or to disband depending on
 * m_isDisband. That flag also picks the window id, title and body text. SendMsg routes OK to
 * Submit, which reads the edit made in OnCreate.
 */
#include "windows/social/guild/create_guild_wnd.h"

#include <string>

#include "shell/ui_messages.h"
#include "text/msg_str.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/window_services.h"
#include "windows/social/guild/guild_text_edit.h"

namespace {

constexpr int kFoundTitle = 2076, kDisbandTitle = 2088, kFoundText = 2077, kDisbandText = 2089;
constexpr uint32_t kRed = 0xFF, kBlack = 0xFF000000;

} // namespace

UICreateGuildWnd::UICreateGuildWnd(UIWindowMgr& manager, bool disband) : UIGuildHelperWnd(manager) {
    // The base constructor has already set m_id to the helper's id, so it is replaced here. OwnId
    // reads m_isDisband, so the flag has to be set first.
    m_isDisband = disband ? 1 : 0;
    m_id = OwnId();
}

int UICreateGuildWnd::OwnId() const { return m_isDisband ? window_ids::kCreateGuild2Wnd : window_ids::kCreateGuildWnd; }

void UICreateGuildWnd::OnCreate(int, int) {
    m_nameEdit = UIGuildTextEdit::Add(*this, 20, 42, 120, 20, kMaxNameBytes, 230);
    AddPictureButton(*this, "btn_ok", kCmdOk, m_w - 92, m_h - 24);
    AddPictureButton(*this, "btn_cancel", kCmdCancel, m_w - 46, m_h - 24);
    m_defaultId = kCmdOk;
}

void UICreateGuildWnd::OnDraw() {
    DrawBodyBox(17);
    DrawButtonBar(2, m_w, 1);
    DrawTitleBar(true, MsgStr(m_isDisband ? kDisbandTitle : kFoundTitle));
    TextOutWithColor(10, 22, MsgStr(m_isDisband ? kDisbandText : kFoundText), 0, 0, 12, kBlack, false);
}

intptr_t UICreateGuildWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                   intptr_t d) {
    if (message == kMsgCommand && a == kCmdOk) {
        Submit();
        return 0;
    }
    if (message == kMsgCommand && a == kCmdCancel) {
        m_mgr.CloseWindowById(OwnId());
        return 0;
    }
    // Skips UIGuildHelperWnd::SendMsg, whose layout message would make this window take and apply
    // the helper's layout record.
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UICreateGuildWnd::Submit() {
    if (!m_nameEdit) return;
    // The request carries a pointer into this local string, which is gone once Submit returns.
    const std::string name = m_nameEdit->GetText();
    m_nameEdit->SelectAll();
    if (name.empty()) {
        m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kEmptyNameText)), kRed);
        return;
    }
    IWindowServices* services = GetWindowServices();
    if (m_isDisband) {
        if (services) services->SendModeMsg(kModeDisband, reinterpret_cast<intptr_t>(name.c_str()), 0);
        m_mgr.CloseWindowById(window_ids::kCreateGuild2Wnd);
        return;
    }
    // Unlike disbanding, founding leaves the window open with its text selected, so another name
    // can be typed over it.
    if (services) services->SendModeMsg(kModeFound, reinterpret_cast<intptr_t>(name.c_str()), 0);
}
