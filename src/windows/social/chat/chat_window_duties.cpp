/*
 * Forwards the window manager's requests to the concrete chat window classes, which the manager
 * sees only as plain UIWindow pointers. Each request casts to the class it needs and does nothing,
 * or returns null, when the window is missing or of another kind. Registration ties the window ids
 * to constructors.
 */
#include "windows/social/chat/chat_window_duties.h"

#include <functional>
#include <utility>

#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/manager/ui_window_registry.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "windows/social/chat/battle_msg_option_wnd.h"
#include "windows/social/chat/sub_chat_his_wnd.h"
#include "windows/social/chat/whisper_wnd.h"

namespace {

// Gives null for a null pointer as well as for another class, so callers need one test.
UINewChatWnd* AsChat(UIWindow* window) { return dynamic_cast<UINewChatWnd*>(window); }

std::function<void(UIWindow*)>& RoomLogSaver() {
    // Built on first use, so it can be set whatever the order of static initialisation; it starts
    // empty, which means no saver.
    static std::function<void(UIWindow*)> saver;
    return saver;
}

} // namespace

void SetChatRoomLogSaver(std::function<void(UIWindow*)> saver) { RoomLogSaver() = std::move(saver); }

void ChatWindowDuties::LayOutInputBar(UIWindow* chat) {
    if (UINewChatWnd* window = AsChat(chat)) window->InputBarToggled();
}

// m_state is read through the base class, so this works for any window, without a cast.
int ChatWindowDuties::ChatWindowState(UIWindow* chat) { return chat ? chat->m_state : 0; }

void ChatWindowDuties::SaveChatLog(UIWindow* chat) {
    if (UINewChatWnd* window = AsChat(chat)) window->SaveChatLog();
}

void ChatWindowDuties::SaveChatRoomLog(UIWindow* room) {
    if (room && RoomLogSaver()) RoomLogSaver()(room);
}

UIWindow* ChatWindowDuties::NewSubChatWindow(int index) {
    // The new window is handed to the caller and not kept here; without a manager there is none.
    return m_mgr ? new UISubChatHisWnd(*m_mgr, index) : nullptr;
}

UIWindow* ChatWindowDuties::NewWhisperWindow() { return m_mgr ? new UIWhisperWnd(*m_mgr) : nullptr; }

void ChatWindowDuties::SetWhisperNames(UIWindow* whisper, const std::string& partner, const std::string& shown,
                                       const char* code) {
    if (auto* window = dynamic_cast<UIWhisperWnd*>(whisper)) window->SetNames(partner, shown, code ? code : "");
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
    // The lambda keeps a reference to the manager, which must outlive the registration.
    RegisterWindowConstructor(UINewChatWnd::kWindowId, [&mgr](int) -> UIWindow* { return new UINewChatWnd(mgr); });
    RegisterSubChatWindows(mgr);
}

void UnregisterNewChatWnd() {
    UnregisterWindowConstructor(UINewChatWnd::kWindowId);
    UnregisterSubChatWindows();
}
