#pragma once
// The client's input as a person gives it, for the window tests: a main
// window over the null platform backend whose events reach the client's
// window input, the client's mouse and the window manager's input
// neighbours. One frame is one event, the mouse read and the manager's
// mouse pass, then 40 ms on the harness's clocks.
#include "app/adapters/shell/window_input.h"
#include "app/adapters/ui/window_mgr_neighbours.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/mouse.h"
#include "shell/recording_window_neighbours.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/window_harness.h"

namespace windows_test {

class ClientInput {
public:
    // False when the main window cannot be made.
    bool Open(WindowHarness& harness) {
        m_harness = &harness;
        platform::SetProcessBackend(&backend);
        g_isQuitRequested = g_isRestoreNeeded = g_isAppActive = 0;
        targets.textInput = false;
        if (!CreateMainWindow(backend, {}, "Quorvane", {targets, windowInput, targets, targets, targets})) return false;
        g_mouse.SetClock(&harness.clock);
        g_mouse.Init(backend.lastWindow, false);
        shell::Install<IWindowMgrNeighbours>(&neighbours);
        shell::Install<IWindowMgrInputNeighbours>(&neighbours);
        g_windowMgr.SetScreenSize(640, 480);
        return true;
    }
    void Close() {
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
        DestroyMainWindow();
        g_mouse.Exit();
        g_mouse.SetClock(nullptr);
        platform::SetProcessBackend(nullptr);
        g_isQuitRequested = g_isRestoreNeeded = g_isAppActive = 0;
    }
    void Frame(const platform::Event& e) {
        backend.lastWindow->PushEvent(e);
        PumpWindowMessages();
        g_mouse.ReadState();
        g_windowMgr.HandleMouseInput();
        m_harness->AdvanceMs(40);
    }
    // A left-button event at a screen point.
    static platform::Event Mouse(platform::EventType type, int x, int y) {
        platform::Event e;
        e.type = type;
        e.x = x, e.y = y;
        e.button = platform::MouseButton::Left;
        e.clicks = 1;
        return e;
    }

    platform::NullBackend backend;
    RecordingTargets targets;
    ClientWindowMgr windowInput;
    ClientWindowMgrNeighbours neighbours;

private:
    WindowHarness* m_harness = nullptr;
};

} // namespace windows_test
