#pragma once
// 1 while effects are to be reduced, else 0. The map-property packet
// handler keeps it from the player's option and the map; effects then pick
// their lighter clips and launch fewer particles. Nothing in the effects
// writes it.
extern int g_reducedEffects;
