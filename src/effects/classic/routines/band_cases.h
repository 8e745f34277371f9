#pragma once
// What the ring-band, glow-ring and bolt effect ids run each processed
// frame: their routines with fixed arguments, the waves they cue and the
// draw effects some set on the master. A false result ends the effect.
#include <span>

class CQvnEffect;

struct RoutineCase {
    int effectId;
    bool (*run)(CQvnEffect& effect);
};

// Ascending by effect id.
std::span<const RoutineCase> BandRoutineCases();
// The case of that id; null for another id.
bool (*BandCase(int effectId))(CQvnEffect& effect);
