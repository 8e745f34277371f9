#pragma once
// The behaviours that play nothing but the effect's clip: the waves and
// camera shakes their cue gives for the current frame, then one clip step.
#include <span>

#include "effects/classic/tables/effect_routes.h"

class CQvnEffect;

// The waves of the list cued for the effect's current frame, each at the
// effect's position relative to the player (the effect first moves to its
// master when `moveToMaster` is set).
void PlayCuedWaves(CQvnEffect& effect, std::span<const StrWave> waves, bool moveToMaster);
// Asks the game mode to shake the camera.
void ShakeCamera();

// The clip step's result: false once the clip has played its passes (or
// the effect has none); a looping cue rewinds instead and stays true.
bool PlayStrCue(CQvnEffect& effect, const StrCue& cue);
