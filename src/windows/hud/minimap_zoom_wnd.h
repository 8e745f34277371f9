#pragma once
// The minimap zoom window (window 14): the transparent window over the
// minimap in the top-right corner. The game mode draws the minimap picture;
// this window adds zoom in and out, a switch for the town facility icons,
// a button for the world map, and one picture button per facility of the
// current map, which the game mode places over the minimap each frame. A
// click on a facility starts navigation to it. The zoom, the facility
// switch and the minimap colour belong to the window manager.
#include <functional>
#include <map>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class INavigator;
class UIBitmapButton;
class UIWindowMgr;

namespace minimap_zoom {

constexpr float kLeastZoom = 1.0f, kMostZoom = 4.0f;
// One step in: zoom x 4 / 3, at most 4.
float ZoomIn(float zoom);
// One step out: zoom x 3 / 4, at least 1.
float ZoomOut(float zoom);

} // namespace minimap_zoom

class UIMinimapZoomWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMinimapWnd;
    static constexpr int kCmdZoomIn = 179, kCmdZoomOut = 180, kCmdFacilities = 415, kCmdWorldMap = 417;
    static constexpr int kFirstFacilityCommand = 1000;
    // From the game mode's minimap drawing: place a facility's button at a
    // screen point (index, x, y), or hide it (index).
    static constexpr int kMsgPlaceFacility = 416, kMsgHideFacility = 418;
    static constexpr int kWorldMapWnd = window_ids::kWorldMapWnd;

    // `worldName` gives the game mode's current world name (with its
    // ".rsw"); requests to go to a facility go to `navigator`.
    UIMinimapZoomWnd(UIWindowMgr& manager, std::function<std::string()> worldName, INavigator& navigator);

    void OnCreate(int cx, int cy) override;
    // Clears the surface to the transparent key: only the buttons show.
    void OnDraw() override;
    // A click on the window itself does not drag it.
    void OnLBtnDown(int, int) override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The facility buttons by facility index (children of the window).
    std::map<int, UIBitmapButton*> m_facilityButtons;

private:
    void OnCommand(int id);
    void AddFacilityButtons();
    void ShowFacilities(bool shown);
    void PlaceFacility(int index, int x, int y);
    // Navigates to facility n while the town table still has it.
    void GoToFacility(int index);

    UIWindowMgr& m_mgr;
    std::function<std::string()> m_worldName;
    INavigator& m_navigator;
};

// Registers window 14's class with the window manager's registry.
void RegisterMinimapZoomWnd(std::function<std::string()> worldName, INavigator& navigator);
void UnregisterMinimapZoomWnd();
