#pragma once
// Placeholder for the actors until they are built: the rules they apply
// with the data tables, as the render object will call them.
#include <cstdint>
#include <string>

// The number of motions of an action played once: the built-in frame count
// of the action file's name and action when it is 1 or more, else the
// action file's own count.
int OnceMotionCount(const std::string& actName, int action, int actFileCount);

// The drawing scale of an object of a class: multiplied by the champion
// scale when the class is a champion monster.
float ChampionDrawScale(int32_t classId, float scale);

// The player actor's guild as the guild packets and the guild record give it.
class CGameActorPlaceholder {
public:
    // (0, 0) clears it.
    void SetGuildInfo(int32_t guildId, int32_t emblemVersion)
    {
        m_guildId = guildId;
        m_emblemVersion = emblemVersion;
    }

    int32_t m_guildId = 0;
    int32_t m_emblemVersion = 0;
};
