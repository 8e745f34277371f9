#pragma once
// Shapes raised out of the ground: ice shards, ice and stone blocks and
// earth spikes (pyramids that rise and stop), and the walls of four flat
// panels standing crosswise round the master. Everything launches on
// frame 0; the blocks and the two coloured walls stand until the effect is
// ended from outside.
class CQvnEffect;

namespace qvn {

bool RimeLancer(CQvnEffect& effect, int arg);
bool IceWall(CQvnEffect& effect, int arg);
bool StoneWall(CQvnEffect& effect, int arg);
// `arg` 0: stone spikes with their thud; 2: ice spikes with an ice-arrow
// sound. Both shake the camera.
bool EarthSpike(CQvnEffect& effect, int arg);
// Plays its clip every frame; false once the frame reaches the lifetime.
bool GlassWall(CQvnEffect& effect, int arg);
bool VioletWall(CQvnEffect& effect, int arg);
bool GreenWall(CQvnEffect& effect, int arg);

} // namespace qvn
