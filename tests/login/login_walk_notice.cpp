// The walk's answer to the notice box the login shows first for the default
// service: the box is shot once drawn, then its OK button is clicked, which
// leads the login on to the log-in window.
#include "login_walk.h"

#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"

namespace {

constexpr int kNoticeOk = 147;

UIWindow* NoticeOk() {
    UIWindow* notice = g_windowMgr.FindWindowById(window_ids::kNoticeConfirmWnd);
    if (!notice) return nullptr;
    for (UIWindow* child : notice->m_children)
        if (child->m_id == kNoticeOk) return child;
    return nullptr;
}

} // namespace

bool LoginWalk::Notice() {
    UIWindow* notice = g_windowMgr.FindWindowById(window_ids::kNoticeConfirmWnd);
    if (!Due(window_ids::kNoticeConfirmWnd, notice)) return notice != nullptr;
    m_answered[window_ids::kNoticeConfirmWnd] = notice;
    // The box's picture left of the buttons, and the OK button not yet hovered.
    Shoot("notice", notice, {{20, 100, 0xE0E4EC}, {210, 106, 0x2E8B57}});
    Click(&NoticeOk);
    return true;
}
