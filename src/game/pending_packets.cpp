#include "game/pending_packets.h"

// The zone packets without a handler yet; each one built leaves this list
// (and tests/game/pending-packets.txt).
PendingRoutes MakePendingPackets() {
    return PendingRoutes("packet", PendingRoutes::Format::Hex, {
    0x08D8, 0x08D9, 0x08DB, 0x08DC, 0x08DE, 0x08DF, 0x08E1, 0x090E,
    });
}
