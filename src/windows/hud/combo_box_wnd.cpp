/*
 * Hosts one combo list that fills the window and routes messages: a choice goes to the owner if
 * one is set, and everything else, including a choice without an owner, goes to the list.
 */
#include "windows/hud/combo_box_wnd.h"

#include "ui/controls/ui_list_box_forms.h"
#include "ui/manager/ui_window_registry.h"

void UIComboBoxWnd::OnCreate(int cx, int cy) {
    m_list = new UIComboBox;
    m_list->CreateAt(0, 0, cx, cy, 1);
    AddChild(m_list);
}

void UIComboBoxWnd::Resize(int cx, int cy) {
    UIFrameWnd::Resize(cx, cy);
    // A resize before OnCreate finds no list yet.
    if (!m_list) return;
    m_list->Resize(cx, cy);
    m_list->UpdateScrollBar();
    Invalidate();
}

void UIComboBoxWnd::OnDraw() { ClearDC(kColorKey); }

void UIComboBoxWnd::SetOwner(UIWindow* control) {
    if (control) m_owner = control;
}

void UIComboBoxWnd::ForgetOwner(const UIWindow* control) {
    // Clears only a matching owner, so a control that has already been replaced cannot detach its
    // successor.
    if (m_owner == control) m_owner = nullptr;
}

intptr_t UIComboBoxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgChoice && m_owner) return m_owner->SendMsg(this, message, a, b, c, d);
    return m_list ? m_list->SendMsg(sender, message, a, b, c, d) : 0;
}

void RegisterComboBoxWnd() {
    RegisterWindowConstructor(UIComboBoxWnd::kWindowId, [](int) -> UIWindow* { return new UIComboBoxWnd; });
}

void UnregisterComboBoxWnd() { UnregisterWindowConstructor(UIComboBoxWnd::kWindowId); }
