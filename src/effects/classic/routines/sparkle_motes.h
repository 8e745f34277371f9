#pragma once
// Many small lights about an actor: falling confetti, spinning sparks,
// clusters of ice shards, rings of widening circles, wandering spirit motes
// and light motes, motes gathered at the target point, and bursts of motes
// and flakes that pop outwards. Each call launches one primitive whose four
// layers are groups of small pictures; the cases call the routines many
// times in one step for their density.
#include <string_view>

class CQvnEffect;

// Frame 0; the wedding wave unless `silent`.
void LaunchFallingConfetti(CQvnEffect& effect, std::string_view texture, bool silent);
void LaunchSpinningSpark(CQvnEffect& effect, std::string_view texture);
// Frame 0, where the master stood then; `flipXZ` spreads the shards along z,
// `narrow` keeps them close.
void LaunchShardCluster(CQvnEffect& effect, bool flipXZ, bool narrow);
// `index` is the call's place in its case: it turns the circles.
void LaunchExpandingCircles(CQvnEffect& effect, std::string_view texture, int index, int variant);
// `index` (2, 4, .. 20) sets the height of the motes.
void LaunchOrbitMotes(CQvnEffect& effect, std::string_view texture, int index, int variant);
// Endless routines: they launch again when their count starts over.
void LaunchSpiritMotes(CQvnEffect& effect, int variant);
void LaunchLightMotes(CQvnEffect& effect, int variant);
void LaunchTargetMotes(CQvnEffect& effect, std::string_view texture, int variant);
void LaunchSoulMote(CQvnEffect& effect, std::string_view texture);
// Neither follows the master: bursts at frame 35 (variant 0) or 0 (1), the
// flakes at frame 35, a quarter circle from `angle` on.
void LaunchBurstMotes(CQvnEffect& effect, std::string_view texture, int variant);
void LaunchPopFlakes(CQvnEffect& effect, std::string_view texture, int angle);
