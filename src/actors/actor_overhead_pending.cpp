// Temporary bodies of the overhead half's members until it is joined:
// no balloons, gauges, glows, delayed hits or missiles are shown.
#include "actors/game_actor.h"

void CGameActor::UpdateBalloons() {}
void CGameActor::UpdateHpGauge() {}
void CGameActor::ProcessStatusGlows() {}
void CGameActor::ProcessDelayedMsgs() {}
void CGameActor::ShootMissile(int32_t, float) {}
