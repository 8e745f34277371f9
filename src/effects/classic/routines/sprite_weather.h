#pragma once
// Act-animated sprites placed on the actor (a torch, a storm cloud, drawing
// holy water, a poison splash, a seasonal figure), a wandering mote, and
// the weather: snowflakes falling round the user's character and sand
// streaks blowing across the screen.
class CQvnEffect;

namespace qvn {

// The torch's scale and frame delay come from the effect's m_param[0] and
// [1] (set by its messages), mended to 1 where they are out of range.
bool Torch(CQvnEffect& effect, int arg);
bool ChristmasSprite(CQvnEffect& effect, int arg);
bool ThunderStorm(CQvnEffect& effect, int arg);
bool Aqua(CQvnEffect& effect, int arg);
bool PoisonHit(CQvnEffect& effect, int arg);
bool FloatingMote(CQvnEffect& effect, int arg);
// Two flakes a frame until 160 frames before the effect's end.
bool Snowfall(CQvnEffect& effect, int arg);
// A streak every other frame of the first 60; a streak whose lifetime
// comes out at 0 or less ends at its first step.
bool Sandstorm(CQvnEffect& effect, int arg);

} // namespace qvn
