#pragma once
// Small animated sprites in the air about the master: cherry blossoms and
// maple leaves drifting down over a wide area for as long as the effect
// lasts, a spray of rising petals, and ghosts or bats circling the master.
class CQvnEffect;

// A blossom every even frame below 300, a leaf every even frame below 200;
// both count their frames again when an endless effect runs long.
void ProcessCherryBlossoms(CQvnEffect& effect);
void ProcessMapleLeaves(CQvnEffect& effect);
// A petal every frame below 20, with a fire-arrow wave in frames 12..15.
void ProcessPetalSpray(CQvnEffect& effect);
// One circling sprite in each of frames 0..9: variant 0 ghosts, 1 bats,
// 2 bats on a figure-eight path.
void LaunchSpiritSwarm(CQvnEffect& effect, int variant);
