// The character windows' constructors in the window manager's registry.
#include "login/change_name_wnd.h"
#include "login/char_make_wnd.h"
#include "login/char_select_wnd.h"
#include "login/char_window_neighbours.h"
#include "login/sel_char_userver_wnd.h"
#include "ui/manager/ui_window_registry.h"

namespace login {

// The lambdas capture the pointer by value, so they work after this function has returned, but the
// neighbours object must stay alive for as long as the constructors are registered. The int the
// registry passes is ignored.
void RegisterCharWindows(ICharWindowNeighbours& neighbours) {
    ICharWindowNeighbours* n = &neighbours;
    RegisterWindowConstructor(UIMakeCharWnd::kWindowId, [n](int) -> UIWindow* { return new UIMakeCharWnd(*n); });
    RegisterWindowConstructor(UISelectCharWnd::kWindowId, [n](int) -> UIWindow* { return new UISelectCharWnd(*n); });
    RegisterWindowConstructor(UIChangeNameWnd::kWindowId, [n](int) -> UIWindow* { return new UIChangeNameWnd(*n); });
    RegisterWindowConstructor(UISelCharForUServerWnd::kWindowId,
                              [n](int) -> UIWindow* { return new UISelCharForUServerWnd(*n); });
}

// Takes out the same four ids that RegisterCharWindows puts in. A window added there needs its
// line here too.
void UnregisterCharWindows() {
    UnregisterWindowConstructor(UIMakeCharWnd::kWindowId);
    UnregisterWindowConstructor(UISelectCharWnd::kWindowId);
    UnregisterWindowConstructor(UIChangeNameWnd::kWindowId);
    UnregisterWindowConstructor(UISelCharForUServerWnd::kWindowId);
}

} // namespace login
