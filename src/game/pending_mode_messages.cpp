#include "game/pending_mode_messages.h"

// The mode messages whose request is not built yet; each one built leaves
// this list (and tests/game/pending-mode-messages.txt).
PendingRoutes MakePendingModeMessages() {
    return PendingRoutes("mode message", PendingRoutes::Format::Decimal, {
    });
}
