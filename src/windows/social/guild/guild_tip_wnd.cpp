/*
 * Fills a text viewer with the guild tips when the window is created and closes the window on its
 * button. The lines are handed over once in OnCreate, so OnDraw paints just the frame around the
 * viewer.
 */
#include "windows/social/guild/guild_tip_wnd.h"

#include "text/msg_str.h"
#include "text/tip_list.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"

namespace {

constexpr int kTitleText = 2078;

} // namespace

UIGuildTipWnd::UIGuildTipWnd(UIWindowMgr& manager) : m_mgr(manager) { m_id = kWindowId; }

void UIGuildTipWnd::OnCreate(int cx, int cy) {
    m_textViewer = new UITextViewer;
    m_textViewer->Create(cx - 15, cy - 55);
    m_textViewer->Move(10, 22);
    m_textViewer->m_bgColor = OpaqueColorChip(2, 2);
    AddChild(m_textViewer);
    // The tip list is global, so it is loaded here only if it is not loaded yet.
    if (!g_guildTips.IsLoaded()) g_guildTips.LoadGuildTips();
    for (const Tip& tip : g_guildTips.GetGuildTips())
        for (const std::string& line : tip)
            m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()), kLineWidth);
    AddPictureButton(*this, "btn_close", kCmdClose, cx - 50, cy - 24);
}

void UIGuildTipWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kTitleText));
    DrawBodyBox(17);
    DrawButtonBar(2, m_w, 1);
}

intptr_t UIGuildTipWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    // The window may be gone after the close, so no member is touched afterwards.
    if (message == kMsgCommand && a == kCmdClose) m_mgr.CloseWindowById(kWindowId);
    return 0;
}
