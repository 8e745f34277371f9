// The client's side of the login's character-server exchange, zone
// hand-over and replay entry: per-character settings, the "\TalCash" value
// and the replay file list.
#include <algorithm>
#include <cstring>

#include "files/data_path.h"
#include "login/shortcut_settings.h"
#include "net/map_file_name.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "replay/replay_file_list.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "app/adapters/login/client_login_client.h"
#include "app/clientinfo/client_info.h"
#include "shell/globals.h"
#include "app/program_settings_key.h"
#include "text/language_globals.h"
#include "shell/registry_settings.h"

namespace {

constexpr int kReplayPlayback = 6;
constexpr int kLocalServerType = 2;

} // namespace

void ClientLoginClient::LoadCharacterSettings() {
    const login::CharacterSettingsPlace place{&platform::ProcessSettings(), ProgramSettingsKey(), g_serviceType};
    login::LoadShortcutSettings(place, g_session);
    login::LoadSkillUseLevels(place, g_session);
}

void ClientLoginClient::ResetCashCategory() {
    platform::SettingsStore& store = platform::ProcessSettings();
    store.SetNumber(ProgramSettingsKey() + "\\TalCash", "CASH_CATEGORY", 0);
    store.Save();  // a failure to save is ignored
}

void ClientLoginClient::PrepareReplayList() { CReplayFileList::Instance().SetReplayMgr(&CReplayMgr::Instance()); }

namespace {

// A replay plays only on a map this client has, and, unless this client is
// a local one, when it was recorded against the same server type. False
// (logged, the file closed) for one that cannot.
bool AcceptOpenedReplay(CReplayFileList& list) {
    const ReplayHeader& header = *list.Header();
    const std::string map(header.mapName);
    std::string refusal;
    if (!net::IsSafeMapName(map)) refusal = "its map name is not a map file's name";
    else if (!FileExists(map + ".rsw")) refusal = "its map " + map + " is not known";
    else if (header.serverType != g_serverType && g_serverType != kLocalServerType)
        refusal = "it was recorded against another server type";
    if (refusal.empty()) return true;
    platform::LogLine("replay: " + list.Path() + " refused: " + refusal);
    CReplayMgr::Instance().CloseFile();
    list.ForgetOpened();
    return false;
}

} // namespace

bool ClientLoginClient::OpenReplayFile() {
    CReplayFileList& list = CReplayFileList::Instance();
    return list.OpenReplayFile() == 1 && AcceptOpenedReplay(list);
}

std::vector<login::ServerEntry> ClientLoginClient::ReplayServers() {
    std::vector<login::ServerEntry> servers;
    for (const auto& entry : CReplayFileList::Instance().m_servers) servers.push_back(login::ReadServerEntry(entry.data()));
    return servers;
}

void ClientLoginClient::SetReplayServers(const std::vector<login::ServerEntry>& servers) {
    auto& kept = CReplayFileList::Instance().m_servers;
    kept.assign(std::min(servers.size(), CReplayFileList::kMaxServers), {});
    for (size_t i = 0; i < kept.size(); ++i) login::WriteServerEntry(servers[i], kept[i].data());
}

std::vector<std::string> ClientLoginClient::RefreshReplayFiles() {
    CReplayFileList& list = CReplayFileList::Instance();
    list.ScanReplayFolder();
    std::vector<std::string> names;
    for (int i = 0; i < list.EntryCount(); ++i) names.push_back(list.GetEntryName(i));
    return names;
}

// The file chosen in the list window is held to the same rules as one
// opened again after a replay: one on a map this client lacks starts nothing.
std::optional<login::ReplayStart> ClientLoginClient::StartReplay() {
    CReplayFileList& list = CReplayFileList::Instance();
    if (list.Header() && !AcceptOpenedReplay(list)) return std::nullopt;
    CReplayMgr::Instance().SetState(kReplayPlayback);
    const ReplayHeader* header = list.Header();
    if (!header) return std::nullopt;
    login::ReplayStart start;
    std::memcpy(start.playerName, header->playerName, sizeof start.playerName);
    std::memcpy(start.mapName, header->mapName, sizeof start.mapName);
    start.mapType = header->mapType;
    start.x = header->cellX, start.y = header->cellY, start.dir = header->dir;
    start.chatShown = header->options[CReplayMgr::kChatOption];
    start.shortcutBarShown = header->options[CReplayMgr::kShortcutOption];
    return start;
}

// The character comes back before the game mode starts; the game mode's
// start restores the session's other chunks once the map is loaded.
void ClientLoginClient::RestoreReplaySnapshot() {
    constexpr int kCharacterChunk = 3;
    g_session.ResetForReplay();
    g_session.LoadReplayCharInfo(CReplayMgr::Instance().ReadChunk(kCharacterChunk));
}
