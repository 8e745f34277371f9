#pragma once
// The mileage badge (window 284): a small borderless badge near the top
// right of the screen that counts one hour of play down to the next mileage
// point, shows the points collected and, clicked, asks the server for them.
// The server shows, updates and hides it; the session keeps a copy of its
// state (shown, points, elapsed seconds, picture) so that the badge comes
// back after a map change.
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIWindowMgr;

class UIMileageWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMileageWnd;
    static constexpr int kMsgState = 34;
    static constexpr int kHourSeconds = 3600, kMostPoints = 300;
    static constexpr uint16_t kClaimPacket = 0x0A16;
    static constexpr int kClaimBytes = 26, kServiceNameBytes = 24;

    explicit UIMileageWnd(UIWindowMgr& mgr);

    void OnCreate(int cx, int cy) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnMouseMove(int, int) override {}
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The clock as drawn: "mm : ss", or "-- : --" at the most points.
    std::string ClockText() const;

    uint32_t m_lastTick = 0;
    int m_points = 0;
    int m_remainSec = 0;
    int m_bgStyle = 1;
    std::string m_tooltip;

private:
    void TakeState(bool show, int points, int elapsed, int style);
    // Sized to the background picture when there is one (placed beside the
    // cash shop's button), once.
    void FitToPicture();

    UIWindowMgr& m_mgr;
    bool m_placed = false;
};

// The service name the claim carries.
inline constexpr const char* kMileageServiceName = "Quorvane Mileage";

// Registers window 284 with the window manager, and takes it off again.
void RegisterMileageWnd(UIWindowMgr& mgr);
void UnregisterMileageWnd();
