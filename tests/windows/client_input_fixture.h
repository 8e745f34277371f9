#pragma once
// A window reached as a person reaches it: platform events into the main
// window, the client's mouse read into the global window manager, keys
// through the client's window input. Set up and torn down by the test
// fixture that holds it, around the windows it opens.
#include "app/adapters/shell/client_window_input.h"
#include "app/adapters/ui/client_window_mgr_neighbours.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/mouse.h"
#include "shell/neighbour_slot.h"
#include "shell/recording_window_neighbours.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/snap_mgr.h"
#include "windows/window_harness.h"

namespace windows_test {

class ClientInput {
public:
    // The main window on the null backend, the mouse on the harness's clock,
    // the client's window-manager neighbours, a 640 x 480 screen.
    bool Open(WindowHarness& harness) {
        m_harness = &harness;
        platform::SetProcessBackend(&backend);
        g_isQuitRequested = g_isRestoreNeeded = g_isAppActive = 0;
        targets.textInput = false;
        if (!CreateMainWindow(backend, {}, "Quorvane", {targets, windowInput, targets, targets, targets}))
            return false;
        g_mouse.SetClock(&harness.clock);
        g_mouse.Init(backend.lastWindow, false);
        shell::Install<IWindowMgrNeighbours>(&neighbours);
        shell::Install<IWindowMgrInputNeighbours>(&neighbours);
        g_windowMgr.SetScreenSize(640, 480);
        return true;
    }
    // Destroys the manager's windows, then undoes Open.
    void Close() {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
        DestroyMainWindow();
        g_mouse.Exit();
        g_mouse.SetClock(nullptr);
        platform::SetProcessBackend(nullptr);
        g_isQuitRequested = g_isRestoreNeeded = g_isAppActive = 0;
    }
    // One frame: the event, the mouse read and the manager's mouse pass.
    void Frame(const platform::Event& e) {
        backend.lastWindow->PushEvent(e);
        PumpWindowMessages();
        g_mouse.ReadState();
        g_windowMgr.HandleMouseInput();
        m_harness->AdvanceMs(40);
    }
    static platform::Event Mouse(platform::EventType type, int x, int y) {
        platform::Event e;
        e.type = type;
        e.x = x, e.y = y;
        e.button = platform::MouseButton::Left;
        e.clicks = 1;
        return e;
    }
    // A press and release at (x, y), the mouse moved there first.
    void Click(int x, int y) {
        Frame(Mouse(platform::EventType::MouseMove, x, y));
        Frame(Mouse(platform::EventType::MouseDown, x, y));
        Frame(Mouse(platform::EventType::MouseUp, x, y));
    }

    platform::NullBackend backend;
    RecordingTargets targets;
    ClientWindowMgr windowInput;
    ClientWindowMgrNeighbours neighbours;

private:
    WindowHarness* m_harness = nullptr;
};

} // namespace windows_test
