#pragma once
// Effects that launch no primitive: the magic rod's sound, a random chat
// line of the user's own character, and the after-images.
// After-images tint a player-character master and leave a fading copy of it
// on a fixed period for as long as the effect lives: blue ones every 20
// steps, pale ones every 10. The tint is kept in the effect's position (x,
// y, z as red, green, blue). Another master is tinted but never copied.
class CQvnEffect;

// On the first step only: the effect stands where its master stands then
// and plays the magic rod's wave there; it does not follow the master.
void PlayMagicRodSound(CQvnEffect& effect);
// On the first step only, and only when the master is the user's own
// character: asks the game mode to say a random line of the kind's file (1
// the jokes, 0 the screams). Another actor's effect makes no one speak.
void SayRandomLine(CQvnEffect& effect, int kind);

void ProcessBlueAfterImages(CQvnEffect& effect);
void ProcessPaleAfterImages(CQvnEffect& effect);
