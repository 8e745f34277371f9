// The edit field that commits on Enter and when it loses the focus.
#include "ui/controls/ui_edit_ctrl.h"

void UIEditCtrlVarId::OnKillFocus() {
    UIEditCtrl::OnKillFocus();
    SendMsg(nullptr, kMsgEnter);
}

void UIEditCtrlVarId::OnWheel(int delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

intptr_t UIEditCtrlVarId::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgEnter) {
        if (m_parent) m_parent->SendMsg(this, kMsgCommand, m_id);
    } else {
        UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    return 0;
}

void UIEditCtrlVarId::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    Invalidate();
}
