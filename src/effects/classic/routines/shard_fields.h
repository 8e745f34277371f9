#pragma once
// Fields of flying pyramids over the ground: a trail of stones running from
// the effect toward its target, three standing stones, a five-by-five field
// of earth spikes that rise, sink a little and withdraw at their end, and
// ice shards falling round the master in four waves that end together.
class CQvnEffect;

namespace qvn {

// A stone every third frame at a head that runs two units a frame toward
// the target point; it stops once the effect is within 2.5 of the target.
bool RimeLancerTrail(CQvnEffect& effect, int arg);
// Three stones on frame 0, standing 1000 frames.
bool StoneTrio(CQvnEffect& effect, int arg);
// The 25 spikes on frame 0 with a thud and a camera shake; the effect lives
// 50 frames longer for them.
bool EarthSpikeField(CQvnEffect& effect, int arg);
// The waves at frames 58, 87, 116 and 145 (none while effects are
// reduced) over the effect's clip; false once the clip has played.
bool GaleSweep(CQvnEffect& effect, int arg);

} // namespace qvn
