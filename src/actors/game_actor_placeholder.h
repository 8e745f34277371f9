#pragma once
// Placeholder for the game actor until the actors are built: only what the
// windows that follow an actor read of it.
#include <cstdint>

class CGameActor {
public:
    int32_t m_gid = 0;
    float m_x = 0, m_y = 0, m_z = 0;
    // The screen position of its feet, updated by its render step.
    int m_screenX = 0, m_screenY = 0;
    // The size of one world unit on screen for this actor.
    float m_screenScale = 1.0f;
    // Chooses the font of its chat balloons and titles (0 default, 1..9).
    int16_t m_fontSelector = 0;
};
