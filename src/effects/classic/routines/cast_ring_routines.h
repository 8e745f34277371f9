#pragma once
// Rings on the ground where a spell is cast or a status marked: the
// begin-spell rings with their cast sound, the plain ground rings in eight
// colours, and the cloaking that keeps the master translucent.
class CQvnEffect;

namespace qvn {

// The begin-spell rings by table row (`which`, in effect id order: 12,
// 54, 55, 56, 57, 58, 59): every frame the effect follows its master; on
// frame 0 the cast sound and the row's rings.
bool BeginSpell(CQvnEffect& effect, int which);
// The ground ring of a colour (`colour`, in effect id order 172..179), on
// frame 0.
bool GroundRing(CQvnEffect& effect, int colour);
bool Cloaking(CQvnEffect& effect, int arg);

} // namespace qvn
