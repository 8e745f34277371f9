// The edit field whose Enter moves on to the next field.
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/window/window_services.h"

// On Enter, asks the focused window's parent for a following field, wraps to the first when there
// is none, and only then passes the message up.
intptr_t UIEditCtrl2::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgEnter) {
        if (IWindowServices* services = GetWindowServices()) {
            UIWindow* focus = services->GetFocusWindow();
            const bool last = focus && focus->m_parent && !focus->m_parent->GetNextFocusChild(focus);
            if (last)
                services->FocusFirstSibling();
            else
                services->FocusNextSibling();
        }
    }
    // Skips UIEditCtrl::SendMsg, which would clear the input line just loaded with the newly
    // focused field's text.
    UIWindow::SendMsg(sender, message, a, b, c, d);
    return 0;
}
