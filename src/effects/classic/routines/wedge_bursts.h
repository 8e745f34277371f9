#pragma once
// Bursts of light round the master: a soft flash on the screen and a fan of
// light wedges sweeping round it at random speeds while they grow and fade.
// All launch on frame 0 but the delayed blow's sound (37) and closing ring
// (50).
class CQvnEffect;

namespace qvn {

// Nothing at all while effects are reduced.
bool Bash(CQvnEffect& effect, int arg);
// The burst is placed where the effect starts; then the effect follows.
bool DelayedBash(CQvnEffect& effect, int arg);
// Lives 300 frames; a second wave at frame 30.
bool AdrenalineRush(CQvnEffect& effect, int arg);
bool Flasher(CQvnEffect& effect, int arg);

} // namespace qvn
