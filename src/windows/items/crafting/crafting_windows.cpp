/*
 * Connects the ids of the five crafting, refine and repair windows to functions that create them,
 * so they can be opened by id without the caller knowing their classes. Each function returns a
 * new window and ignores its int argument.
 */
#include "windows/items/crafting/crafting_windows.h"

#include "ui/manager/ui_window_registry.h"
#include "windows/items/crafting/item_repair_wnd.h"
#include "windows/items/crafting/make_target_list_wnd.h"
#include "windows/items/crafting/make_target_process_wnd.h"
#include "windows/items/crafting/make_target_result_wnd.h"
#include "windows/items/crafting/weapon_refine_wnd.h"

void RegisterCraftingWindows() {
    RegisterWindowConstructor(UIMakeTargetListWnd::kWindowId, [](int) -> UIWindow* { return new UIMakeTargetListWnd; });
    RegisterWindowConstructor(UIMakeTargetProcessWnd::kWindowId,
                              [](int) -> UIWindow* { return new UIMakeTargetProcessWnd; });
    RegisterWindowConstructor(UIMakeTargetResultWnd::kWindowId,
                              [](int) -> UIWindow* { return new UIMakeTargetResultWnd; });
    RegisterWindowConstructor(UIWeaponRefineWnd::kWindowId, [](int) -> UIWindow* { return new UIWeaponRefineWnd; });
    RegisterWindowConstructor(UIItemRepairWnd::kWindowId, [](int) -> UIWindow* { return new UIItemRepairWnd; });
}

void UnregisterCraftingWindows() {
    // This list must name the same ids as the registrations above; an id left out here would stay
    // registered with its creating function.
    for (const int id : {UIMakeTargetListWnd::kWindowId, UIMakeTargetProcessWnd::kWindowId,
                         UIMakeTargetResultWnd::kWindowId, UIWeaponRefineWnd::kWindowId, UIItemRepairWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
