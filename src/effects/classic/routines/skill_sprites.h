#pragma once
// Pre-drawn sprite animations of skills, traps, fireworks and monsters shown
// over the master or at its target: one sprite primitive each, its sprite
// and act files, action, animation delay, looping, height, colour and sound
// set by the variant. The action of a few depends on where the target lies
// as the camera sees it.
class CQvnEffect;

// The skill sprite of the variant (0..88) on the master: at frame 0, or at
// frame 30 for variant 30. Variants without a row launch nothing.
void LaunchSkillSprite(CQvnEffect& effect, int variant);
// The festival sprites (variants 0..4) with their wave, at frame 0.
void LaunchValentineSprite(CQvnEffect& effect, int variant);
// A sprite standing at the effect's target point (variants 0, 1, 2, 12),
// its action by the target's side, at frame 0.
void LaunchTargetSprite(CQvnEffect& effect, int variant);
// The demonstration sprite where the master stood at frame 0; it stays.
void LaunchDemonstrationSprite(CQvnEffect& effect);
// The stop sign (variant 0) or the confinement sprite holding its last
// picture (variant 2), following the master.
void LaunchStopSprite(CQvnEffect& effect, int variant);

// The quarter (0: 0..89, 1: 90..179, 2: 180..269, 3: 270..359) of the
// target's side as the camera sees it: the camera's longitude plus the
// direction from the target to the effect.
int TargetQuarter(const CQvnEffect& effect);
