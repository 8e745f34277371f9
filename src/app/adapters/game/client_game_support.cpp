/*
 * These services let the game mode reach the session, the sound manager, the path finders, the
 * settings store and the window manager without knowing them directly. Most calls forward to a
 * global object, and where that object is held by pointer, a null check turns the call into a
 * no-op or a plain default answer. Windows are reached through the manager reference given at
 * construction, which must outlive this object. Replay chunks travel both ways by number: the
 * snapshot and restore switches pair the same numbers with the same owners, so a change to one
 * needs its match in the other.
 */
#include "app/adapters/game/client_game_support.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include "replay/replay_file_list.h"
#include "game/game_companion_commands.h"
#include "game/game_mode.h"
#include "game/running_game_mode.h"
#include "data/tables/guild_info.h"
#include "login/shortcut_settings.h"
#include "navigation/navi_route.h"
#include "platform/core/settings.h"
#include "session/session.h"
#include "app/adapters/session/client_name_lists.h"
#include "app/clientinfo/client_info.h"
#include "app/program_settings_key.h"
#include "shell/registry_settings.h"
#include "shell/sound/sound_mgr.h"
#include "app/static_objects.h"
#include "text/clipboard.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/hud/creature_info_wnds.h"
#include "windows/hud/count_input_wnds.h"
#include "windows/quest/entry_queue_mgr.h"
#include "world/world.h"
#include "shell/ui_messages.h"

namespace {

constexpr int kGaugeWidth = 60, kGaugeHeight = 9;
constexpr const char* kDefaultMusic = "bgm\\01.mp3";

// The integer is a borrowed pointer to the string's characters, good only while that string lives
// unchanged. It suits message arguments used during the call, not values kept for later.
intptr_t Text(const std::string& text) { return reinterpret_cast<intptr_t>(text.c_str()); }

} // namespace

void ClientGameSupport::SetUpPathFinding(CWorld& world) {
    // The path finder is skipped when the static objects do not exist, but the route finder is
    // bound either way.
    if (CStaticObjects* statics = CStaticObjects::Instance()) statics->PathFinder().SetAttr(world.m_attr);
    g_navi.BindWorld();
}

bool ClientGameSupport::HasTipsToShow() {
    CStaticObjects* statics = CStaticObjects::Instance();
    // Testing the switch first means the tips are not loaded for a player who turned them off.
    if (!g_showTipsAtStartup || !statics) return false;
    CTipList& tips = statics->TipOfTheDay();
    // Loading happens on first need, so later calls only count the tips already held.
    if (!tips.IsLoaded()) tips.LoadTipOfTheDay();
    return tips.Count() > 0;
}

// A failure to save is ignored.
void ClientGameSupport::SaveShortcutsAndUseLevels() {
    platform::SettingsStore& store = platform::ProcessSettings();
    const login::CharacterSettingsPlace place{&store, ProgramSettingsKey(), g_serviceType};
    login::SaveShortcutSettings(place, g_session);
    login::SaveSkillUseLevels(place, g_session);
    // One save after both writers covers the shortcuts and the skill use levels together.
    store.Save();
}

void ClientGameSupport::ClearGuildInfo() { g_guildInfo.Clear(); }

UIWindow* ClientGameSupport::CreatePlayerGauge(int x, int y) {
    auto* gauge = new UIPlayerGage;
    gauge->Create(kGaugeWidth, kGaugeHeight);
    // The gauge gets the addresses of the session's fields, not their values, so g_session must
    // outlive it.
    gauge->SetHpPtrs(&g_session.m_hp, &g_session.m_maxHp);
    gauge->SetSpPtrs(&g_session.m_sp, &g_session.m_maxSp);
    gauge->Move(x, y);
    m_mgr.AddWindowAtBottom(gauge);
    return gauge;
}

// Removal goes through the manager's delete queue, so callers should drop their pointer once they
// have called this.
void ClientGameSupport::DeleteWindow(UIWindow* window) { m_mgr.QueueWindowDelete(window); }

bool ClientGameSupport::IsMusicOn() { return g_soundMgr && g_soundMgr->m_musicOn != 0; }

void ClientGameSupport::PlayDefaultMusic() {
    if (g_soundMgr) g_soundMgr->PlayStream(kDefaultMusic, 0);
}

void ClientGameSupport::StopMusic() {
    if (g_soundMgr) g_soundMgr->StopStream();
}

void ClientGameSupport::PlayServerMusic(const std::string& file, int loops) {
    if (g_soundMgr) g_soundMgr->PlayStream(file.c_str(), loops);
}

void ClientGameSupport::StartWhisperTo(const std::string& name, const std::string& mark, const std::string& idCode) {
    m_mgr.DispatchUiMessage(ui_msg::kOpenWhisper, Text(name), Text(mark), Text(idCode));
}

void ClientGameSupport::SendNameRequest(const std::string& name) { m_mgr.SendNameRequest(name); }
bool ClientGameSupport::IsFriend(const std::string& name) { return IsFriendName(name); }
// The cast keeps the bits, so an id of -1 is looked up as 4294967295.
std::string ClientGameSupport::IdCodeText(int32_t id) { return CSession::GetIdCodeText(uint32_t(id)); }
bool ClientGameSupport::IsGuildMember(const std::string& name) { return IsGuildMemberName(name); }
bool ClientGameSupport::IsYellowAccount(int32_t accountId) { return IsYellowAid(uint32_t(accountId)); }
bool ClientGameSupport::IsAdminAccount(int32_t accountId) { return IsAdminAid(uint32_t(accountId)); }

void ClientGameSupport::ReturnPetToEgg() {
    // The leading :: on the next call picks the free function; without it this method would call
    // itself without end.
    ++m_petReturns;
    ::ReturnPetToEgg();
}

void ClientGameSupport::CopyToClipboard(const std::string& text) {
    text::SetClipboardBytes(g_language ? g_language->GetCodePage() : 0, text);
}

void ClientGameSupport::SendCompanionAiMessage(int companion, const int32_t record[6]) {
    const CGameMode* game = RunningGameMode();
    // Without a running game mode, or with a companion other than 0 or 1, the record is dropped
    // before any of its six values is read.
    if (!game || (companion != 0 && companion != 1)) return;
    const auto which = companion == 0 ? game::Companion::Homunculus : game::Companion::Mercenary;
    game::GiveAiMessage(game->World(), which, false, record[0], record[1], record[2], record[3], record[4], record[5]);
}

int ClientGameSupport::ServerType() { return g_serverType; }

// The file list names a new recording; empty when the typed name is taken.
std::string ClientGameSupport::ProposeReplayFileName() { return CReplayFileList::Instance().ProposeRecordingPath(); }

namespace {
// Chunk numbers are shared by the snapshot and restore switches below.
constexpr int kEntryQueueChunk = 12, kWindowChunk = 18, kManagerChunk = 19, kReservedChunk = 20;
}

std::vector<uint8_t> ClientGameSupport::ReplaySnapshot(int chunk) {
    switch (chunk) {
    case kWindowChunk: return m_mgr.SnapshotWindows();
    case kManagerChunk: return m_mgr.SnapshotManagerState();
    case kReservedChunk: return UIWindowMgr::SnapshotReserved();
    case kEntryQueueChunk: {
        CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
        return queue ? queue->MakeReplaySnapshot() : std::vector<uint8_t>{};
    }
    // A number without an owner here is noted in the pending routes and yields no bytes.
    default: m_pendingChunks.Reach(chunk); return {};
    }
}

void ClientGameSupport::RestoreReplayChunk(int chunk, const std::vector<uint8_t>& bytes) {
    // The manager takes an int length, so the size is capped at 2147483647 rather than wrapping to
    // a negative number.
    const int size = int(std::min<size_t>(bytes.size(), INT32_MAX));
    switch (chunk) {
    case kWindowChunk: m_mgr.RestoreWindows(bytes.data(), size); break;
    case kManagerChunk: m_mgr.RestoreManagerSnapshot(bytes.data(), size); break;
    case kReservedChunk: m_mgr.SkipSnapshotBlock(bytes.data(), size); break;
    case kEntryQueueChunk:
        // The entry queue takes the whole vector, so the capped size does not apply to it.
        if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->LoadReplaySnapshot(bytes);
        break;
    default: m_pendingChunks.Reach(chunk); break;
    }
}

std::string ClientGameSupport::CurrentFolder() {
    // The error_code overload reports failure without throwing; the path is then empty, and so is
    // the returned string.
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

void ClientGameSupport::OpenCommandWindow(int command1, int value1, int textId, int command2, int value2) {
    UICntWnd* window = OpenCountWindow(0, textId);
    if (!window) return;
    // Both commands go to the same new window in argument order, the first before the second.
    window->SendMsg(nullptr, command1, value1);
    window->SendMsg(nullptr, command2, value2);
}
