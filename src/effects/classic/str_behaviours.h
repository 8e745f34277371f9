#pragma once
// The behaviours that play nothing but the effect's clip: the waves and
// camera shakes their cue gives for the current frame, then one clip step.
#include "effects/classic/tables/effect_routes.h"

class CQvnEffect;

// The clip step's result: false once the clip has played its passes (or
// the effect has none); a looping cue rewinds instead and stays true.
bool PlayStrCue(CQvnEffect& effect, const StrCue& cue);
