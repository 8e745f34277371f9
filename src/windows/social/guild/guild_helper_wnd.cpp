/*
 * Runs the helper window and keeps the founding name window attached to it. Buttons open or close
 * the tip and name windows through the manager, which is asked for the name window by id each
 * time, so no pointer to it can go stale. The layout message supplies the record that places the
 * helper and that SaveLayout later fills.
 */
#include "windows/social/guild/guild_helper_wnd.h"

#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr int kTitleText = 2074, kBodyText = 2075;
constexpr int kTitleBar = 16;
constexpr uint32_t kBlack = 0xFF000000;

} // namespace

UIGuildHelperWnd::UIGuildHelperWnd(UIWindowMgr& manager) : m_mgr(manager) { m_id = kWindowId; }

void UIGuildHelperWnd::OnCreate(int cx, int cy) {
    const int y = cy - 24;
    AddPictureButton(*this, "guild_helper\\btn_help", kCmdTips, 8, y);
    AddPictureButton(*this, "guild_helper\\create_guild", kCmdFound, 70, y);
    AddPictureButton(*this, "guild_helper\\btn_ok", kCmdOk, cx - 52, y);
}

void UIGuildHelperWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kTitleText));
    DrawBodyBox(17);
    DrawButtonBar(2, m_w, 1);
    TextOutWithColor(15, 32, MsgStr(kBodyText), 0, 0, 12, kBlack, false);
}

intptr_t UIGuildHelperWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                   intptr_t d) {
    if (message == kMsgCommand) {
        switch (a) {
        case kCmdOk: {
            // The helper closes itself last, and the local reference spares the calls from reading
            // a member of the window being closed.
            UIWindowMgr& mgr = m_mgr;
            mgr.CloseWindowById(window_ids::kGuildTipWnd);
            mgr.CloseWindowById(window_ids::kCreateGuildWnd);
            mgr.CloseWindowById(kWindowId);
            return 0;
        }
        case kCmdTips:
            if (m_mgr.FindWindowById(window_ids::kGuildTipWnd)) m_mgr.CloseWindowById(window_ids::kGuildTipWnd);
            else m_mgr.OpenWindowById(window_ids::kGuildTipWnd);
            return 0;
        case kCmdFound: ToggleNameWindow(); return 0;
        default: break;
        }
    } else if (message == kMsgLayout) {
        // Keeps the caller's pointer, not a copy, so the record must outlive this window's use of
        // it.
        m_layout = reinterpret_cast<GUILDHELPERWNDINFO*>(a);
        if (!m_layout) return 0;
        if (!m_layout->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
            m_layout->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
        SendMsg(this, kMsgLayoutTaken);
        Move(m_layout->x, m_layout->y);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildHelperWnd::ToggleNameWindow() {
    if (m_mgr.FindWindowById(window_ids::kCreateGuildWnd)) {
        m_mgr.CloseWindowById(window_ids::kCreateGuildWnd);
        return;
    }
    if (m_mgr.OpenWindowById(window_ids::kCreateGuildWnd)) PlaceNameWindow();
}

void UIGuildHelperWnd::PlaceNameWindow() {
    UIWindow* name = m_mgr.FindWindowById(window_ids::kCreateGuildWnd);
    if (!name) return;
    int x = 0, y = 0;
    ClientToScreen(&x, &y);
    // With the helper's left edge at screen x 100 and a width of 280, the name window lands at x
    // 382.
    name->Move(x + m_w + kAttachGap, y);
}

void UIGuildHelperWnd::SaveLayout() {
    // Until a layout message has delivered a record there is nowhere to save to.
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

void UIGuildHelperWnd::OnLBtnDown(int x, int y) {
    // Presses below y 16 never reach the frame's handler or fade the name window.
    if (y > kTitleBar) return;
    UIFrameWnd::OnLBtnDown(x, y);
    if (UIWindow* name = m_mgr.FindWindowById(window_ids::kCreateGuildWnd)) name->FadeTo(kDraggedAlpha);
}

void UIGuildHelperWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    if (UIWindow* name = m_mgr.FindWindowById(window_ids::kCreateGuildWnd)) name->FadeTo(kShownAlpha);
}

void UIGuildHelperWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    // Placed after the frame has handled the move, so the name window follows the helper's new
    // position.
    PlaceNameWindow();
}
