// The window manager's side of window snapping: the recorded rectangles of
// the snappable windows and the shift that pulls a moving window against the
// screen border or another window.
#include "ui/manager/ui_window_mgr.h"

// Placeholder until snapping is built: nothing is recorded and nothing snaps.
void UIWindowMgr::UpdateSnapRect(UIWindow*) {}
void UIWindowMgr::RemoveSnapRect(UIWindow*) {}
void UIWindowMgr::GetSnapOffset(UIFrameWnd*, int* dx, int* dy, bool) { *dx = *dy = 0; }
