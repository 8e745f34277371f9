// Small lookups of the game mode: an actor id by its cached name, the actor
// a packet names, the quest and compass marks by id, and the replay
// window's location line.
#include <cstdio>
#include <cstring>

#include "game/game_mode.h"
#include "actors/player.h"
#include "session/session.h"
#include "world/world.h"

int32_t CGameMode::FindActorIdByName(const std::string& name) const {
    for (const auto& [id, cached] : m_actorNameCache)
        if (cached == name) return id;
    return 0;
}

CAbleToMakeEffect* CGameMode::FindPacketActor(uint32_t id, bool othersOnly) const {
    if (!m_world) return nullptr;
    if (!othersOnly && int32_t(id) == g_session.m_aid) return m_world->m_player;
    return m_world->GetGameActorById(int32_t(id));
}

void CGameMode::RemoveCompassMark(int32_t id) { m_compassMarks.erase(id); }

const std::array<int16_t, 4>* CGameMode::FindQuestMark(int32_t id) const {
    const auto mark = m_questMarks.find(id);
    return mark == m_questMarks.end() ? nullptr : &mark->second;
}

// The map's name loses its ".rsw".
std::string CGameMode::GetLocationText() const {
    std::string map(m_worldName, strnlen(m_worldName, sizeof m_worldName));
    if (map.size() > 4) map.resize(map.size() - 4);
    int32_t x = 0, y = 0;
    GetPlayerCell(x, y);
    char text[96];
    std::snprintf(text, sizeof text, "Location: %s ( %d , %d )", map.c_str(), x, y);
    return text;
}
