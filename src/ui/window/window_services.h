#pragma once
// What the window base needs of its neighbours: the window manager (to forget
// a deleted window), the current mode (drops and the cursor) and the
// millisecond clock of the fades. The client installs one at start.
#include <cstdint>

class UIWindow;

class IWindowServices {
public:
    virtual ~IWindowServices() = default;
    // The manager drops every pointer it holds to the window.
    virtual void QueueWindowDelete(UIWindow* window) = 0;
    // The manager forgets the window in its one-shot redraw list.
    virtual void RemovePendingRedrawWindow(UIWindow* window) = 0;
    // A mode message to the current mode (other arguments 0).
    virtual void SendModeMsg(int message) = 0;
    virtual void SetCursorAction(int action) = 0;
    virtual uint32_t NowMs() = 0;
};

// Null uninstalls: then deletions and mode calls are not reported, and the
// fade clock reads the system clock.
void SetWindowServices(IWindowServices* services);
IWindowServices* GetWindowServices();
