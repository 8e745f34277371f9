#include "game/pending_packets.h"

// The zone packets without a handler yet; each one built leaves this list
// (and tests/game/pending-packets.txt).
PendingRoutes MakePendingPackets() {
    return PendingRoutes("packet", PendingRoutes::Format::Hex, {
    });
}
