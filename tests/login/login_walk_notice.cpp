// The walk's answer to the notice box the login shows first for the default
// service: the box is shot once drawn, then its OK button is clicked, which
// leads the login on to the log-in window. And to the tip of the day the
// first map entry opens: its close button.
#include "login_walk.h"

#include "platform/core/clock.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"

namespace {

constexpr int kNoticeOk = 147;
constexpr int kTipClose = 164;
constexpr uint32_t kTipClickAgainMs = 3000;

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

bool LoginWalk::TipOfTheDay() {
    if (!g_windowMgr.FindWindowById(window_ids::kTipOfTheDayWnd)) return false;
    const uint32_t now = platform::NowMs();
    if (m_tipClicked && now - m_tipClickedAt < kTipClickAgainMs) return true;
    m_tipClicked = true;
    m_tipClickedAt = now;
    Click([] {
        UIWindow* tip = g_windowMgr.FindWindowById(window_ids::kTipOfTheDayWnd);
        if (!tip) return static_cast<UIWindow*>(nullptr);
        for (UIWindow* child : tip->m_children)
            if (child->m_id == kTipClose) return child;
        return static_cast<UIWindow*>(nullptr);
    });
    return true;
}
