/*
 * Delivers the request prompts' answers, packets and trade state to the modes. Mode messages go to
 * whichever mode is current, while packets, the partner name and the action lock need a running
 * game mode and are dropped without one.
 */
#include "app/adapters/windows/client_request_prompt_neighbours.h"
#include "game/running_game_mode.h"

#include <vector>

#include "app/clientinfo/client_info.h"
#include "game/game_mode.h"
#include "shell/mode_mgr.h"

void ClientRequestPromptNeighbours::SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c) {
    if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->SendMsg(message, a, b, c);
}

void ClientRequestPromptNeighbours::SendPacket(const uint8_t* bytes, int length) {
    CGameMode* game = RunningGameMode();
    if (!game || !bytes || length < 2) return;
    // The send gets its own copy, so the caller's const bytes cannot be changed by it.
    std::vector<uint8_t> packet(bytes, bytes + length);
    game->SendPacket(packet.data(), length);
}

void ClientRequestPromptNeighbours::SetTradePartnerName(const std::string& name) {
    if (CGameMode* game = RunningGameMode()) game->m_exchangePartnerName = name;
}

int ClientRequestPromptNeighbours::ServiceType() { return g_serviceType; }

void ClientRequestPromptNeighbours::SetNpcDeal() {
    // This can only set the lock; releasing it is left to the game mode's side.
    if (CGameMode* game = RunningGameMode()) game->m_actionLocked = 1;
}
