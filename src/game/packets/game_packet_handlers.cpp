#include "game/game_mode.h"

// The handlers of the zone server's packets, one empty member per row of
// game_packet_rows.inc: each issue that builds a topic moves its rows'
// handlers into a file of their own.
#define GAME_PACKET(hex) \
    void CGameMode::OnPacket##hex(const uint8_t*, int) {}
#include "game/packets/game_packet_rows.inc"
#undef GAME_PACKET
