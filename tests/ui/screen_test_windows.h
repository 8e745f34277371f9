#pragma once
// What the manager's screen tests share: a frame probe that a press raises,
// window services that hand the focus to the manager under test, and skin
// chips that paint a box body yellow.
#include <cstdint>

#include "fake_window_services.h"
#include "probe_window.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"

// A frame window: a press raises it.
class FrameProbe : public ProbeWindow {
public:
    using ProbeWindow::ProbeWindow;
    bool IsFrameWnd() override { return true; }
    void OnLBtnDown(int, int) override { Note("LDown"); }
};

// The controls ask the manager under test for the focus, as in the client.
struct ManagerFocusServices : FakeWindowServices {
    explicit ManagerFocusServices(UIWindowMgr& manager) : mgr(manager) {}
    void SetFocusWindow(UIWindow* w) override { mgr.SetFocusWindow(w); }
    UIWindow* GetFocusWindow() override { return mgr.GetFocusWindow(); }
    UIWindowMgr& mgr;
};

// Yellow inside the body box, white for its frame.
struct BodyChips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int x, int y) override { return x == 2 && y == 2 ? 0xFFFFFF00 : 0xFFFFFFFF; }
};
