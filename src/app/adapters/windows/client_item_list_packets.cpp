#include "app/adapters/windows/client_item_list_packets.h"
#include "game/running_game_mode.h"

#include "game/game_mode.h"
#include "shell/mode_mgr.h"

void ClientItemListPackets::HandleListPacket(const uint8_t* packet, int length) {
    // Outside the game mode no list window is open to restore.
    if (auto* game = RunningGameMode()) game->DispatchPacket(packet, length);
}
