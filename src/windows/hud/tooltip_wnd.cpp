/*
 * Builds a framed box with a list of two fixed lines and two buttons, and puts itself up for
 * deletion when either button is pressed. Other messages go on to the frame window.
 */
#include "windows/hud/tooltip_wnd.h"

#include <algorithm>

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_list_box.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"

void UIToolTipWnd::OnCreate(int cx, int cy) {
    auto* list = new UIListBox;
    list->m_id = kOk;
    // The lower bounds keep the list at least 20 wide and 30 high, however small the window is
    // made.
    list->CreateAt(12, 22, std::max(cx - 24, 20), std::max(cy - 60, 30), 0);
    AddChild(list);
    list->AddItem("__________");
    list->AddItem("**********");
    AddPictureButton(*this, "btn_ok", kOk, cx - 91, cy - 24);
    AddPictureButton(*this, "btn_cancel", kCancel, cx - 46, cy - 24);
}

void UIToolTipWnd::OnDraw() { DrawSysBox(); }

intptr_t UIToolTipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgCommand && (a == kOk || a == kCancel)) {
        // Deletion is queued because this method is still running on the object.
        g_windowMgr.QueueWindowDelete(this);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void RegisterToolTipWnd() {
    RegisterWindowConstructor(UIToolTipWnd::kWindowId, [](int) -> UIWindow* { return new UIToolTipWnd; });
}

void UnregisterToolTipWnd() { UnregisterWindowConstructor(UIToolTipWnd::kWindowId); }
