#pragma once
// The clip steps of the classic effects that play nothing but their clip,
// and the sounds and camera shakes some of them cue at fixed frames.
#include "effects/classic/tables/effect_routes.h"

// The plain step: the clip 80 pixels above the master.
extern const StrCue kStrStep;
// The clip at the master's screen position itself.
extern const StrCue kStrStepNoOffset;
// The clip 20 pixels above the master.
extern const StrCue kStrStepLow;
extern const StrCue kStrStepLooping;
extern const StrCue kStrStepAtTarget;

// The cue of a sound-cue routine by its name; null for another name.
const StrCue* FindSoundCue(const char* routine);
