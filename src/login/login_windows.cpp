#include "login/login_windows.h"

#include "login/login_wnd.h"
#include "login/pin_wnd.h"
#include "login/server_select_wnd.h"
#include "ui/manager/ui_window_registry.h"

namespace login {

namespace {

constexpr int kPinInputId = 199, kPinEditId = 200;

} // namespace

void RegisterLoginWindows(ILoginWindowClient& client) {
    RegisterWindowConstructor(UISelectServerWnd::kId,
                              [&client](int) -> UIWindow* { return new UISelectServerWnd(client); });
    RegisterWindowConstructor(UILoginWnd::kId, [&client](int) -> UIWindow* { return new UILoginWnd(client); });
    RegisterWindowConstructor(kPinInputId,
                              [&client](int) -> UIWindow* { return new UISecondPasswordInputWnd(client); });
    RegisterWindowConstructor(kPinEditId, [&client](int) -> UIWindow* { return new UISecondPasswordEditWnd(client); });
}

void UnregisterLoginWindows() {
    for (int id : {UISelectServerWnd::kId, UILoginWnd::kId, kPinInputId, kPinEditId}) UnregisterWindowConstructor(id);
}

} // namespace login
