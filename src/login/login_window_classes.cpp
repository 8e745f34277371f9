/*
 * Hands the window registry one small factory per login-side window and takes them back again.
 * Nothing is built here: each lambda makes a window only when it is called.
 */
#include "login/login_window_classes.h"

#include "login/email_wnd.h"
#include "login/loading_wnd.h"
#include "login/wait_wnd.h"
#include "ui/manager/ui_window_registry.h"

void RegisterLoginWindowClasses(ILoadingPictures& pictures) {
    RegisterWindowConstructor(UIWaitWnd::kWindowId, [](int) -> UIWindow* { return new UIWaitWnd; });
    RegisterWindowConstructor(UILoadingWnd::kWindowId,
                              [&pictures](int) -> UIWindow* { return new UILoadingWnd(pictures); });
    // This box has its own registration slot, and unregistering puts null there.
    RegisterEmailAddressBox([](UIWindowMgr& manager) -> UIWindow* { return new UIEmailAddressWnd(manager); });
}

void UnregisterLoginWindowClasses() {
    UnregisterWindowConstructor(UIWaitWnd::kWindowId);
    UnregisterWindowConstructor(UILoadingWnd::kWindowId);
    RegisterEmailAddressBox(nullptr);
}
