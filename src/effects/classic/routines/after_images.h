#pragma once
// After-images that tint a player-character master and leave a fading copy
// of it on a fixed period for as long as the effect lives: blue ones every
// 20 steps, pale ones every 10. The tint is kept in the effect's position
// (x, y, z as red, green, blue). Another master is tinted but never copied.
class CQvnEffect;

void ProcessBlueAfterImages(CQvnEffect& effect);
void ProcessPaleAfterImages(CQvnEffect& effect);
