#include "game/pending_mode_messages.h"

// The mode messages whose request is not built yet; each one built leaves
// this list (and tests/game/pending-mode-messages.txt).
PendingRoutes MakePendingModeMessages() {
    return PendingRoutes("mode message", PendingRoutes::Format::Decimal, {
        // Item, NPC shop, trade, storage, cart and crafting requests
        17,
        // Chat room, party, guild, friend, family and ranking requests
        43, 44, 45, 46, 47, 48, 58, 59, 60, 61, 62, 96, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114,
        115, 118, 119, 120, 125, 126, 127, 140, 168, 169, 174, 176, 177, 180, 260, 261, 262, 266, 282, 283, 284,
        // Administration and other server requests
        14, 15, 88, 91, 92, 116, 117, 136, 142, 143, 144, 151, 152, 156, 157, 158, 159, 162, 178, 179, 279, 287,
        291,
        // Vending, buying store, cash and point shop, mail and auction requests
        81, 82, 83, 84, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 250, 263,
        264, 265, 267, 268, 269, 270, 288, 289,
    });
}
