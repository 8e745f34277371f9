/*
 * Answers the window manager's questions about input, session, whispers and sounds by reading the
 * client's globals at the moment of each call; the class holds no data of its own. Where the
 * current mode, the map properties or the sound manager is absent, the method gives a neutral
 * answer or does nothing. Actions go the other way, as messages to the current mode, packets to
 * the connection and flags set in the session.
 */
#include "app/adapters/ui/client_window_mgr_neighbours.h"

#include <algorithm>

#include "data/lua/lua_bridge.h"
#include "data/tables/guild_info.h"
#include "files/res_mgr.h"
#include "shell/sound/sound_mgr.h"
#include "data/tables/map_property_mgr.h"
#include "replay/replay_recorder.h"
#include "net/qvn_connection.h"
#include "session/session.h"
#include "app/adapters/session/client_name_lists.h"
#include "shell/globals.h"
#include "shell/mouse.h"
#include "platform/window/window.h"
#include "text/key_state.h"
#include "text/language_globals.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "windows/social/chat/new_chat_wnd.h"  // the chat mode

bool ClientWindowMgrNeighbours::GetWindowInfo(int windowId, int* width, int* height, int* x, int* y) {
    // The letters before > stand for the script's arguments and those after it for its results, so
    // one number goes in and four come out. They must match the LuaArg and LuaOut values in count
    // and order.
    return g_session.LuaBridge()->CallByName("GetWindowInfo", "d>dddd", LuaArg(windowId), LuaOut(width), LuaOut(height),
                                             LuaOut(x), LuaOut(y));
}

int32_t ClientWindowMgrNeighbours::CurrentMapProperty(int32_t key) {
    const CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    // The lookup goes by the current map's type together with the key; 0 is also the answer when
    // there is no property table.
    return properties ? properties->GetProperty(g_session.m_mapType, key) : 0;
}

bool ClientWindowMgrNeighbours::IsReplayPlaying() { return CReplayMgr::Instance().IsPlaying(); }
int ClientWindowMgrNeighbours::ServiceType() { return g_serviceType; }

int ClientWindowMgrNeighbours::GetOptionValue(const char* name, int defaultValue) {
    return g_session.GetOptionValue(name, defaultValue);
}

void ClientWindowMgrNeighbours::SetStoreSearchOpen(bool open) { g_session.m_isStoreSearchOpen = open ? 1 : 0; }

void ClientWindowMgrNeighbours::SendModeMsg(int message, intptr_t a) {
    // A message sent while no mode is current is dropped, not kept for the next mode.
    if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->SendMsg(message, a);
}

// --- Input ---

WindowMgrMouseState ClientWindowMgrNeighbours::ReadMouse() {
    // The values are matched to the fields by position, so their order must follow the declaration
    // of WindowMgrMouseState.
    return {g_mouse.GetXPos(), g_mouse.GetYPos(), g_mouse.GetLBtn(), g_mouse.GetRBtn(), g_mouse.IsSwapped(),
            g_mouse.GetWheel(), g_mouse.GetDeltaX(), g_mouse.GetDeltaY()};
}

// The window procedure notes the modifiers of every key event; Tab is no
// modifier there, so it never counts as held.
bool ClientWindowMgrNeighbours::IsKeyHeld(int vk) {
    const uint16_t held = text::KeyState::Modifiers();
    // 16, 17 and 18 are the Windows virtual-key codes of Shift, Ctrl and Alt.
    switch (vk) {
    case 16: return (held & platform::kModShift) != 0;
    case 17: return (held & platform::kModCtrl) != 0;
    case 18: return (held & platform::kModAlt) != 0;
    default: return false;
    }
}

int ClientWindowMgrNeighbours::GetBehaviorOfHotKey(int key, int modifier) {
    int behaviour = -1;
    CLuaBridge* lua = g_session.LuaBridge();
    // A missing bridge or a failed script call gives -1, whatever the output variable holds by
    // then.
    if (!lua || !lua->CallByName("GetBehaviorOfHotKey", "dd>d", LuaArg(key), LuaArg(modifier), LuaOut(&behaviour)))
        return -1;
    return behaviour;
}

bool ClientWindowMgrNeighbours::SendPacket(uint8_t* packet, int length) {
    return CQvnConnection::Instance().SendPacket(length, packet);
}

uint32_t ClientWindowMgrNeighbours::AccountId() { return static_cast<uint32_t>(g_session.m_aid); }
bool ClientWindowMgrNeighbours::HasGameMode() { return g_modeMgr.GetGameMode() != nullptr; }
bool ClientWindowMgrNeighbours::HasCurrentMode() { return g_modeMgr.m_curMode != nullptr; }
// Either sign is enough: a quit request, or the mode manager no longer looping.
bool ClientWindowMgrNeighbours::IsQuitting() { return g_isQuitRequested || !g_modeMgr.m_isLooping; }
void ClientWindowMgrNeighbours::Disconnect() { CQvnConnection::Instance().Disconnect(); }

// --- Session ---

bool ClientWindowMgrNeighbours::HasCompanion(Companion which) {
    // An id of 0 in the session means that the player has no such companion.
    switch (which) {
    case Companion::Pet: return g_session.m_petId != 0;
    case Companion::Homunculus: return g_session.m_homunId != 0;
    case Companion::Mercenary: return g_session.m_merId != 0;
    }
    return false;
}

// A member while the guild record names a guild (the guild key opens the
// guild window, else the guild helper).
bool ClientWindowMgrNeighbours::IsGuildMember() { return g_guildInfo.m_guildId != 0; }
bool ClientWindowMgrNeighbours::IsClanMember() { return g_session.m_isClanMember != 0; }
bool ClientWindowMgrNeighbours::PartyHasMembers() { return g_session.GetPartyMemberCount() > 0; }
int ClientWindowMgrNeighbours::ChatTarget() { return g_chatMode; }

// The macros as the settings gave them at start and the macro window saves them.
std::string ClientWindowMgrNeighbours::ChatMacro(int index) {
    // Both ends are checked, so a bad index gives an empty macro: with ten entries, 0 to 9 are
    // read and 10 returns empty text. The cast keeps the comparison between signed numbers.
    if (index < 0 || index >= static_cast<int>(g_session.m_emotionTable.size())) return {};
    return g_session.m_emotionTable[size_t(index)];
}

bool ClientWindowMgrNeighbours::IsEmotionMessage(const std::string& text) {
    return g_session.IsEmotionMessage(text.c_str());
}

int ClientWindowMgrNeighbours::ParseChatCommand(const std::string& line, int& id, std::string (&args)[3]) {
    return g_session.ParseChatCommand(line.c_str(), id, args);
}

void ClientWindowMgrNeighbours::ToggleDisplaySwitch() {
    // Any non-zero value becomes 0 and 0 becomes 1, so after a toggle the field is exactly 0 or 1.
    g_session.m_isDisplaySwitchOn = g_session.m_isDisplaySwitchOn ? 0 : 1;
}

void ClientWindowMgrNeighbours::ClearCompanionCommand(Companion which) {
    // A pet matches neither test, so the call does nothing for it.
    if (which == Companion::Homunculus) g_session.ClearHomunCommand();
    if (which == Companion::Mercenary) g_session.ClearMerCommand();
}

// A machine short of memory, the detail-level window's own check box, and
// the sprite and texture quality at their highest.
bool ClientWindowMgrNeighbours::WantsDetailLevelWindow() {
    constexpr int kHighest = 2;
    // The highest level is also passed as the default, so an option with no value of its own
    // counts as highest. A SPRITEMODE of 1 is enough to make the answer false.
    return g_session.m_isLowMemory != 0 && g_session.m_bAutoOpenDetailWindowIfLowMemory != 0 &&
           g_session.GetOptionValue("SPRITEMODE", kHighest) == kHighest &&
           g_session.GetOptionValue("TEXTUREMODE", kHighest) == kHighest;
}

std::string ClientWindowMgrNeighbours::PlayerName() { return g_session.GetPlayerName(); }
void ClientWindowMgrNeighbours::SetBookingStatusOpen(bool open) { g_session.m_mapInfo.m_isWindowOpen = open ? 1 : 0; }

// --- Whispers ---

// The friend option window's three check boxes stand for the session's
// stored whisper options.
IWindowMgrSessionNeighbours::WhisperOptions ClientWindowMgrNeighbours::GetWhisperOptions() {
    // The stored numbers become plain yes or no here. Designated initialisers must keep the order
    // in which WhisperOptions declares its fields.
    return {.forOthers = g_session.m_isShowWhisperWnd != 0,
            .forFriends = g_session.m_isShowWhisperWnd_Friend != 0,
            .buttonSound = g_session.m_isPlayWhisperOpenSound != 0};
}

bool ClientWindowMgrNeighbours::IsInFriendList(const std::string& name) { return IsFriendName(name); }
// Without the leading :: the method would call itself without end, since it shares its name with
// the free function.
bool ClientWindowMgrNeighbours::IsGuildMemberName(const std::string& name) { return ::IsGuildMemberName(name); }

// This asks the session's own check, not the free function of the same name that IsInFriendList
// calls, so the two answers can differ.
bool ClientWindowMgrNeighbours::IsFriendLookAlike(const std::string& name) { return g_session.IsFriendName(name); }
bool ClientWindowMgrNeighbours::IsGuildMemberLookAlike(const std::string& name) {
    return g_session.IsGuildMemberLookAlike(name);
}
std::string ClientWindowMgrNeighbours::GetIdCodeText(uint32_t number) { return CSession::GetIdCodeText(number); }

// --- Sounds ---

bool ClientWindowMgrNeighbours::HasResource(const char* name) {
    // Without a resource manager every name counts as missing.
    CResMgr* resources = GetResMgr();
    return resources && resources->Exists(name);
}

void ClientWindowMgrNeighbours::PlayWave(const char* name, float x, float y, float z, int maxDistance,
                                         int minDistance, float volume) {
    // The sound is skipped when there is no sound manager, and the caller is not told.
    if (g_soundMgr) g_soundMgr->PlayWave(name, x, y, z, maxDistance, minDistance, volume);
}
