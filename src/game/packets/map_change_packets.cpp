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

#include "game/packets/map_change_packets.h"

#include "game/game_name_services.h"
#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "replay/replay_recorder.h"
#include "net/map_file_name.h"
#include "net/net_alerts.h"
#include "platform/core/clock.h"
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

namespace game {

void MapChangePackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<MapChangePackets> kRoutes[] = {
        {0x0091, &MapChangePackets::OnMapMove},     // 0x0091
        {0x007F, &MapChangePackets::OnServerTick},  // 0x007F
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void MapChangePackets::OnMapMove(const uint8_t* packet, int length) {
    const std::optional<std::string> map = net::SafeMapStem(NameField(packet, length));
    if (!map) {
        if (!m_context.state.m_refusedMapLogged) NetLog("a map change to a name that is not a plain map name was refused");
        m_context.state.m_refusedMapLogged = true;
        return;
    }
    const game::PacketReader r(packet, length);
    g_session.m_playerX = r.I16(kCellXOffset);
    g_session.m_playerY = r.I16(kCellYOffset);

    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.GetState() == kReplayRecording) {
        replay.SetState(kReplayRecordingEnds);
        m_context.windows.SendWindowMsg(window_ids::kReplayRecControlWnd, kUiStorePosition);
        m_context.windows.CloseWindow(window_ids::kReplayRecControlWnd);
    } else if (replay.GetState() == kReplayPlaying) {
        replay.SetState(kReplayPlayingEnds);
    }

    if (*map != CurrentMap()) {
        std::memset(g_session.m_curMap, 0, sizeof g_session.m_curMap);
        std::memcpy(g_session.m_curMap, map->data(), std::min(map->size(), sizeof g_session.m_curMap - 1));
        m_context.client.ChangeMode(kGameMode, *map + ".rsw");
        m_context.windows.ShowWaitWindow(m_context.client.MsgStr(kWaitTextMsg));
        m_context.windows.EndModalBox(kModalResultOnMove);
        g_session.ClearStoreSearchResults();
    } else {
        m_context.mode.RestartOnSameMap();
    }
    m_context.names.EndMapBoundStatus();
}

void MapChangePackets::OnServerTick(const uint8_t* packet, int length) {
    const uint32_t tick = game::PacketReader(packet, length).U32(2);
    if (m_context.state.m_serverTickCount == 0) g_session.SetServerTime(tick);
    else g_session.SyncServerTime(tick);
    ++m_context.state.m_serverTickCount;
    m_context.state.m_serverTickReceived = 1;
    g_session.AddPingSample(m_context.clock.NowMs() - m_context.state.m_tickRequestTime);
}

} // namespace game
