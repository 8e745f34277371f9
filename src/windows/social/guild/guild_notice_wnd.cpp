/*
 * Shows the guild notice in editable fields and lets the master send a changed one. Each field
 * reports with its own command when its text is handed over, which sets one of two flags;
 * PlaceSendButton shows the button once both are set for the master. Send joins the body lines,
 * passes both texts to the game mode and clears the flags, so the next notice has to go through
 * the same steps.
 */
#include "windows/social/guild/guild_notice_wnd.h"

#include <string>
#include <vector>

#include "data/tables/guild_info.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/window_services.h"
#include "windows/social/guild/guild_text_edit.h"

namespace guild_notice {

// The lines "a", "" and "b" become "a b " with the blank at the end; no filled line gives an empty
// body.
std::string JoinBody(const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& line : lines)
        if (!line.empty()) body += line + " ";
    return body;
}

} // namespace guild_notice

using namespace guild_notice;

namespace {

constexpr int kSubjectCaption = 515, kBodyCaption = 516;
constexpr int kOffX = -200, kOffY = -200;

} // namespace

UIGuildNoticeWnd::UIGuildNoticeWnd(UIWindowMgr& manager) : UIGuildWnd(manager) { m_id = kWindowId; }

void UIGuildNoticeWnd::OnCreate(int, int) {
    CreateTabs();
    m_subjectTouched = m_bodyTouched = false;
    PostTabRequests();
    m_subjectEdit = UIGuildFieldEdit::Add(*this, kCmdSubject, 50, 66, m_w - 60, kSubjectBytes);
    // The nine body fields share one command id and sit 19 apart, from y = 104 down to 256.
    for (int i = 0; i < kBodyLines; ++i)
        m_bodyEdits[i] = UIGuildFieldEdit::Add(*this, kCmdBody, 5, 104 + 19 * i, m_w - 10, kLineBytes);
    m_subjectEdit->SetText(g_guildInfo.m_noticeSubject.c_str());
    m_bodyEdits[0]->SetText(g_guildInfo.m_noticeText.c_str());
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_subjectEdit);
    m_sendButton = AddPictureButton(*this, "btn_send", kCmdSend, kOffX, kOffY);
    PlaceSendButton();
}

intptr_t UIGuildNoticeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdClose) m_mgr.CloseWindowById(window_ids::kGuildWnd);
        else if (a == kCmdSend) Send();
        else if (a == kCmdSubject || a == kCmdBody) {
            (a == kCmdSubject ? m_subjectTouched : m_bodyTouched) = true;
            // The flag is set for everyone, but only the master has a button to bring up, so
            // others cause no redraw here.
            if (m_subjectTouched && m_bodyTouched && g_guildInfo.m_isMaster) {
                PlaceSendButton();
                InvalidateAll();
            }
        } else break;
        return 0;
    case kMsgRefresh:
        // The master state may have changed, so the button is placed anew; the fields are left
        // alone and keep what has been typed.
        PlaceSendButton();
        InvalidateAll();
        return 0;
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildNoticeWnd::PlaceSendButton() {
    if (!m_sendButton) return;
    if (g_guildInfo.m_isMaster && m_subjectTouched && m_bodyTouched) m_sendButton->Move(m_w - 46, m_h - 24);
    else m_sendButton->Move(kOffX, kOffY);
}

void UIGuildNoticeWnd::Send() {
    std::vector<std::string> lines;
    for (UIEditCtrlVarId* line : m_bodyEdits) lines.push_back(line ? line->GetText() : "");
    // Both texts are held in local strings, whose pointers stay valid for the length of the call
    // below.
    const std::string body = JoinBody(lines);
    const std::string subject = m_subjectEdit ? m_subjectEdit->GetText() : "";
    // The game mode cuts both to their fields at a whole character.
    if (g_guildInfo.m_isMaster)
        PostModeMsg3(kModeSendNotice, g_guildInfo.m_guildId, reinterpret_cast<intptr_t>(subject.c_str()),
                     reinterpret_cast<intptr_t>(body.c_str()));
    // Cleared before PlaceSendButton, which parks the button until subject and body are handed
    // over again.
    m_subjectTouched = m_bodyTouched = false;
    PlaceSendButton();
    InvalidateAll();
}

void UIGuildNoticeWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const std::string subject = text::CheckedFormat("%s:", {MsgStr(kSubjectCaption)});
    const std::string body = text::CheckedFormat("%s:", {MsgStr(kBodyCaption)});
    TextOutWithColor(5, 67, subject.c_str(), 0, 0, 12, 0xFF000000, false);
    TextOutWithColor(5, 86, body.c_str(), 0, 0, 12, 0xFF000000, false);
}
