#pragma once
// The window base's neighbours in the client: the window manager, the
// current mode and the system clock.
#include "ui/window/window_services.h"

class ClientWindowServices final : public IWindowServices {
public:
    void QueueWindowDelete(UIWindow* window) override;
    void RemovePendingRedrawWindow(UIWindow* window) override;
    void SendModeMsg(int message) override;
    void SetCursorAction(int action) override;
    uint32_t NowMs() override;
};
