#pragma once
// Markers on the ground at an actor's feet: the lock-on marker of a cast
// aimed at it, two turning squares that shrink onto it and flash.
class CQvnEffect;

namespace qvn {

bool LockOn(CQvnEffect& effect, int arg);

} // namespace qvn
