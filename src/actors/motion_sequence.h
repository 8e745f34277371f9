#pragma once
// A scripted motion playback: a range of motions of one action (range
// mode) or five (action, motion) steps (step mode), advanced every
// `framesPerStep` object steps.
#include <cstdint>

struct MOTION_SEQUENCE {
    uint8_t action = 0;
    uint8_t motion = 0;
    uint8_t stepAction[5] = {};
    uint8_t stepMotion[5] = {};
    uint8_t last = 0;           // range: last motion; steps: index of the last step
    uint8_t framesPerStep = 10;
    uint8_t holdAction = 0;     // range: action held when finished
    uint8_t holdMotion = 0;     // range: motion held when finished, or the bounce flag
    uint8_t first = 0;          // range: first motion; steps: current step
    int rangeOn = 0;
    int loop = 0;
    int timed = 0;
    int finished = 0;
    int stepsOn = 0;
    uint32_t frameCount = 1;
    uint32_t endTime = 0;
};
