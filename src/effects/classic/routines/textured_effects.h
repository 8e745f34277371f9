#pragma once
// Effects made of one primitive that shows a picture or a run of pictures:
// a static burst over the target, ice sticks, a water splash, rising
// sparks, a turning torch, dust or water swirl, counters and other pictures
// facing the camera, a flat square that cross-fades between two pictures, a
// circling light orb that sheds motes, a bobbing music note and a glowing
// tree. Every routine follows the master; most launch on frame 0 only.
#include <string_view>

class CQvnEffect;

// Frames 0, 25, 50 and 75: eight static pictures played over the target,
// the last one fading; the style byte by effect id (970..973), none for the
// others. Its sounds on frames 0, 10, 20, 50 and 80.
void ProcessStaticBurst(CQvnEffect& effect, int variant);
// Frame 0: four light-blue sticks one above the other, 10 steps apart.
void LaunchIceSticks(CQvnEffect& effect, std::string_view texture, int style);
// Frame 0: a column of water with its bubbles, 117 pictures at one a step.
void LaunchWaterSplash(CQvnEffect& effect);
// Frames 0, 4, .. 20: four rising sparks round the effect (variant 2: two,
// wider and larger, with the texture given); variants 0 and 1 with a sound.
void LaunchPokSparks(CQvnEffect& effect, std::string_view texture, int variant);
// Frame 0: a turning square of dust (variant 0), a torch (1) or a water
// swirl (2, held still and blended, its size and angle from the launch).
void LaunchTextureSwirl(CQvnEffect& effect, int variant, int angle);
// Frame 0: a picture facing the camera that opens out and closes (style 0
// small; 1 and 2 larger, swelling at the end).
void LaunchFacingPicture(CQvnEffect& effect, std::string_view texture, int style);
// Frame 0: a flat square fading between two pictures every 256 steps.
void LaunchCrossFadeSquare(CQvnEffect& effect, std::string_view first, std::string_view second);
// Frame 0: an orb circling the centre (style 1 the other way) that sheds
// motes on the actor the target point names.
void LaunchCirclingOrb(CQvnEffect& effect, std::string_view texture, int style);
// Frame 0: a trembling note that bobs and spins, with a white or (variant
// 1) blue glow.
void LaunchBobbingNote(CQvnEffect& effect, std::string_view texture, int variant);
// Frame 0: a tree picture standing on the effect in two green passes.
void LaunchGlowingTree(CQvnEffect& effect, std::string_view texture, int variant);
