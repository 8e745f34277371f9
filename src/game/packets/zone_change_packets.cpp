// The zone server ends the user's stay on it. 0x0092 sends the user to a map
// another zone server runs: what belonged to the old server is forgotten,
// the client connects to the new one, logs in there (0x0958) and waits
// behind the wait box until the new server accepts the entry (0x0073,
// packets/zone_entry_packets.cpp). 0x0081 refuses or evicts the user with a
// reason: the client disconnects, shows the reason and quits.
//
// The map name becomes a file name: anything but a plain name is refused
// as a lost connection, and no connection is made.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "game/packets/zone_change_packets.h"

#include "actors/player.h"
#include "game/game_name_services.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "replay/replay_recorder.h"
#include "game/request_builder.h"
#include "net/map_file_name.h"
#include "net/net_alerts.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "net/server_handover.h"
#include "render/overlays.h"
#include "session/session.h"
#include "world/world.h"

namespace {

constexpr int kNameOffset = 2, kNameBytes = 16, kCellXOffset = 18, kCellYOffset = 20, kAddressOffset = 22,
              kPortOffset = 26;
constexpr uint16_t kZoneLogin = 0x0958;
constexpr int kActorLeavesServer = 8;
constexpr int kWaitTextMsg = 122, kWaitReason = 148;
constexpr int kConnectFailedMsg = 1;
// An upside-down view running while the server changes ends with the
// counter past its range.
constexpr int kUpsideDownKind = 2, kUpsideDownEnds = 10001;

// The message of a refusal's reason code; any other code shows message 3.
struct RefusalText {
    int code;
    int msg;
};
constexpr RefusalText kRefusalTexts[] = {{0, 3},     {1, 4},     {2, 5},      {3, 241},    {4, 264},
                                         {5, 305},   {9, 529},   {10, 530},   {15, 579},   {110, 1589},
                                         {113, 2021}, {115, 2347}};
constexpr int kOtherRefusalMsg = 3;

int RefusalMsg(int code) {
    for (const RefusalText& row : kRefusalTexts)
        if (row.code == code) return row.msg;
    return kOtherRefusalMsg;
}

} // namespace

namespace game {

void ZoneChangePackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<ZoneChangePackets> kRoutes[] = {
        {0x0092, &ZoneChangePackets::OnZoneServerChange},  // 0x0092
        {0x0081, &ZoneChangePackets::OnRefused},           // 0x0081
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void ZoneChangePackets::OnZoneServerChange(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    const std::optional<std::string> map = net::SafeMapStem(r.Text(kNameOffset, kNameBytes));
    if (!map) {
        if (!m_context.state.m_refusedZoneMapLogged) NetLog("a zone server change to a name that is not a plain map name was refused");
        m_context.state.m_refusedZoneMapLogged = true;
        m_context.pump.StopThisPump();
        m_context.mode.SendMsg(mode_msg::kLostConnection);
        m_context.connection.ResetQueues();  // nothing more of this server is read
        return;
    }

    // What belonged to the old server.
    m_context.mode.ForgetActorNames();
    g_session.ClearStoreSearchResults();
    g_session.ClearShortcutSlots();

    // Where the user goes: the map, the cell and the server.
    std::memset(g_session.m_curMap, 0, sizeof g_session.m_curMap);
    std::memcpy(g_session.m_curMap, map->data(), std::min(map->size(), sizeof g_session.m_curMap - 1));
    g_session.m_playerX = r.I16(kCellXOffset);
    g_session.m_playerY = r.I16(kCellYOffset);
    SERVER_ADDR addr{};
    const uint32_t ip = r.U32(kAddressOffset);  // network order: the first byte is the first number
    std::snprintf(addr.ip, sizeof addr.ip, "%u.%u.%u.%u", ip & 0xFF, (ip >> 8) & 0xFF, (ip >> 16) & 0xFF, ip >> 24);
    addr.port = r.U16(kPortOffset);
    std::memcpy(g_session.m_zoneServerIp, addr.ip, sizeof g_session.m_zoneServerIp);
    g_session.m_zoneServerPort = addr.port;

    // Nothing more of the old server is read: not in this frame, nor what it
    // sent after the change.
    m_context.connection.Disconnect();
    m_context.connection.ResetQueues();
    m_context.pump.StopThisPump();
    m_context.names.ClearActiveStatuses();
    m_context.state.m_mapLeavePending = 1;
    m_context.state.m_mapLeaveTime = m_context.clock.NowMs();
    CWorld* world = m_context.mode.World();
    if (world && world->m_player) world->m_player->SendMsg(nullptr, kActorLeavesServer);
    if (g_distortionCycles > 0 && g_distortionMode == kUpsideDownKind) g_distortionCycles = kUpsideDownEnds;

    if (shell::Need<IReplayRecorder>().IsPlaying()) {
        m_context.windows.ShowWaitWindow(m_context.client.MsgStr(kWaitTextMsg));
        m_context.windows.EndModalBox(kWaitReason);
        return;
    }
    std::vector<uint8_t> login = game::Request(kZoneLogin)
                                      .U32(uint32_t(g_session.m_aid))
                                      .U32(uint32_t(g_session.m_gid))
                                      .U32(uint32_t(g_session.m_loginCode1))
                                      .U32(m_context.clock.NowMs())
                                      .U8(uint32_t(g_session.GetSex()))
                                      .Done();
    // The entry goes out first; what follows is held until the new server
    // accepts it, and nothing leaves earlier than a second after the connect.
    m_context.state.m_connectResult = EnterZoneServer(m_context.connection, addr, login.data(), int(login.size()), true) ? 1 : 0;
    if (m_context.state.m_connectResult) {
        m_context.windows.ShowWaitWindow(m_context.client.MsgStr(kWaitTextMsg));
        m_context.windows.EndModalBox(kWaitReason);
        return;
    }
    m_context.connection.Disconnect();
    if (m_context.windows.MessageBox(m_context.client.MsgStr(kConnectFailedMsg), game::kBoxOk) != game::kAnswerKeepState)
        m_context.mode.SendMsg(mode_msg::kToLogin);
}

void ZoneChangePackets::OnRefused(const uint8_t* packet, int length) {
    const int code = PacketReader(packet, length).U8(2);
    m_context.connection.Disconnect();
    m_context.connection.ResetQueues();
    m_context.pump.StopThisPump();
    const std::string text = m_context.client.MsgStr(RefusalMsg(code)) + "(" + std::to_string(code) + ")";
    m_context.windows.MessageBox(text, game::kBoxOk);
    m_context.mode.SendMsg(mode_msg::kQuit);
}

} // namespace game
