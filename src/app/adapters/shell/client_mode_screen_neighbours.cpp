/*
 * Answers the modes' drawing requests by forwarding each call to a global: the window manager, the
 * session, the mouse, the key state or the resource manager. Nothing is cached, so each answer
 * reflects the global's state at the moment of the call. Window pointers are passed through as
 * they are.
 */
#include "app/adapters/shell/client_mode_screen_neighbours.h"

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "session/session.h"
#include "shell/mouse.h"
#include "text/key_state.h"
#include "text/language_globals.h"
#include "ui/manager/ui_window_mgr.h"

void ClientModeWindows::DispatchUiMessage(int message, intptr_t a, intptr_t b) {
    g_windowMgr.DispatchUiMessage(message, a, b);
}
bool ClientModeWindows::AddWindow(UIWindow* window) { return g_windowMgr.AddWindow(window); }
void ClientModeWindows::BringToTop(UIWindow* window) { g_windowMgr.BringToTop(window); }
void ClientModeWindows::QueueWindowDelete(UIWindow* window) { g_windowMgr.QueueWindowDelete(window); }
void ClientModeWindows::DrawBitmapAt(int x, int y, const char* bitmapName) {
    g_windowMgr.DrawBitmapAt(x, y, bitmapName);
}

std::string ClientModeSession::ReplaceUnderscores(const std::string& text) {
    return g_session.ReplaceUnderscores(text);
}
uint32_t ClientModeSession::AccountId() { return uint32_t(g_session.m_aid); }
std::string ClientModeSession::ServerName() { return g_session.m_serverName; }
int ClientModeSession::ServiceType() { return g_serviceType; }

int ClientModeInput::MouseX() { return g_mouse.GetXPos(); }
int ClientModeInput::MouseY() { return g_mouse.GetYPos(); }
// With swapped buttons the right button's state is returned, so callers can treat the result as
// the main button whichever hand the mouse is set for.
int ClientModeInput::PrimaryButton() { return g_mouse.IsSwapped() ? g_mouse.GetRBtn() : g_mouse.GetLBtn(); }
bool ClientModeInput::IsCtrlHeld() { return text::KeyState::IsCtrlHeld(); }

// The cast is checked at run time: a name that yields a resource of another type gives null, as
// does a null from the manager, so callers must test the result.
CActRes* ClientModeResources::GetAction(const char* name) {
    return dynamic_cast<CActRes*>(GetResMgr()->Get(name));
}
CSprRes* ClientModeResources::GetSprite(const char* name) {
    return dynamic_cast<CSprRes*>(GetResMgr()->Get(name));
}
