// The message effects the game mode adds to the world over its actors.
#include "actors/msg_effect.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/msg_effect_kinds.h"

CMsgEffect* CGameMode::CreateMsgEffect(int kind, const float position[3], int32_t ownerId, uint8_t drawn)
{
    if (!m_world) return nullptr;
    CMsgEffect* effect = game::MakeMsgEffect(kind, position, ownerId, drawn);
    AddWorldObject(effect);
    return effect;
}

CMsgEffect* CGameMode::CreateColorMsgEffect(const float position[3], uint32_t colour, int32_t ownerId)
{
    if (!m_world) return nullptr;
    CMsgEffect* effect = game::MakeColorMsgEffect(position, colour, ownerId);
    AddWorldObject(effect);
    return effect;
}

// The data script names the action of an emotion; a failed call or -1
// plays the first.
CMsgEffect* CGameMode::CreateEmotionEffect(const float position[3], int emotion, int32_t ownerId)
{
    if (!m_world) return nullptr;
    int action = 0;
    if (!m_names.GetEmotionAction(emotion, action) || action == -1) action = 0;
    CMsgEffect* effect = game::MakeEmotionEffect(position, action, ownerId);
    AddWorldObject(effect);
    return effect;
}
