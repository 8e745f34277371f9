#pragma once
// Fake window services whose snapping is the window manager's own: the
// recorded rectangles and the snap shift of the placeholder manager, with
// the session's snapping switched on.
#include "fake_window_services.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"

struct SnapServices : FakeWindowServices {
    SnapServices() {
        g_session.m_isWindowSnap = 1;
        g_windowMgr.m_snapRects.clear();
        g_windowMgr.SetScreenSize(screenWidth, screenHeight);
        shell::Install<IWindowServices>(this);
    }
    ~SnapServices() override {
        shell::Install<IWindowServices>(nullptr);
        g_snapMgr.Clear();
        g_windowMgr.m_snapRects.clear();
        g_session.m_isWindowSnap = 0;
    }
    void UpdateSnapRect(UIWindow* w) override { g_windowMgr.UpdateSnapRect(w); }
    void RemoveSnapRect(UIWindow* w) override { g_windowMgr.RemoveSnapRect(w); }
    void GetSnapOffset(UIFrameWnd* w, int* dx, int* dy, bool excludeGroup) override {
        g_windowMgr.GetSnapOffset(w, dx, dy, excludeGroup);
    }
};
