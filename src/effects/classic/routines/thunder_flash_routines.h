#pragma once
// Flat flashes that face the camera and cycle through a few textures: the
// thunder strike with its crackles and plasma blast, the shock-wave trap's
// disc and crackling ball flying to the target, and the water splash
// rising from the actor.
class CQvnEffect;

namespace qvn {

// `arg` 0 the thunder's textures, 1 the firecracker's.
bool ThunderBlast(CQvnEffect& effect, int arg);
bool ShockWaveTrap(CQvnEffect& effect, int arg);
bool WaterSplash(CQvnEffect& effect, int arg);

} // namespace qvn
