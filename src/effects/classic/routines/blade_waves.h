#pragma once
// The directed effects of attacks: shock waves and slashes about the
// caster, speed lines aimed at the target, waves and blades flying from the
// caster to the target (some homing on an actor with a trail of
// afterimages), and an unseen tracer that drops other effects on its way.
// Each follows the master every step and launches on frame 0 unless said.
class CQvnEffect;

// Four shock-wave quads at `startAngle` + 90 k.
void LaunchShockwaveCross(CQvnEffect& effect, int startAngle);
// Four slashes along the line to the target, on frame 40 only; side 1 on
// the right of the line, 0 on the left.
void LaunchAimedSlashes(CQvnEffect& effect, int side);
// Four speed lines along the line to the target (variant 0, 1, 10, 11, 20
// or 21; the last digit picks the side, the tens the look).
void LaunchSpeedLines(CQvnEffect& effect, int variant);
// What sets of aimed strips differ in: the length's base and count of 0.1
// steps, the scroll range's base, the style's base (of three), the scroll
// speed's base and count of 0.1 steps.
struct StripLook {
    float length;
    int lengths;
    int scroll;
    int style;
    float speed;
    int speeds;
};
// On frame 0, four scrolling strips of `look` along the line to the target,
// 15..25 units to its right (`right`) or left; blended, and drawn after the
// actors when `overActors`.
void LaunchAimedStrips(CQvnEffect& effect, const char* texture, const StripLook& look, bool right, bool overActors);
// Four waves flying to the target (variant 1 with the four wave pictures).
void LaunchSonicWave(CQvnEffect& effect, int variant);
// Four slashes flying out along `angle`.
void LaunchSlashFan(CQvnEffect& effect, int angle);
// A spinning blade with its trail, flying to the target.
void LaunchWindBlade(CQvnEffect& effect, const char* texture);
// One fainter blade a frame on frames 0..4, each from its own side.
void LaunchWindVolley(CQvnEffect& effect, const char* texture);
// A blade homing on the actor whose id the target point carries in y
// (variant 0..3: size, which way it turns and how soon it fades).
void LaunchHomingBlade(CQvnEffect& effect, const char* texture, int variant);
// A short homing blade turning in from `side` (0 or 1).
void LaunchHomingFan(CQvnEffect& effect, const char* texture, int side);
// The unseen tracer; mode 0 drops target bands, 1 spark puffs.
void LaunchTracer(CQvnEffect& effect, int mode);
