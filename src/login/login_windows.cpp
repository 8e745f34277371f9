/*
 * Ties four window ids to factories for the list, log-in and PIN windows, and drops them by the
 * same ids. Each factory captures the client by reference, so the client must outlive both the
 * registrations and the windows built from them.
 */
#include "login/login_windows.h"

#include "login/login_wnd.h"
#include "login/pin_wnd.h"
#include "login/server_select_wnd.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"

namespace login {

namespace {


} // namespace

void RegisterLoginWindows(ILoginWindowClient& client) {
    RegisterWindowConstructor(UISelectServerWnd::kId,
                              [&client](int) -> UIWindow* { return new UISelectServerWnd(client); });
    RegisterWindowConstructor(UILoginWnd::kId, [&client](int) -> UIWindow* { return new UILoginWnd(client); });
    RegisterWindowConstructor(window_ids::kPinInputWnd,
                              [&client](int) -> UIWindow* { return new UISecondPasswordInputWnd(client); });
    RegisterWindowConstructor(window_ids::kPinEditWnd, [&client](int) -> UIWindow* { return new UISecondPasswordEditWnd(client); });
}

void UnregisterLoginWindows() {
    // UILoginWnd::kId is defined as kLoginWnd, so this removes what was registered under it.
    for (int id : {window_ids::kSelectServerWnd, window_ids::kLoginWnd, window_ids::kPinInputWnd, window_ids::kPinEditWnd}) UnregisterWindowConstructor(id);
}

} // namespace login
