/*
 * Turns presses on a slot picture into messages to its parent, and lets the parent set the
 * picture's state by message in return.
 */
#include "ui/controls/ui_static_bitmap.h"

void UISlotBitmap::OnLBtnDown(int, int) {
    if (!m_parent) return;
    // The slot number goes first, so the parent knows the slot when the command arrives.
    m_parent->SendMsg(this, kMsgSetState, m_slot);
    m_parent->SendMsg(this, kMsgCommand, m_id);
}

void UISlotBitmap::OnLBtnDblClk(int, int) {
    if (m_parent) m_parent->SendMsg(this, kMsgCommand, kDoubleClickCommand);
}

void UISlotBitmap::OnRBtnDown(int, int) {
    if (!m_parent) return;
    m_parent->SendMsg(this, kMsgSetState, m_slot);
    m_parent->SendMsg(this, kMsgCommand, m_id, kRightClickCommand);
}

intptr_t UISlotBitmap::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgSetState) {
        m_state = static_cast<int>(a);
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}
