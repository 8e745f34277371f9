/*
 * Passes keyboard and text input on to the global window manager and the global language object.
 * ClientWindowMgr forwards its calls, and its setup and teardown install and clear the hook that
 * blocks sub-mode changes. ClientLanguage owns the IME, publishes it as the global context for its
 * own lifetime, and turns text events into bytes for the language object.
 */
#include "shell/client_input.h"

#include "shell/mode.h"
#include "text/ime_context.h"
#include "text/ime_windows.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/manager/ui_window_mgr.h"

namespace {
bool IsSubModeChangeBlocked() { return g_windowMgr.m_isSubModeChangeBlocked; }

// The IME windows live in the window manager.
class WindowMgrImeHost final : public IImeWindowHost {
public:
    UIWindow* OpenWindowById(int id) override { return g_windowMgr.OpenWindowById(id); }
    void CloseWindowById(int id) override { g_windowMgr.CloseWindowById(id); }
};
} // namespace

void ClientWindowMgr::SetupWindowManager(int width, int height) {
    // The size is set first, so the layout is loaded with the real screen size already known.
    g_windowMgr.SetScreenSize(width, height);
    g_windowMgr.LoadWindowLayout();
    SetSubModeChangeBlocker(&IsSubModeChangeBlocked);
}

void ClientWindowMgr::ReleaseWallpaper() { g_windowMgr.ReleaseWallpaper(); }

void ClientWindowMgr::DestroyAllWindowsAndSaveLayout() {
    g_windowMgr.DestroyAllWindows();
    g_windowMgr.SaveWindowLayout();
    SetSubModeChangeBlocker(nullptr);
}

bool ClientWindowMgr::HandleKeyInput(const KeyInput& key) { return g_windowMgr.HandleKeyInput(key.key, key.firstPress); }
bool ClientWindowMgr::IsTextInputOn() { return g_windowMgr.m_isTextInputOn; }
void ClientWindowMgr::ClearChatInput() { g_windowMgr.ClearChatInput(); }
bool ClientWindowMgr::IsChatEditFocused() { return g_windowMgr.IsChatEditFocused(); }
bool ClientWindowMgr::HandleShortcutKey(const KeyInput& key) { return g_windowMgr.HandleShortcutKey(key.key); }
int ClientWindowMgr::SendKeyToFocusWindow(const KeyInput& key) { return g_windowMgr.SendKeyToFocusWindow(key.key); }
std::string ClientWindowMgr::HomePageAddress() { return g_windowMgr.m_homePage; }

ClientLanguage::ClientLanguage() { SetImeContext(&m_ime); }
// This clears the context whoever set it, so only one ClientLanguage should be alive at a time.
ClientLanguage::~ClientLanguage() { SetImeContext(nullptr); }

void ClientLanguage::OnTextEvent(const platform::Event& event, bool textInputOn) {
    if (!g_language) return;
    text::PlatformIme::Outcome outcome = m_ime.OnEvent(*g_language, event);
    // The IME windows are refreshed before the text-input test, so they follow the IME even while
    // typed bytes are being dropped.
    if (outcome.imeHandled) {
        WindowMgrImeHost host;
        RefreshImeWindows(*g_language, host);
    }
    if (!textInputOn) return;
    // Without the cast a byte from 0x80 up turns negative where char is signed: 0xb8 would widen
    // to -72 instead of 184.
    for (char c : outcome.typedBytes) g_language->OnChar(static_cast<unsigned char>(c));
}

void ClientLanguage::OnKeyDown(const KeyInput& key) {
    if (g_language) g_language->OnKeyDown(key.key);
}
