#pragma once
// Light wrapped round an actor: camera-facing glows of a radius (an aura
// sized by a level, a poison or shield shell that can run endlessly, a late
// glow) and halos standing behind the actor that turn with its facing (a
// single glow, a ring of four quads and a pulsing cloud halo launched
// twice). Each follows the master and launches one primitive a time.
class CQvnEffect;

// A faint glow on frame 100 only, 10 above where the master then stands.
void LaunchLateGlow(CQvnEffect& effect, const char* texture);
// The aura on frame 0: levels 1..10 shrink from radius 130 to 40 and draw
// the second picture; level 0 is radius 50.
void LaunchAuraGlow(CQvnEffect& effect, int level);
// The shell on frame 0 (variant 0 poison, 1 and 2 white); an endless count
// starts again, and relaunches, at 0.
void LaunchShellGlow(CQvnEffect& effect, int variant);
// The glow behind the actor on frame 0.
void LaunchBackGlow(CQvnEffect& effect, const char* texture);
// Four turning quads behind the actor on frame 0.
void LaunchBackHalo(CQvnEffect& effect, const char* texture);
// A pulsing halo behind the actor on frames 0 and 4.
void LaunchPulseHalo(CQvnEffect& effect, const char* texture);
