// The zone server accepts the entry to a map after the client moved to it
// (0x0073, and 0x02EB with the balloon font): the server's clock, the
// user's cell, then the game mode starts anew on the current map and the
// requests held back while changing servers go out.
#include <cstring>
#include <string>

#include "game/packets/zone_entry_packets.h"

#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "game/packets/appear_unpack.h"
#include "replay/replay_recorder.h"
#include "net/qvn_connection.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

namespace {

constexpr int kGameMode = 1;
constexpr int kUiKeepPlace = 87;
using window_ids::kReplayRecControlWnd;
// Replay states: recording, its entry step; playing, its entry step.
constexpr int kRecording = 2, kRecordingEntered = 3, kPlaying = 7, kPlayingEntered = 8;

} // namespace

namespace game {

void ZoneEntryPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<ZoneEntryPackets> kRoutes[] = {
        {0x0073, &ZoneEntryPackets::OnEnterAccepted},          // 0x0073
        {0x02EB, &ZoneEntryPackets::OnEnterAcceptedWithFont},  // 0x02EB
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void ZoneEntryPackets::OnEnterAccepted(const uint8_t* packet, int length) {
    OnZoneEnterAccepted(packet, length, false);
}

void ZoneEntryPackets::OnEnterAcceptedWithFont(const uint8_t* packet, int length) {
    OnZoneEnterAccepted(packet, length, true);
}

void ZoneEntryPackets::OnZoneEnterAccepted(const uint8_t* packet, int length, bool withFont) {
    const game::PacketReader r(packet, length);
    // Only the newer accept moves a recording or a playback on; the
    // recording control keeps its place on the screen for the next map.
    if (withFont) {
        IReplayRecorder& replay = shell::Need<IReplayRecorder>();
        const int state = replay.GetState();
        if (state == kRecording) {
            replay.SetState(kRecordingEntered);
            m_context.windows.SendWindowMsg(kReplayRecControlWnd, kUiKeepPlace);
            m_context.windows.CloseWindow(kReplayRecControlWnd);
        } else if (state == kPlaying) {
            replay.SetState(kPlayingEntered);
        }
    }
    g_session.SetServerTime(r.U32(2));
    const game::PackedCell cell = game::DecodePackedCell(r.U8(6), r.U8(7), r.U8(8));
    g_session.SetPlayerPos(cell.x, cell.y, cell.dir);
    if (withFont) g_session.m_playerFont = r.U8(11);
    const std::string map(g_session.m_curMap, strnlen(g_session.m_curMap, sizeof g_session.m_curMap));
    m_context.client.ChangeMode(kGameMode, map + ".rsw");
    m_context.connection.SetBlock(false);
}

} // namespace game
