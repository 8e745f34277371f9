#pragma once
// Effects made of animated monster and effect sprites: a ring of monsters
// springing up on the ground round the master (one a step up to the
// variant's limit), a swarm of ten wandering green-glowing mavka sprites,
// the character-effect sprite on the master, and a fan of eight effect
// sprites drifting outward over two steps.
class CQvnEffect;

// Variant 0 or 2..15: the monster, the ring's shape and its step limit.
void ProcessMonsterRing(CQvnEffect& effect, int variant);
// Style 0 or 2 (greener and stronger): one sprite a step for ten steps.
void ProcessMavkaSwarm(CQvnEffect& effect, int style);
void LaunchCharEffectSprite(CQvnEffect& effect, int style);
// Variant 9, 10 (blue) or 20 (the other sprite): four copies on each of
// frames 0 and 1.
void LaunchSpriteFan(CQvnEffect& effect, int variant);

// The steps a monster ring launches on (0 for a variant without a ring).
int MonsterRingSteps(int variant);
