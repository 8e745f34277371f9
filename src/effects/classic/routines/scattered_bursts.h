#pragma once
// Effects made of scattered pieces rather than rings: thunder orbs round
// the master, thrown shards and line strokes aimed at the target, splash
// drops, an aimed V of two rays, streams of music notes, flashes falling
// from above, ice shards, sparks gathering on a sphere and impact clouds
// at the target. The recipes often call a routine many times in one step
// to get dozens of pieces. Each follows the master every step unless said.
#include <cstdint>
#include <string_view>

class CQvnEffect;

// Frame 0: as many orbs as the target point's x gives (at most five), each
// with four flickers about it.
void LaunchThunderOrbs(CQvnEffect& effect);
// Frame 0: four shards thrown along the line to the target; the code's
// last decimal digit picks the side (0 left, 1 right).
void LaunchThrownShards(CQvnEffect& effect, int sideCode, std::string_view texture);
// Frame 0: four thin strokes along the line to the target, side 0 or 1.
void LaunchLineStrokes(CQvnEffect& effect, int side);
// Frame 0 (the only step that follows): four drops rising from the centre,
// water one time in ten, else ice. The launch arguments give the drops'
// direction (1), their size (0, raised to at least 10 in the effect
// itself) and their colour (2, three two-digit percents).
void LaunchSplashDrops(CQvnEffect& effect);
// Frame 0: a V of two rays opening toward the target, style 0 blue, 1 red,
// 2 white.
void LaunchAimedLine(CQvnEffect& effect, int style, std::string_view texture);
// Frames 0, 10 and 20: two notes steering toward the target within 45
// degrees either way, style 1 red, else blue.
void LaunchNoteStream(CQvnEffect& effect, std::string_view texture, int style);
// Frames 0, 10 and 20: four layers of smaller notes roaming every way.
void LaunchNoteStreamWide(CQvnEffect& effect, std::string_view texture, int style);
// Every 10th frame below 1000: four flashes falling from 60..80 above.
void LaunchFallingFlashes(CQvnEffect& effect, std::string_view texture);
// Frames 0 and 10: four faint shock rings 20 steps apart (variant 2..8).
void LaunchIceShards(CQvnEffect& effect, std::string_view texture, int variant);
// Frame 0 (the only step that follows): four needles from a sphere of
// radius 70 flying in, spinning and circling; style 0..3 their colours.
void LaunchSphereSparks(CQvnEffect& effect, std::string_view texture, int style);
// Frames 0 and 1: clouds strung along the line to the target; hit waves
// on frames 10 and 20.
void LaunchImpactClouds(CQvnEffect& effect);
// The same, wider, larger and starting far behind.
void LaunchImpactCloudsWide(CQvnEffect& effect);
