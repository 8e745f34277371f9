#pragma once
// Shapes raised out of the ground: ice shards, ice and stone blocks and
// earth spikes (pyramids that rise and stop), and the walls of four flat
// panels standing crosswise round the master. Everything launches on
// frame 0; the blocks and the two coloured walls stand until the effect is
// ended from outside.
#include <string>

#include "shell/math/math3d.h"

class CEffectPrim;
class CQvnEffect;

namespace qvn {

// What a ground shard is given beside its kind, flag and texture.
struct Shard {
    int lifetime;
    C3dVector offset;
    float size, height, angle, pitch;
    float speed, speedAccel;
    int stopAge;
    float alpha = 254;
};
// A flying pyramid on or under the ground, tipped by its pitch and turned
// by its angle, drawn through that turn; it stops moving at its stop age
// and fades over its last 10 frames.
CEffectPrim& GroundShard(CQvnEffect& effect, const Shard& shard, const std::string& texture);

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
