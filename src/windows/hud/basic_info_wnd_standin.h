#pragma once
// PLACEHOLDER for the basic-information window (window 0) until the HUD
// windows are built: a small box with the character's name. The game mode
// opens it on entering a map, and while it is open the window manager's
// chat keys work (Enter shows the chat input line, a second Enter sends
// the line). No gauges, no buttons, no compact layout.
#include <functional>
#include <string>

#include "ui/window/ui_frame_wnd.h"

class UIBasicInfoWndStandIn final : public UIFrameWnd {
public:
    static constexpr int kWindowId = 0;

    explicit UIBasicInfoWndStandIn(std::function<std::string()> name) : m_name(std::move(name)) {}

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;

private:
    std::function<std::string()> m_name;
};

// Registers window 0's constructor; `name` gives the user's character name.
void RegisterBasicInfoWndStandIn(std::function<std::string()> name);
