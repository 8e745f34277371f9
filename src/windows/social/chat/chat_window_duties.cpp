#include "windows/social/chat/chat_window_duties.h"

#include "shell/stand_in_kind.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/manager/ui_window_registry.h"
#include "windows/social/chat/new_chat_wnd.h"

namespace {

UINewChatWnd* AsChat(UIWindow* window) { return dynamic_cast<UINewChatWnd*>(window); }

void NotBuilt(const StandInKind& kind) { kind.Reach(); }

} // namespace

void ChatWindowDuties::LayOutInputBar(UIWindow* chat) {
    if (UINewChatWnd* window = AsChat(chat)) window->InputBarToggled();
}

int ChatWindowDuties::ChatWindowState(UIWindow* chat) { return chat ? chat->m_state : 0; }

void ChatWindowDuties::SaveChatLog(UIWindow*) {
    static const StandInKind kind("SaveChatLog: the chat window's log");
    NotBuilt(kind);
}

void ChatWindowDuties::SaveChatRoomLog(UIWindow*) {
    static const StandInKind kind("SaveChatRoomLog: the chat room's log");
    NotBuilt(kind);
}

UIWindow* ChatWindowDuties::NewSubChatWindow(int) {
    static const StandInKind kind("NewSubChatWindow: the sub chat windows");
    NotBuilt(kind);
    return nullptr;
}

UIWindow* ChatWindowDuties::NewWhisperWindow() {
    static const StandInKind kind("NewWhisperWindow: the whisper windows");
    NotBuilt(kind);
    return nullptr;
}

void ChatWindowDuties::SetWhisperNames(UIWindow*, const std::string&, const std::string&, const char*) {
    static const StandInKind kind("SetWhisperNames: the whisper windows");
    NotBuilt(kind);
}

WhisperNameBox* ChatWindowDuties::WhisperNames(UIWindow* chat) {
    UINewChatWnd* window = AsChat(chat);
    return window ? &window->WhisperNames() : nullptr;
}

UIWindow* ChatWindowDuties::MessageLine(UIWindow* chat) {
    UINewChatWnd* window = AsChat(chat);
    return window ? window->Input() : nullptr;
}

UIWindow* ChatWindowDuties::WhisperNameEdit(UIWindow* chat) {
    UINewChatWnd* window = AsChat(chat);
    return window ? window->WhisperEdit() : nullptr;
}

void RegisterNewChatWnd(UIWindowMgr& mgr) {
    RegisterWindowConstructor(UINewChatWnd::kWindowId, [&mgr](int) -> UIWindow* { return new UINewChatWnd(mgr); });
}

void UnregisterNewChatWnd() { UnregisterWindowConstructor(UINewChatWnd::kWindowId); }
