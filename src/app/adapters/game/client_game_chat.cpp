/*
 * Carries out the chat's requests by passing them to the window manager, session, keyboard state,
 * file layer, Lua scripts and sound manager. The window manager is held by reference and must
 * outlive this object; the others are reached through globals at the time of the call. Where one
 * of those can be missing, the request ends in false, null, an empty result or no action.
 */
#include "app/adapters/game/client_game_chat.h"

#include "data/tables/guild_info.h"
#include "data/lua/lua_bridge.h"
#include "files/file_mgr.h"
#include "platform/core/process.h"
#include "platform/window/window.h"
#include "session/session.h"
#include "shell/frame_timer.h"  // the remaining chat commands
#include "shell/sound/sound_mgr.h"
#include "text/key_state.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "shell/ui_messages.h"

namespace {

// The signature lists the inputs before ">" and the outputs after it; outputs are passed as
// pointers. False means that the bridge is missing or closed or that the call failed, so outputs
// are to be used after true.
template <class... Values> bool CallLua(const char* name, const char* signature, Values&&... values) {
    CLuaBridge* lua = g_session.LuaBridge();
    return lua && lua->IsOpen() && lua->CallByName(name, signature, values...);
}
} // namespace

std::string ClientGameChat::GetChatMsg() { return m_mgr.GetChatMsg(); }
void ClientGameChat::SetChatMsg(const std::string& text) { m_mgr.SetChatMsg(text.c_str()); }
void ClientGameChat::ClearChatMsg() { m_mgr.ClearChatMsg(); }

void ClientGameChat::ChatUiMessage(int message, const std::string& text, uint32_t colour, int displayType) {
    // The text travels as a pointer inside an integer. An empty text becomes 0, except for
    // kChatLine, which still gets a pointer to an empty string. The pointer belongs to the
    // caller's string, so a receiver that keeps the text has to copy it.
    const intptr_t textArg = text.empty() && message != ui_msg::kChatLine ? 0 : reinterpret_cast<intptr_t>(text.c_str());
    m_mgr.DispatchUiMessage(message, textArg, intptr_t(colour), displayType);
}

bool ClientGameChat::IsInChatRoom() { return m_mgr.FindWindowById(window_ids::kChatRoomWnd) != nullptr; }

void ClientGameChat::InvalidateChatInput() {
    if (UIWindow* chat = m_mgr.FindWindowById(window_ids::kChatWnd)) chat->Invalidate();
}

int ClientGameChat::ChatMode() { return g_chatMode; }

bool ClientGameChat::IsCtrlHeld() { return text::KeyState::IsCtrlHeld(); }
bool ClientGameChat::IsAltHeld() { return (text::KeyState::Modifiers() & platform::kModAlt) != 0; }

std::string ClientGameChat::FontEscape() {
    const char* escape = g_language ? g_language->GetFontEscape(false) : nullptr;
    // A std::string cannot be built from a null pointer, so a missing escape becomes an empty
    // string.
    return escape ? escape : "";
}

int32_t ClientGameChat::GuildId() { return g_guildInfo.m_guildId; }

// The chat command's page goes to the shared browser, asked at the screen's size.
bool ClientGameChat::OpenWebAddress(const std::string& address) {
    CWebBrowser* browser = g_windowMgr.GetSharedBrowser(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight);
    return browser && browser->Navigate(address);
}

std::optional<std::vector<uint8_t>> ClientGameChat::ReadDataFile(const std::string& name) {
    uint32_t size = 0;
    const FileBlock data = GetFileMgr().GetData(name, &size, false);
    if (!data) return std::nullopt;
    // The bytes are copied because the block goes out of scope on return.
    return std::vector<uint8_t>(data.get(), data.get() + size);
}

std::vector<std::string> ClientGameChat::HelpLines() {
    std::vector<std::string> lines;
    int count = 0;
    if (!CallLua("GetTableSizeForC", "s>d", "HelpMsgStr", &count)) return lines;
    for (int i = 1; i <= count; ++i) {
        std::string line;
        if (CallLua("getHelpMsg", "d>s", i, &line)) lines.push_back(line);
    }
    return lines;
}

void ClientGameChat::SetEffectVolume(int volume) {
    if (!g_soundMgr) return;
    // One volume drives both the plain and the 3D sounds, so the two stay in step.
    g_soundMgr->SetSoundVolume(volume);
    g_soundMgr->Set3dSoundVolume(volume);
}

void ClientGameChat::SetMusicVolume(int volume) {
    if (g_soundMgr) g_soundMgr->SetStreamVolume(volume);
}

// --- the remaining chat commands ---
bool ClientGameChat::IsFrameSkipOn() { return CFrameTimer::IsFixedStep(); }
void ClientGameChat::SetFrameSkip(bool on) { CFrameTimer::SetFixedStep(on); }
// The caller gets the address of the sound manager's own field and changes it in place; it must
// not keep the pointer past the manager's life.
int32_t* ClientGameChat::ButtonSoundOnlySwitch() { return g_soundMgr ? &g_soundMgr->m_buttonSoundOnly : nullptr; }
// --- end of the remaining chat commands ---

