#pragma once
// The player's guild rights as the zone server last sent them; the guild
// windows and the guild requests read them.
#include <cstdint>

extern int32_t g_guildMenuMask;  // one bit per guild-window tab; -1 until sent
extern int32_t g_myGuildId;      // 0 without a guild
extern int32_t g_guildCanInvite;
extern int32_t g_guildCanExpel;
extern int32_t g_isGuildMaster;
