// PLACEHOLDER for the use effect of an item on an actor until the item-use
// effects are built: the first use logs that it is missing, later ones
// stay quiet; nothing is shown.
#include "game/game_mode.h"
#include "shell/pending_routes.h"

void CGameMode::PlayItemUseEffect(int32_t, int32_t) {
    static bool logged = false;
    if (logged) return;
    logged = true;
    LogNotBuilt("item use effect");
}
