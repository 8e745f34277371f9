// Places the zone server points the player at, and the music it chooses
// for a while: compass marks on the minimap, quest marks over non-player
// characters and on the map, and a music track played once before the
// map's own music returns. The handlers only keep the records; the minimap
// and the characters read them.
#include <string>

#include "game/packets/map_mark_packets.h"

#include "game/game_support.h"
#include "game/msg_effect_kinds.h"
#include "game/packet_reader.h"
#include "net/net_alerts.h"
#include "platform/core/clock.h"

namespace {

using game::PacketReader;

constexpr uint32_t kRemoveCompassMark = 2, kTemporaryCompassMark = 0;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr int16_t kNoQuestIcon = 9999;
constexpr int kQuestIconEffectBase = 36;
constexpr int kMusicNameBytes = 24;
constexpr int kMusicPlaysOnce = 1;

// A music name the server may choose: a plain file stem.
bool IsMusicStem(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '@' || c == '-';
        if (!plain) return false;
    }
    return true;
}

} // namespace

namespace game {

void MapMarkPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<MapMarkPackets> kRoutes[] = {
        {0x0144, &MapMarkPackets::OnCompassMark},  // 0x0144
        {0x0446, &MapMarkPackets::OnQuestMark},    // 0x0446
        {0x07FE, &MapMarkPackets::OnServerMusic},  // 0x07FE
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// Kind 2 removes the mark; kind 0 lasts 15 seconds, any other until removed
// or the map changes. A mark set again starts its time anew.
void MapMarkPackets::OnCompassMark(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const uint32_t kind = r.U32(6);
    const int32_t markId = r.U8(18);
    if (kind == kRemoveCompassMark) {
        m_context.state.m_compassMarks.erase(markId);
        return;
    }
    MINIMAP_MARK& mark = m_context.state.m_compassMarks[markId];
    mark.x = r.I32(10);
    mark.y = r.I32(14);
    mark.colour = r.U32(19) | kOpaque;
    mark.keep = kind != kTemporaryCompassMark;
    mark.setTime = m_context.clock.NowMs();
}

// Icon 9999 takes the icon away (the position becomes -1, -1); the map
// bitmap stays as the packet says. An icon that names no message effect
// shows none.
void MapMarkPackets::OnQuestMark(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    int16_t icon = r.I16(10);
    const bool shown = icon != kNoQuestIcon;
    if (shown && !game::IsMsgEffectKind(icon + kQuestIconEffectBase)) {
        if (!m_context.state.m_refusedQuestIconLogged) NetLog("a quest mark names no icon: " + std::to_string(icon));
        m_context.state.m_refusedQuestIconLogged = true;
        icon = kNoQuestIcon;
    }
    std::array<int16_t, 4>& mark = m_context.state.m_questMarks[r.I32(2)];
    mark[0] = shown ? r.I16(6) : int16_t(-1);
    mark[1] = shown ? r.I16(8) : int16_t(-1);
    mark[2] = icon;
    mark[3] = r.I16(12);
}

// Played once while music is on; the frame's music step brings the map's
// own music back when it ends. Only a plain file stem is played.
void MapMarkPackets::OnServerMusic(const uint8_t* packet, int length) {
    if (!m_context.support.IsMusicOn()) return;
    const std::string name = PacketReader(packet, length).Text(2, kMusicNameBytes);
    if (!IsMusicStem(name)) {
        if (!m_context.state.m_refusedMusicLogged) NetLog("the server named a music file that is no plain name");
        m_context.state.m_refusedMusicLogged = true;
        return;
    }
    m_context.support.PlayServerMusic("bgm\\" + name + ".mp3", kMusicPlaysOnce);
}

} // namespace game
