#pragma once
// The client's input as a person gives it, for the window tests: one event
// into the main window, the client's mouse read and the window manager's
// mouse pass, then 40 ms on the clocks.
#include "platform/window/null_backend.h"
#include "shell/main_window.h"
#include "shell/mouse.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/window_harness.h"

namespace windows_test {

inline void InputFrame(platform::NullBackend& backend, WindowHarness& harness, const platform::Event& e) {
    backend.lastWindow->PushEvent(e);
    PumpWindowMessages();
    g_mouse.ReadState();
    g_windowMgr.HandleMouseInput();
    harness.AdvanceMs(40);
}

// A left-button event at a screen point.
inline platform::Event MouseEvent(platform::EventType type, int x, int y) {
    platform::Event e;
    e.type = type;
    e.x = x, e.y = y;
    e.button = platform::MouseButton::Left;
    e.clicks = 1;
    return e;
}

} // namespace windows_test
