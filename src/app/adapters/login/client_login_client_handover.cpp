// The client's side of the login's character-server exchange, zone
// hand-over and replay entry: per-character settings, the "\TalCash" value
// and the replay file list.
#include <cstring>

#include "login/shortcut_settings.h"
#include "platform/core/settings.h"
#include "replay/replay_file_list_placeholder.h"
#include "replay/replay_mgr_placeholder.h"
#include "session/session.h"
#include "app/adapters/login/client_login_client.h"
#include "app/clientinfo/client_info.h"
#include "shell/globals.h"
#include "app/program_settings_key.h"
#include "text/language_globals.h"
#include "shell/registry_settings.h"

namespace {

constexpr int kReplayPlayback = 6;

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

bool ClientLoginClient::OpenReplayFile() {
    return CReplayFileList::Instance().OpenReplayFile(int(ReplayHeader::kSize)) == 1;
}

std::vector<login::ServerEntry> ClientLoginClient::ReplayServers() {
    std::vector<login::ServerEntry> servers;
    for (const auto& entry : CReplayFileList::Instance().m_servers) servers.push_back(login::ReadServerEntry(entry.data()));
    return servers;
}

void ClientLoginClient::SetReplayServers(const std::vector<login::ServerEntry>& servers) {
    auto& kept = CReplayFileList::Instance().m_servers;
    kept.assign(servers.size(), {});
    for (size_t i = 0; i < servers.size(); ++i) login::WriteServerEntry(servers[i], kept[i].data());
}

std::vector<std::string> ClientLoginClient::RefreshReplayFiles() {
    CReplayFileList& list = CReplayFileList::Instance();
    list.Refresh();
    std::vector<std::string> names;
    for (int i = 0; i < list.FileCount(); ++i) names.push_back(list.DisplayName(i));
    return names;
}

std::optional<login::ReplayStart> ClientLoginClient::StartReplay() {
    CReplayMgr::Instance().SetState(kReplayPlayback);
    const auto& header = CReplayFileList::Instance().Header();
    if (!header) return std::nullopt;
    login::ReplayStart start;
    std::memcpy(start.playerName, header->playerName, sizeof start.playerName);
    std::memcpy(start.mapName, header->mapName, sizeof start.mapName);
    start.words[0] = header->words[0];
    start.words[1] = header->words[1];
    start.x = header->x, start.y = header->y, start.dir = header->dir;
    start.chatShown = header->windowState[6];
    start.shortcutBarShown = header->windowState[7];
    return start;
}

void ClientLoginClient::RestoreReplaySnapshot() {
    // PLACEHOLDER: the session snapshot's layout comes with the replay
    // player; the chunk is read and nothing is restored from it.
    (void)CReplayMgr::Instance().ReadChunk(3);
}
