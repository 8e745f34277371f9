#include "ui/manager/ime_window_classes.h"

#include "ui/controls/ime_windows.h"
#include "ui/manager/ui_window_registry.h"

void RegisterImeWindowClasses() {
    RegisterWindowConstructor(kCandidateWndId, [](int) -> UIWindow* { return new UICandidateWnd; });
    RegisterWindowConstructor(kCompositionWndId, [](int) -> UIWindow* { return new UICompositionWnd; });
    RegisterWindowConstructor(kKeyStrokeWndId, [](int) -> UIWindow* { return new UIKeyStrokeWnd; });
}
