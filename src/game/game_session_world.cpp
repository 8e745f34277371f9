/*
 * Answers the session's questions about the world by wrapping actors in two view objects that are
 * reused, one for look-ups by id and one for the player. A look-up points its view at the actor
 * and returns it, or returns null, so the views' getters read through the pointer without testing
 * it.
 */
#include "game/game_session_world.h"

#include "actors/game_actor.h"
#include "actors/player.h"
#include "world/world.h"

namespace game {

int SessionActorView::GetJob() const { return m_actor->GetJob(); }
int32_t SessionActorView::GetGuildId() const { return m_actor->GetGuildId(); }
int SessionActorView::GetScreenX() const { return m_actor->m_screenX; }
int SessionActorView::GetScreenY() const { return m_actor->m_screenY; }
float SessionActorView::GetScreenScale() const { return m_actor->m_screenScale; }

ISessionActor* GameSessionWorld::GetGameActorById(int32_t id) {
    // An object of the world that is not a CGameActor fails the cast and counts as not found.
    m_found.m_actor = m_world ? dynamic_cast<CGameActor*>(m_world->GetGameActorById(id)) : nullptr;
    return m_found.m_actor ? &m_found : nullptr;
}

ISessionActor* GameSessionWorld::GetPlayer() {
    m_player.m_actor = m_world ? m_world->m_player : nullptr;
    return m_player.m_actor ? &m_player : nullptr;
}

// Of the world's four map flags the second is the free-for-all flag.
bool GameSessionWorld::IsPvpMap() const { return m_world && m_world->m_mapModeB != 0; }
bool GameSessionWorld::IsBattlegroundMap() const { return m_world && m_world->m_battleground != 0; }

std::string GameSessionWorld::GetActorName(int32_t id) {
    if (!m_names) return std::string();
    const auto found = m_names->find(id);
    // An unknown id gives an empty name and adds no entry.
    return found == m_names->end() ? std::string() : found->second;
}

} // namespace game
