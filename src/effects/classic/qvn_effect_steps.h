#pragma once
// The steps the classic effects' routines share: following and projecting
// the master, sound cues, the master's facing, launching and dressing a
// primitive (texture, sprite, turns), the hit spark, and the two ways a
// missile is aimed at the effect's target point. Angles are degrees; random
// numbers come from the client's one sequence, in the order called.
#include <string>

#include "effects/prim/prim_kinds.h"
#include "shell/math/math3d.h"

class CEffectPrim;
class CQvnEffect;

namespace qvn {

// The effects' sprite folder (its name in the client's code page) and the
// sprite bases the routines use.
inline constexpr const char* kSpriteFolder = "\xc0\xcc\xc6\xd1\xc6\xae\\";
// The monsters' sprite folder, which some effects show.
inline constexpr const char* kMonsterSpriteFolder = "\xb8\xf3\xbd\xba\xc5\xcd\\";
std::string SpriteBase(const char* name);

// One throw of the dice: 0..n-1.
int Roll(int n);

// The effect takes its master's position.
void FollowMaster(CQvnEffect& effect);
// The master's position seen through the game view goes to the effect's
// screen anchor (x and y).
void ProjectMaster(CQvnEffect& effect);
// The wave at the effect, relative to the player (250 far, 40 near, full
// volume).
void SoundCue(const CQvnEffect& effect, const std::string& name);
// The wave at the listener.
void UnpositionedSoundCue(const std::string& name);
// 180 minus the master's facing, whole degrees, 0..360.
int Facing(const CQvnEffect& effect);

// A new primitive of `kind` at the effect (no launch offset), which also
// becomes the effect's last primitive.
CEffectPrim& Launch(CQvnEffect& effect, int kind);
// The first texture frame from the texture cache.
void SetTexture(CEffectPrim& prim, const std::string& name);
// The sprite and act files of a base name (".spr", ".act"), then the trail
// filled with the current state.
void SetSprite(CEffectPrim& prim, const std::string& base);

// Rotation matrices by whole degrees: about X by the pitch, then about Y by
// the angle (PitchThenAngle); the other order (AngleThenPitch); about Y alone.
C3dMatrix PitchThenAngle(float pitch, float angle);
C3dMatrix AngleThenPitch(float angle, float pitch);
C3dMatrix AngleOnly(float angle);
// About X alone by whole degrees.
C3dMatrix PitchOnly(float pitch);
// The point turned by the matrix.
C3dVector Turned(const C3dVector& point, const C3dMatrix& m);

// Placed `reach` + r(spread) from the anchor in a random direction, `y`
// below it, then stood up or laid down by `pitch` (about X alone).
void PlaceAround(CEffectPrim& prim, float y, int reach, int spread, float pitch);

// The hit spark: the angle and pitch already set on the primitive, it turns
// by them, and drifts 4..7 units a frame along that heading, starting 10
// above the anchor; three trail records.
void Spark(CEffectPrim& prim);

// A missile that flies straight to the effect's target within `lifetime`
// frames: faces the target (turned further by `headingChange` degrees),
// speed the distance over the lifetime, 15 above the ground.
void SeekTarget(const CQvnEffect& effect, CEffectPrim& prim, int lifetime, float headingChange = 0);
// A bolt that arcs to the effect's target: its radius the distance, its
// speed the radius over `lifetime`, spinning about its heading.
void BoltToward(const CQvnEffect& effect, CEffectPrim& prim, int lifetime);

} // namespace qvn
