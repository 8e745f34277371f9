#include "game/pending_mode_messages.h"

// The mode messages whose request is not built yet; each one built leaves
// this list (and tests/game/pending-mode-messages.txt).
PendingRoutes MakePendingModeMessages() {
    return PendingRoutes("mode message", PendingRoutes::Format::Decimal, {
        // Item, NPC shop, trade, storage, cart and crafting requests
        17,
        // Administration and other server requests
        14, 15, 88, 91, 92, 116, 117, 136, 142, 143, 144, 151, 152, 156, 157, 158, 159, 162, 178, 179, 279, 287,
        291,
        // Vending, buying store, cash and point shop, mail and auction requests
        81, 82, 83, 84, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 250, 263,
        264, 265, 267, 268, 269, 270, 288, 289,
    });
}
