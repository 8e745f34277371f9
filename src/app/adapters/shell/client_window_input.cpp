#include "app/adapters/shell/client_window_input.h"

#include "platform/core/settings.h"
#include "platform/window/keys.h"
#include "app/adapters/shell/client_file_layer.h"
#include "shell/mode.h"
#include "text/ime_context.h"
#include "text/key_state.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ime_windows.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_layout_store.h"

namespace {
// The language object's IME, asked whether a composition runs.
const text::PlatformIme* g_composingIme = nullptr;

// The keyboard's position codes (USB usage numbers) of the letter, comma and
// period keys, as the classic scan codes the hot-key translation reads.
int ClassicScanCode(int usage) {
    static constexpr int kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                         0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (usage >= 4 && usage < 4 + 26) return kLetters[usage - 4];
    if (usage == 54) return 0x33;  // comma
    if (usage == 55) return 0x34;  // period
    return 0;
}

// While the IME composes, a key reaches the manager as the composing key
// (229) with its scan code in bits 16..23, as the hot-key translation expects.
void ToManagerKey(const KeyInput& key, int* vk, int* lParam) {
    *lParam = (ClassicScanCode(key.scancode) << 16) | 1;
    *vk = g_composingIme && g_composingIme->IsComposing() ? platform::keys::kProcessKey : key.key;
}

bool IsSubModeChangeBlocked() { return g_windowMgr.m_isSubModeChangeBlocked; }

// The window layout lives under the program key of the client information.
std::string LayoutKey() { return WindowLayoutKey(ClientInfoSource().ProductRegKey()); }

// The IME windows live in the window manager.
class WindowMgrImeHost final : public IImeWindowHost {
public:
    UIWindow* OpenWindowById(int id) override { return g_windowMgr.OpenWindowById(id); }
    void CloseWindowById(int id) override { g_windowMgr.CloseWindowById(id); }
};
} // namespace

void ClientWindowMgr::SetupWindowManager(int width, int height) {
    g_windowMgr.SetScreenSize(width, height);
    g_windowMgr.LoadWindowLayout(platform::ProcessSettings(), LayoutKey());
    SetSubModeChangeBlocker(&IsSubModeChangeBlocked);
}

void ClientWindowMgr::ReleaseWallpaper() { g_windowMgr.ReleaseWallpaper(); }

void ClientWindowMgr::DestroyAllWindowsAndSaveLayout() {
    g_windowMgr.DestroyAllWindows();
    g_windowMgr.SaveWindowLayout(platform::ProcessSettings(), LayoutKey());
    SetSubModeChangeBlocker(nullptr);
}

void ClientWindowMgr::SetHeldModifiers(uint16_t modifiers) { text::KeyState::SetModifiers(modifiers); }

bool ClientWindowMgr::HandleKeyInput(const KeyInput& key) {
    int vk = 0, lParam = 0;
    ToManagerKey(key, &vk, &lParam);
    return g_windowMgr.HandleKeyInput(vk, lParam, true);
}
// The key just handled decided whether its typed character goes on to text.
bool ClientWindowMgr::IsTextInputOn() { return g_windowMgr.m_passCharToInput != 0; }
void ClientWindowMgr::ClearChatInput() { g_windowMgr.ResetChatEditText(); }
bool ClientWindowMgr::IsChatEditFocused() { return g_windowMgr.IsChatEditFocused(); }
// A held key's repeats carry the previous-state bit, so they never match a letter key.
bool ClientWindowMgr::HandleShortcutKey(const KeyInput& key) {
    int vk = 0, lParam = 0;
    ToManagerKey(key, &vk, &lParam);
    if (!key.firstPress) lParam |= 1 << 30;
    return g_windowMgr.HandleLetterShortcutKey(vk, lParam);
}
int ClientWindowMgr::SendKeyToFocusWindow(const KeyInput& key) { return g_windowMgr.SendKeyToFocusWindow(key.key); }
std::string ClientWindowMgr::HomePageAddress() { return g_windowMgr.m_homePage; }

ClientLanguage::ClientLanguage() { g_composingIme = &m_ime; }
ClientLanguage::~ClientLanguage() { g_composingIme = nullptr; }

void ClientLanguage::OnTextEvent(const platform::Event& event, bool textInputOn) {
    if (!g_language) return;
    text::PlatformIme::Outcome outcome = m_ime.OnEvent(*g_language, event);
    if (outcome.imeHandled) {
        WindowMgrImeHost host;
        RefreshImeWindows(*g_language, host);
    }
    if (!textInputOn) return;
    for (char c : outcome.typedBytes) g_language->OnChar(static_cast<unsigned char>(c));
}

void ClientLanguage::OnKeyDown(const KeyInput& key) {
    if (g_language) g_language->OnKeyDown(key.key);
}
