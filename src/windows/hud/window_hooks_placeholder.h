#pragma once
// Placeholder for the window manager's per-window hooks until those windows
// are built: the basic window's buttons (182) are drawn like any window's
// surface; the navigation route, the world map's own layer, the cool-down
// overlay and the item window's drag state have nothing to do yet.
#include "ui/manager/window_mgr_neighbours.h"

class WindowHooksPlaceholder final : public IWindowMgrWindowHooks {
public:
    void DrawBasicButtons(UIWindow* window) override;
    void RefreshNavigationRoute(UIWindow*) override {}
    void DrawWorldMapLayer(UIWindow*) override {}
    void FlushCooltimeOverlay() override {}
    void DropItemDrag(UIWindow*) override {}
    void ToggleBasicInfoDisplay(UIWindow*) override {}
};
