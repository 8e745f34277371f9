#pragma once
// After-images and illusions of a player-character master: each frame the
// master is tinted by the effect's colour (kept in the effect's position:
// x, y, z read as red, green, blue), and on a fixed rhythm a copy of the
// master (an after-image that fades at once, or a look-alike that stays a
// while) is handed to the world, which owns it from then on. A master that
// is no player character is tinted but never copied; without a world the
// copy is dropped. The routines go on until the effect's lifetime; the
// frame count starts again at 9998, so the rhythms go on with it.
class CQvnEffect;

namespace qvn {

// After-images every 5th frame while the master moves (every frame on an
// effect of lifetime 30). Colour x -1: a reddish flicker, -2: pale yellow,
// neither with copies.
bool BlurCopies(CQvnEffect& effect, int arg);
// Look-alikes every 20th frame (every frame on an effect of lifetime 41).
bool HalluCopies(CQvnEffect& effect, int arg);
// Fading red copies every 5th frame (every frame on lifetime 30).
bool Hallu2Copies(CQvnEffect& effect, int arg);
// One look-alike, on frame 0.
bool HalluCopyOnce(CQvnEffect& effect, int arg);
// Yellow look-alikes every 5th frame from the effect's target point, which
// then moves half-way to the master: a line of copies closing in on it. A
// point that has reached the master stays where it is.
bool HalluTrail(CQvnEffect& effect, int arg);
// One after-image of a player-character master told the colour; false,
// and no copy, for another master.
bool TintedAfterImage(CQvnEffect& effect, int red, int green, int blue);

} // namespace qvn
