#pragma once
// Shots from the master toward the effect's target point: a vine head that
// flies out as far as the target and darts off aside fading, a vine head
// that flies on dropping a seed effect along its way, and volleys of small
// glowing rings strung along an arrow's line. All follow the master.
class CEffectPrim;
class CQvnEffect;

// What one volley of rings gives them: their delays, scatter, size,
// height, reach beyond the start and colour style.
struct ShotVolley {
    int ageBase, ageCount;
    float scatterStep;  // the scatter runs -50 .. 49 steps of this
    float lengthBase, lengthStep;
    int lengthCount;
    float liftBase, liftStep;
    bool beyondTarget;  // reach counted from the target's distance
    float reachBase, reachStep;
    int style;
    // How far each ring starts behind its scattered point: 0..14.85, or
    // `back` when `fixedBack`.
    bool fixedBack = false;
    float back = 0;
};
// Four rings strung along the line from the effect toward the target
// (which the primitive carries in its offset), each started a little behind
// its own scattered point.
CEffectPrim& LaunchShotVolley(CQvnEffect& effect, const char* texture, const ShotVolley& volley);

// Frame 0: the darting vine head (starts 15 steps late), with its wave.
void LaunchIvyDart(CQvnEffect& effect);
// Frame 0: the seeding vine head, no wave.
void LaunchIvyTrail(CQvnEffect& effect);
// Frames 0 and 1: two primitives of four rings each; hit waves on frames
// 10, 20 and 30.
void LaunchShotRings(CQvnEffect& effect);
// Frames 0..3: four primitives of four thin white rings beyond the target.
void LaunchSharpShotRings(CQvnEffect& effect);
// Frames 0..8: nine primitives of four pink rings, spread over 140 steps.
void LaunchVolleyShotRings(CQvnEffect& effect);
