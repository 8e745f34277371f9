#pragma once
// Festival effects placed by the user's own character rather than by the
// effect's master: item pictures floating about the user, a slow firework
// show over the user, and the firework's wave that repeats while a show
// lasts.
class CQvnEffect;

// Variant 0 a herb, 1 a potion, 2 one of three bottles; at frame 0.
void LaunchItemShower(CQvnEffect& effect, int variant);
// Four rockets that climb 300..349 steps after frame 0 and burst.
void LaunchFireworks(CQvnEffect& effect);
// The firework's wave at the listener at frame 300; past frame 2300 the
// count goes back to 299, so an endless effect plays it every 2002 steps
// until it is detached. Launches nothing.
void ProcessFireworkSound(CQvnEffect& effect);
