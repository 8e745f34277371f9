#include "app/standins/chat_standin_windows.h"

#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/chat/chat_wnd_standin.h"

// Shown, the input line takes the focus; hidden, the focus stays where it
// is, so the Enter that hid it still reaches the line and sends it.
void ChatStandInWindows::LayOutInputBar(UIWindow* chat) {
    if (!MessageLine(chat) || !m_mgr.m_chatInputShown || m_mgr.GetFocusWindow() == MessageLine(chat)) return;
    m_mgr.FocusChatLine();
}

UIWindow* ChatStandInWindows::MessageLine(UIWindow* chat) {
    auto* standIn = dynamic_cast<UIChatWndStandIn*>(chat);
    return standIn ? standIn->Input() : nullptr;
}
