#pragma once
// The display mode of the hit-point gauges over actors: mode 2 hides them
// all. 0 at start.
extern int g_actorGaugeDisplayMode;
