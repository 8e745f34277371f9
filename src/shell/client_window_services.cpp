/*
 * Forwards a window's requests to the global window manager, the current mode and the system
 * clock. Deletion is queued with the manager, not done on the spot.
 */
#include "shell/client_window_services.h"

#include "platform/core/clock.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "ui/manager/ui_window_mgr_placeholder.h"

void ClientWindowServices::QueueWindowDelete(UIWindow* window) { g_windowMgr.QueueWindowDelete(window); }

void ClientWindowServices::RemovePendingRedrawWindow(UIWindow* window) {
    g_windowMgr.RemovePendingRedrawWindow(window);
}

void ClientWindowServices::SendModeMsg(int message) {
    // Between modes there may be no current one; the message is then lost.
    if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->SendMsg(message);
}

void ClientWindowServices::SetCursorAction(int action) {
    if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->SetCursorAction(action);
}

uint32_t ClientWindowServices::NowMs() { return platform::SystemClock().NowMs(); }
