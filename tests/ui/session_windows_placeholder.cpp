/*
 * Forwards UI messages, without their last argument, and chat text to g_windowMgr; window messages
 * and redraw requests reach no window and only raise counters.
 */
#include "session_windows_placeholder.h"

#include "ui/manager/ui_window_mgr.h"

void SessionWindowsPlaceholder::SendUiMessage(int message, intptr_t a, intptr_t b, intptr_t) {
    g_windowMgr.DispatchUiMessage(message, a, b);
}

void SessionWindowsPlaceholder::SetChatMsg(const char* text) { g_windowMgr.SetChatMsg(text); }

void SessionWindowsPlaceholder::SendWindowMessage(int, int, intptr_t, intptr_t) { ++m_windowMessages; }

void SessionWindowsPlaceholder::InvalidateWindow(int) { ++m_invalidations; }
