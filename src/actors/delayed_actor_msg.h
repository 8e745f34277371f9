#pragma once
// A hit that another actor deals to this one, queued by the attack actions
// and delivered to the actor hit once its due time has come.
#include <cstdint>

struct DELAYED_ACTOR_MSG {
    int32_t m_targetId = 0;    // the actor that is hit
    int32_t m_messageId = 0;   // actor message delivered at the due time
    int32_t m_damage = 0;
    uint32_t m_dueTime = 0;    // millisecond clock
    int32_t m_attackerId = 0;
    int32_t m_hitCellX = -1;   // -1 none
    int32_t m_hitCellY = -1;
    int32_t m_effectId = -1;   // launched at the hit, -1 none
    int32_t m_hitKind = 0;
    int32_t m_totalDamage = 0; // of a multi-hit
    float m_hitMotionFactor = 0;
    uint8_t m_blueNumber = 0;
};

// A hit record in the order the attack actions fill it; the blue-number
// byte is cleared.
DELAYED_ACTOR_MSG MakeDelayedActorMsg(int message, int32_t damage, uint32_t dueTime, int32_t targetId,
                                      int32_t attackerId, int32_t cellX, int32_t cellY, int32_t effectId,
                                      int32_t hitKind, int32_t total, float factor);
