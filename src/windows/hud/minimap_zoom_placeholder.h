#pragma once
// Placeholder for the minimap zoom window until the HUD windows are built:
// its town facility buttons and what pressing one does.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window/ui_window.h"

class INavigator;

struct FacilityButton {
    int m_commandId = 0;
    std::string m_bitmapNames[3];  // normal, hover, pressed
    std::string m_toolTip;
};

class UIMinimapZoomWnd {
public:
    static constexpr int kFirstFacilityCommand = 1000;

    UIMinimapZoomWnd(std::string worldName, INavigator& navigator)
        : m_worldName(std::move(worldName)), m_navigator(navigator)
    {
    }

    // One button per town facility of the current map, until the first
    // record without an icon.
    void OnCreate();
    // Navigates to the facility of a button's command id when it still has
    // an icon.
    void OnFacilityButton(int commandId);

    std::vector<FacilityButton> m_buttons;

private:
    std::string m_worldName;  // with its ".rsw"
    INavigator& m_navigator;
};

// PLACEHOLDER for window 14 until the minimap zoom window is built: an
// empty window at zoom 1 in opaque white with the facilities off, so the
// game mode's minimap overlay draws while it exists. It draws nothing and
// has no buttons.
class UIMinimapZoomWndStandIn final : public UIWindow {
public:
    static constexpr int kWindowId = 14;

    void OnDraw() override {}

    float m_zoom = 1.0f;
    uint32_t m_colour = 0xFFFFFFFF;
    bool m_showFacilities = false;
};

// Registers window 14's constructor with the window manager.
void RegisterMinimapZoomWndStandIn();
