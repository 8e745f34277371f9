#pragma once
// Clouds of small textured particles: sparkles, coins and item pictures
// flung out of the target point, light streaks flung out of the caster,
// sparks thrown past the target, and sparks that drift and rise. Each
// launch is one primitive whose four layers are four particles; the cases
// call a routine many times in one step for dozens of them.
#include <string_view>

class CQvnEffect;

// Variant 0, 2, 3 or 4; frame 0, the effect left 9 below its master.
void LaunchSparkleBurst(CQvnEffect& effect, int variant);
// Frame 0; the effect left 12 below its master.
void LaunchCoinBurst(CQvnEffect& effect, std::string_view texture);
// Half size of each picture; style 1 and 7 spin their own ways, any other
// lays them flat. Frame 0, 12 below the master.
void LaunchPictureBurst(CQvnEffect& effect, std::string_view texture, float size, int style);
// Colour style 0, 1 or 2; follows the master every step, acts at frame 0.
void LaunchStreakBurst(CQvnEffect& effect, std::string_view texture, int style);
void LaunchLensStreaks(CQvnEffect& effect, std::string_view texture, int style);
// Sparks thrown past the target point; follows the master every step.
void LaunchTargetSparks(CQvnEffect& effect);
// Rising thunder sparks about the effect; follows the master every step.
void LaunchThunderSparks(CQvnEffect& effect);
// Twinkling sparks every 4th frame of a window: frames 0..80, or 40..120
// for variant 2; variant 3 draws its sparks its own way.
void LaunchSparkShower(CQvnEffect& effect, int variant);
// A puff of thunder-ball sparks over the target point at frame 0; the
// texture argument is not read, the effect does not follow its master.
void LaunchSparkPuff(CQvnEffect& effect, std::string_view texture, int variant);
