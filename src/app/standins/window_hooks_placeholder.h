#pragma once
// Placeholder for the window manager's per-window hooks until those windows
// are built: the main menu bar (182) puts its own buttons on the screen
// (another window of that id is drawn like any window's surface); the navigation route, the world map's own layer, the cool-down
// overlay and the item window's drag state have nothing to do yet, and say
// so once.
#include "shell/stand_in.h"
#include "ui/manager/window_mgr_neighbours.h"

class WindowHooksPlaceholder final : public IWindowMgrWindowHooks, public StandIn {
public:
    WindowHooksPlaceholder() : StandIn("the window manager's per-window hooks") {}

    void DrawBasicButtons(UIWindow* window) override;
    void RefreshNavigationRoute(UIWindow*) override { Reached(); }
    void DrawWorldMapLayer(UIWindow*) override { Reached(); }
    void FlushCooltimeOverlay() override { Reached(); }
    void DropItemDrag(UIWindow*) override { Reached(); }
    void ToggleBasicInfoDisplay(UIWindow*) override { Reached(); }
};
