#pragma once
// An effect from one actor at another (game_launch_effect.cpp): a
// new-style effect flies from the source with the target's id, a classic
// one starts on the source and is told where the target stands. False
// without either actor or when no effect started.
class CAbleToMakeEffect;

bool LaunchEffectToTarget(int effectId, CAbleToMakeEffect* source, CAbleToMakeEffect* target, int value);
