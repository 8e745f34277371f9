/*
 * Registers one factory for each input-method window under its id; a window is made only when its
 * factory runs, and the int argument is ignored.
 */
#include "ui/manager/ime_window_classes.h"

#include "ui/controls/ime_windows.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"

void RegisterImeWindowClasses() {
    RegisterWindowConstructor(window_ids::kCandidateWnd, [](int) -> UIWindow* { return new UICandidateWnd; });
    RegisterWindowConstructor(window_ids::kCompositionWnd, [](int) -> UIWindow* { return new UICompositionWnd; });
    RegisterWindowConstructor(window_ids::kKeyStrokeWnd, [](int) -> UIWindow* { return new UIKeyStrokeWnd; });
}
