// The replay branch of the login: a replay file supplies the server list,
// the character and the map, and the game mode starts in playback.
#include <cstring>

#include "login/char_packets.h"
#include "login/login_messages.h"
#include "login/login_mode.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

namespace {

constexpr int kUiListDone = 40, kUiSetChoice = 80;
constexpr int kBoxButtonSet4 = 4;

const char kWarning2[] = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\warning2.bmp";
// "The replay file was not found."
const char kReplayNotFound[] =
    "\xb8\xae\xc7\xc3\xb7\xb9\xc0\xcc\x20\xc6\xc4\xc0\xcf\xc0\xbb\x20\xc3\xa3\xc1\xf6\x20\xb8\xf8\xc7\xcf\xbf\xb4"
    "\xbd\xc0\xb4\xcf\xb4\xd9\x2e";

} // namespace

void CLoginMode::EnterReplayState(int state) {
    switch (state) {
    case kReplayNotice:
        ApplyNameBalloonOption();
        m_client.PrepareReplayList();
        m_background = kWarning2;
        m_windows.SetWallpaper(m_background);
        m_windows.OpenWindow(window_ids::kNoticeConfirmWnd);
        m_windows.SendWindowMsg(window_ids::kNoticeConfirmWnd, kUiSetChoice, 10026);
        return;
    case kReplayOpen:
        if (m_client.OpenReplayFile()) {
            RequestState(kReplayStart);
            return;
        }
        m_windows.ErrorMsg(kReplayNotFound, kBoxButtonSet4);
        RequestState(kReplayServerList);
        return;
    case kReplayServerList:
        m_servers = m_client.ReplayServers();
        SendMsg(login_msg::kReplayList);
        [[fallthrough]];
    case kReplayChoice:
        ShowBackground();
        m_windows.OpenWindow(window_ids::kSelectReplayWnd);
        for (const std::string& name : m_client.RefreshReplayFiles()) m_windows.AddListItem(window_ids::kSelectReplayWnd, name, {});
        m_windows.SendWindowMsg(window_ids::kSelectReplayWnd, kUiListDone);
        m_client.SetReplayServers(m_servers);
        return;
    case kReplayStart: StartReplay(); return;
    default: return;
    }
}

void CLoginMode::StartReplay() {
    const auto header = m_client.StartReplay();
    // A header that cannot be read, or whose map name could not be a map
    // file, starts nothing: back to the list as for a missing file.
    if (!header || !login::IsSafeMapName(std::string_view(header->mapName, sizeof header->mapName))) {
        m_windows.ErrorMsg(kReplayNotFound, kBoxButtonSet4);
        RequestState(kReplayServerList);
        return;
    }
    // The 64-byte form: the header's name need not end within its field.
    using SetName64 = void (CSession::*)(const char (&)[64]);
    (g_session.*static_cast<SetName64>(&CSession::SetPlayerName))(header->playerName);
    const std::string map(header->mapName, strnlen(header->mapName, sizeof header->mapName));
    std::memset(g_session.m_curMap, 0, sizeof g_session.m_curMap);
    std::memcpy(g_session.m_curMap, map.data(), map.size());
    g_session.m_mapType = header->mapType;
    g_session.SetPlayerPos(header->x, header->y, header->dir);
    m_client.ApplyReplayUiState(header->chatShown, header->shortcutBarShown);
    m_client.RestoreReplaySnapshot();
    m_client.ChangeMode(1, map + ".rsw");
}
