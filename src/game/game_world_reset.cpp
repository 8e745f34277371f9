// A move inside the current map: the world keeps its ground and models and
// loses every object, then gets a new user's character and mouse pointer.
#include "actors/player.h"
#include "game/game_mode.h"
#include "world/camera/view.h"
#include "world/world.h"

void CGameMode::ResetWorldForSameMap()
{
    if (!m_world) return;
    // The pointer is one of the objects about to go.
    m_mousePointer = nullptr;
    m_world->ClearObjects();
    // The new character reads its cell and its look from the session.
    m_world->CreatePlayer();
    // The weather's effect went with the world's effects.
    m_client.ForgetWeatherEffect();
    CreateMousePointer();
    if (m_view && m_world->m_player) {
        const float* at = m_world->m_player->m_position;
        m_view->m_target = m_view->m_destTarget = C3dVector{at[0], at[1], at[2]};
    }
}

void CGameMode::RestartOnSameMap() {
    ResetWorldForSameMap();
    ResetForMap();
    m_frame.FadeOut(*this);
}
