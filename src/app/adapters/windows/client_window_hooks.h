#pragma once
// The window manager's per-window hooks in the running client: the basic
// information window's own, the world map's and the navigation window's
// picture layers, the cool-down overlay's fans flushed after each window,
// and a closing inventory clearing its new-item marks.
#include "navigation/navigation_wnd.h"
#include "windows/items/item_wnd.h"
#include "windows/quest/cooltimer.h"

class ClientWindowHooks final : public NavigationWindowHooks {
public:
    void FlushCooltimeOverlay() override {
        if (CCooltimerMgr* timers = CCooltimerMgr::GetInstance()) timers->FlushWindowQueue();
    }
    void DropItemDrag(UIWindow* itemWindow) override { ClearItemWndNewMarks(itemWindow); }
};
