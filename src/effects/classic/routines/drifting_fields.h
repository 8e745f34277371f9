#pragma once
// Fields of fog, cloud or star puffs drifting round the user's own
// character (not the master): each call of frame 0 launches one primitive
// of four puffs that fade in, drift and fade out to come back elsewhere,
// for as long as the endless effect lives.
class CQvnEffect;

// variant 0: low cloud under the ground's height -152; 2 and 5: clouds
// near the ground; 3: fog hugging the ground; 1, 4, 7, 8: clouds 40 up,
// 25 units or more away; 9: stars 80 up.
void LaunchDriftingField(CQvnEffect& effect, int variant);
