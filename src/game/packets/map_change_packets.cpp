// The zone server moves the user (0x0091: a warp, a portal, a teleport) and
// answers the tick request with its clock (0x007F). A move to another map
// asks the mode manager for a new game mode on it; a move inside the map
// rebuilds the world in place. The map name becomes a file name: anything
// but a plain name is refused, and the user stays where they are.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "replay/replay_recorder.h"
#include "net/map_file_name.h"
#include "net/net_alerts.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

namespace {

constexpr int kNameOffset = 2, kNameBytes = 16, kCellXOffset = 18, kCellYOffset = 20;
constexpr int kGameMode = 1;
constexpr int kWaitTextMsg = 121, kModalResultOnMove = 148;
constexpr int kReplayRecording = 2, kReplayRecordingEnds = 3, kReplayPlaying = 7, kReplayPlayingEnds = 8;
constexpr int kUiStorePosition = 87;

// The name field: at most its 16 bytes, fewer in a short packet.
std::string_view NameField(const uint8_t* packet, int length) {
    const int bytes = std::clamp(length - kNameOffset, 0, kNameBytes);
    return std::string_view(reinterpret_cast<const char*>(packet) + kNameOffset, size_t(bytes));
}

std::string CurrentMap() { return std::string(g_session.m_curMap, strnlen(g_session.m_curMap, sizeof g_session.m_curMap)); }

} // namespace

void CGameMode::RegisterMapChangeHandlers() {
    m_pump.On(0x0091, [this](const uint8_t* p, int n) { OnPacket0091(p, n); });
    m_pump.On(0x007F, [this](const uint8_t* p, int n) { OnPacket007F(p, n); });
}

void CGameMode::OnPacket0091(const uint8_t* packet, int length) {
    const std::optional<std::string> map = net::SafeMapStem(NameField(packet, length));
    if (!map) {
        if (!m_refusedMapLogged) NetLog("a map change to a name that is not a plain map name was refused");
        m_refusedMapLogged = true;
        return;
    }
    const game::PacketReader r(packet, length);
    g_session.m_playerX = r.I16(kCellXOffset);
    g_session.m_playerY = r.I16(kCellYOffset);

    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.GetState() == kReplayRecording) {
        replay.SetState(kReplayRecordingEnds);
        m_windows.SendWindowMsg(window_ids::kReplayRecControlWnd, kUiStorePosition);
        m_windows.CloseWindow(window_ids::kReplayRecControlWnd);
    } else if (replay.GetState() == kReplayPlaying) {
        replay.SetState(kReplayPlayingEnds);
    }

    if (*map != CurrentMap()) {
        std::memset(g_session.m_curMap, 0, sizeof g_session.m_curMap);
        std::memcpy(g_session.m_curMap, map->data(), std::min(map->size(), sizeof g_session.m_curMap - 1));
        m_client.ChangeMode(kGameMode, *map + ".rsw");
        m_windows.ShowWaitWindow(m_client.MsgStr(kWaitTextMsg));
        m_windows.EndModalBox(kModalResultOnMove);
        g_session.ClearStoreSearchResults();
    } else {
        ResetWorldForSameMap();
        ResetForMap();
        m_frame.FadeOut(*this);
    }
    m_names.EndMapBoundStatus();
}

void CGameMode::OnPacket007F(const uint8_t* packet, int length) {
    const uint32_t tick = game::PacketReader(packet, length).U32(2);
    if (m_serverTickCount == 0) g_session.SetServerTime(tick);
    else g_session.SyncServerTime(tick);
    ++m_serverTickCount;
    m_serverTickReceived = 1;
    g_session.AddPingSample(m_clock.NowMs() - m_tickRequestTime);
}
