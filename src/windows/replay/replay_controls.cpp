#include "windows/replay/replay_controls.h"

#include "replay/replay_recorder.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/window/window_services.h"
#include "windows/replay/replay_control_wnd.h"
#include "windows/replay/replay_rec_control_wnd.h"
#include "windows/replay/select_replay_wnd.h"

namespace replay_wnd {

const char kFolder[] = "replay_interface\\";

} // namespace replay_wnd

void UIReplayButton::OnLBtnUp(int x, int y) {
    IWindowServices* services = GetWindowServices();
    if (m_disabled || !services || services->GetCaptureWindow() != this) return;
    if (x < 0 || x >= m_w || y < 0 || y >= m_h) {
        m_state = kStateUp;
    } else {
        m_state = kStateHover;
        if (m_parent) {
            // The parent may close itself on the command: the button is
            // then only queued for deletion, still whole.
            UIWindow* parent = m_parent;
            parent->SendMsg(this, replay_wnd::kMsgCommand, m_id, m_commandParam);
            parent->SendMsg(this, replay_wnd::kMsgSwapPlayPause);
        } else {
            services->SendModeMsg(m_id, 0, 0);
        }
    }
    Invalidate();
    services->ReleaseCaptureWindow();
}

void UIReplayListBox::OnLBtnDown(int x, int y) {
    m_curSel = HitTestLine(x, y);
    Invalidate();
    if (m_parent) m_parent->SendMsg(this, replay_wnd::kMsgListClick);
}

// --- Registration ---
// The recording window starts in its recording layout while a recording
// runs (it is made again after a map change), else idle.
void RegisterReplayWindows() {
    RegisterWindowConstructor(window_ids::kSelectReplayWnd, [](int) -> UIWindow* { return new UISelectReplayDataWnd; });
    RegisterWindowConstructor(window_ids::kReplayControlWnd, [](int) -> UIWindow* { return new UIReplayControlWnd; });
    RegisterWindowConstructor(window_ids::kReplayRecControlWnd, [](int) -> UIWindow* {
        const bool recording = CReplayMgr::Instance().GetState() == CReplayState::kRecording;
        return new UIReplayRECControlWnd(recording ? replay_rec::kRecording : replay_rec::kIdle);
    });
}

void UnregisterReplayWindows() {
    for (int id : {window_ids::kSelectReplayWnd, window_ids::kReplayControlWnd, window_ids::kReplayRecControlWnd})
        UnregisterWindowConstructor(id);
}
