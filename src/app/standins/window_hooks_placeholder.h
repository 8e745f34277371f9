#pragma once
// Placeholder for the window manager's per-window hooks until those windows
// are built: the basic information window's hooks are its own, the
// cool-down overlay's fans go to the renderer after each window, and a
// closing inventory clears the new-item marks, and the world map draws its
// own layer; the navigation route has nothing to do yet, and says so once.
#include "navigation/world_map_wnd.h"
#include "shell/stand_in.h"
#include "windows/items/item_wnd.h"
#include "windows/quest/cooltimer.h"

class WindowHooksPlaceholder final : public WorldMapWindowHooks, public StandIn {
public:
    WindowHooksPlaceholder() : StandIn("the window manager's per-window hooks") {}

    void RefreshNavigationRoute(UIWindow*) override { Reached(); }
    void FlushCooltimeOverlay() override {
        if (CCooltimerMgr* timers = CCooltimerMgr::GetInstance()) timers->FlushWindowQueue();
    }
    void DropItemDrag(UIWindow* itemWindow) override { ClearItemWndNewMarks(itemWindow); }
};
