#pragma once
// The steps the layered kinds share: each keeps its state in the four
// layer records and walks them in order. Facing turns layers 0 and 1 to
// the camera, the walker swings a value between 0 and 359 with random
// turns, the breathing profile swells a ring's 21 walls round their
// height, each layer in another phase.
#include <cstdint>

class CEffectPrim;
struct PrimLayer;

namespace layered {

// The yaw and the pitch that turn a square to a camera at that longitude
// and latitude (whole degrees, 0..360).
int16_t FacingYaw(float longitude);
int16_t FacingPitch(float latitude);
// Layer 0's m_mode takes the yaw, layer 1's the pitch of the game mode's
// camera.
void FaceCamera(CEffectPrim& prim);
// One step of the walker: `current` moves toward `target` (0..359), by
// `up` degrees while below it and by `down` otherwise; once past it, a new
// random target on the other side.
void Walk(float& current, float& target, float up = 1.0f, float down = 1.0f);
// The 21 walls of layer k: m_scale swelling by `amplitude` at point j by
// sin(9j), in the phase of the layer's counter (the upper two layers run
// twice as fast).
void Breathe(PrimLayer& layer, int k, float amplitude);
// The primitive stands where its owner effect is (nothing without one).
void FollowOwner(CEffectPrim& prim);

} // namespace layered
