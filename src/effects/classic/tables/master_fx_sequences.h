#pragma once
// The short sequences that work on the effect's master rather than launch
// anything: draw-effect bits with their values, tints, turns and camera
// shakes in frame windows, with the waves they cue.
#include <climits>
#include <cstdint>
#include <span>

#include "effects/classic/tables/effect_routes.h"

// One draw-effect bit set in a window of frames (inclusive): when the bit
// is clear it is set, and the value goes to its target.
struct MasterFxStep {
    enum class Target { None, Param, FirstByte, SecondByte };
    int from = 0, to = INT_MAX;
    uint32_t flag = 0;
    Target target = Target::None;
    // The value: scale * frame + offset, written while the frame is at
    // most `valueUntil`.
    int scale = 1, offset = 0;
    int valueUntil = INT_MAX;
    // Only frames whose remainder by `period` is at most `phase` (0: all).
    int period = 0, phase = 0;
    // The value is written in every frame of the window, set bit or not.
    bool everyFrame = false;
};

// The master's colour in a window of frames.
struct MasterTint {
    enum class Form {
        Fixed,
        // Red and green 205 less the frame, blue 255.
        Falling,
        // 250 grey in the last three frames of every six, else 100 grey.
        Blink,
        // Blue, green and red drawn at random.
        Random,
        // The colour on even frames, white again on odd ones.
        EvenFrames,
    };
    int from = 0, to = INT_MAX;
    Form form = Form::Fixed;
    int red = 0, green = 0, blue = 0;
};

struct MasterFxSequence {
    int effectId;
    std::span<const StrWave> waves{};
    std::span<const MasterFxStep> steps{};
    std::span<const MasterTint> tints{};
    int shakeAt = -1;
    // The master turns by `turnBy` degrees a frame in turnFrom..turnTo.
    int turnFrom = -1, turnTo = -1, turnBy = 0;
    // The clip plays on after the steps (its result ignored).
    bool playsClip = false;
};

// The sequence of that effect id; null for another id.
const MasterFxSequence* FindMasterFxSequence(int effectId);
