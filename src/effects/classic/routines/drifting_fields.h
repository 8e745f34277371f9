#pragma once
// Spheres circling the master, and fields of fog, cloud or star puffs
// drifting round the user's own character (not the master): each call of
// frame 0 launches one field primitive of four puffs that fade in, drift and fade out to come back elsewhere,
// for as long as the endless effect lives.
class CQvnEffect;

// variant 0: low cloud under the ground's height -152; 2 and 5: clouds
// near the ground; 3: fog hugging the ground; 1, 4, 7, 8: clouds 40 up,
// 25 units or more away; 9: stars 80 up.
void LaunchDriftingField(CQvnEffect& effect, int variant);

// Spheres circling the master, as many as the launcher put in the target
// point's x (at most five): variant 1 small and close, 3 spread evenly,
// 10..13 the four element spheres, others the plain spark spheres.
void LaunchSpiritSpheres(CQvnEffect& effect, int variant);

// A spark with a short trail that falls from the launch argument's height
// (50 when that is 1 or less) by one a step and fades where it lands.
void LaunchFallingSpark(CQvnEffect& effect);

// A flat glint launched every other step round the master, the master's
// place on the screen kept: variant 0 small, 2 and 3 larger (3 with the
// soul change's sound).
void ProcessSparkleQuads(CQvnEffect& effect, int variant);

// Four electric arcs about the master, turning one way (turn 1) or the other
// (turn 0).
void LaunchElectricArcs(CQvnEffect& effect, int turn);

// A glow of `texture` spinning at the master.
void LaunchSpinningGlow(CQvnEffect& effect, const char* texture);

// Snow flakes round the master, four each eighth step up to step 100.
void ProcessSnowFlurry(CQvnEffect& effect, int variant);
