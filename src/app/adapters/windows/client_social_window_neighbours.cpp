/*
 * Supplies the social windows with actors' hit points and passes their skill targets and packets
 * to the running game mode. The player's own values come from the session, those of others from
 * gauges in the game world.
 */
#include "app/adapters/windows/client_social_window_neighbours.h"

#include <vector>

#include "actors/pc.h"
#include "game/game_mode.h"
#include "game/running_game_mode.h"
#include "session/session.h"
#include "ui/gauges/ui_gauges.h"
#include "world/world.h"

bool ClientSocialWindowNeighbours::ActorHp(int32_t accountId, int* hp, int* maxHp) {
    *hp = *maxHp = 0;
    // Answered before the world is consulted, so the player's own values are available even
    // without a game mode.
    if (accountId == g_session.m_aid) {
        *hp = g_session.m_hp;
        *maxHp = g_session.m_maxHp;
        return true;
    }
    CGameMode* game = RunningGameMode();
    CWorld* world = game ? game->World() : nullptr;
    CAbleToMakeEffect* actor = world ? world->GetGameActorById(accountId) : nullptr;
    // False means the actor is not in the world, with both values already set to 0.
    if (!actor) return false;
    // An actor that is no CPc or has no gauge still returns true with 0 of 0, so check maxHp
    // before dividing by it.
    if (const auto* pc = dynamic_cast<const CPc*>(actor); pc && pc->m_gauge) {
        *hp = pc->m_gauge->m_hp;
        *maxHp = pc->m_gauge->m_maxHp;
    }
    return true;
}

void ClientSocialWindowNeighbours::TargetMemberForSkill(int32_t accountId) {
    if (CGameMode* game = RunningGameMode()) game->TargetMemberForSkill(accountId);
}

void ClientSocialWindowNeighbours::SendPacket(const uint8_t* bytes, int length) {
    CGameMode* game = RunningGameMode();
    if (!game || !bytes || length < 2) return;
    std::vector<uint8_t> packet(bytes, bytes + length);
    game->SendPacket(packet.data(), length);
}
