/*
 * Links four window ids to factories that ignore their integer argument and hand back a newly
 * allocated window. Unregistering walks the same four ids, so a window added to one function has
 * to be added to the other as well.
 */
#include "windows/quest/quest_windows.h"

#include "ui/manager/ui_window_registry.h"
#include "windows/quest/new_quest_wnd.h"
#include "windows/quest/quest_detail_wnd.h"
#include "windows/quest/quest_display.h"
#include "windows/quest/quest_wnd.h"

void RegisterQuestWindows() {
    RegisterWindowConstructor(UIQuestWnd::kWindowId, [](int) -> UIWindow* { return new UIQuestWnd; });
    RegisterWindowConstructor(UIQuestDisplay::kWindowId, [](int) -> UIWindow* { return new UIQuestDisplay; });
    RegisterWindowConstructor(UINewQuestWnd::kWindowId, [](int) -> UIWindow* { return new UINewQuestWnd; });
    RegisterWindowConstructor(UIQuestDetailWnd::kWindowId, [](int) -> UIWindow* { return new UIQuestDetailWnd; });
}

void UnregisterQuestWindows() {
    for (int id : {UIQuestWnd::kWindowId, UIQuestDisplay::kWindowId, UINewQuestWnd::kWindowId, UIQuestDetailWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
