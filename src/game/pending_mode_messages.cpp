#include "game/pending_mode_messages.h"

// The mode messages whose request is not built yet; each one built leaves
// this list (and tests/game/pending-mode-messages.txt).
PendingRoutes MakePendingModeMessages() {
    return PendingRoutes("mode message", PendingRoutes::Format::Decimal, {
        // Administration and other server requests
        14, 15, 91, 92, 116, 142, 143, 144, 156, 157, 158, 159, 162, 178, 179, 279, 287, 291,
    });
}
