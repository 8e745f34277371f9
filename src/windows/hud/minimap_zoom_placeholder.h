#pragma once
// Placeholder for the minimap zoom window until the HUD windows are built:
// its town facility buttons and what pressing one does.
#include <string>
#include <vector>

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
