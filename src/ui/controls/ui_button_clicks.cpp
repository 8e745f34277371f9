/*
 * Carries out the shared steps of a click around a callback supplied by the button, which can use
 * Tell to pass its own message to the parent.
 */
#include "ui/controls/ui_button_clicks.h"

#include "ui/controls/ui_button.h"
#include "ui/window/window_services.h"

namespace button_clicks {

void Release(UIButton& button, int x, int y, const std::function<void()>& report) {
    IWindowServices* services = GetWindowServices();
    if (button.m_disabled || !services || services->GetCaptureWindow() != &button) return;
    if (x >= 0 && x < button.m_w && y >= 0 && y < button.m_h) {
        button.m_state = UIButton::kStateHover;
        // The hover state is already set when the callback runs, and the button is used again
        // afterwards, so the callback must not destroy it.
        report();
    } else {
        button.m_state = UIButton::kStateUp;
    }
    button.Invalidate();
    services->ReleaseCaptureWindow();
}

void RightPress(UIButton& button, const std::function<void()>& report) {
    if (button.m_disabled) return;
    report();
    button.Invalidate();
}

void Tell(UIButton& button, int message, intptr_t a, intptr_t b, intptr_t c) {
    if (button.m_parent) button.m_parent->SendMsg(&button, message, a, b, c);
}

} // namespace button_clicks
