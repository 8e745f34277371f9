#pragma once
// What every per-type routine of a classic effect shares: following the
// master, the frame gates, launching a primitive with its render flags,
// lifetime and textures, the ring-band layer records, random draws and
// sounds. A routine follows, gates on the effect's frame, launches through
// LaunchRoutinePrim (which keeps the primitive in m_lastPrim), fills it, and
// plays its sound; it never reads an option.
//
// Time counts steps of the effect (one per elapsed 16-ms tick); angles are
// whole degrees; y points down. Random draws come from the client's one
// sequence (qv::Rand), reduced with the remainder.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "shell/math/math3d.h"

class CEffectPrim;
class CQvnEffect;
struct PrimLayer;

namespace routine {

// The render flags of almost every launch: blended, in the blended list.
inline constexpr int kBlendedRenderFlags = 5;
// The effect's lifetime that never ends, and the frame at which an endless
// routine starts counting again.
inline constexpr int kEndlessLifetime = 99999999;
inline constexpr int kEndlessRestartFrame = 99999998;

// --- Follow and gates ---
// The effect moves to its master's position (a routine with a null master
// never runs: the step ends such an effect first).
void FollowMaster(CQvnEffect& effect);
// True on every n-th frame, frame 0 included (n <= 0: never).
bool EveryNthFrame(const CQvnEffect& effect, int n);
// An endless routine's count starts again: at frame 99999998 the frame is
// 0 and the lifetime endless.
void RestartEndless(CQvnEffect& effect);

// --- Launch ---
// A primitive of `kind` at the effect's position plus the offset, with the
// blended render flags and `lifetime` steps, kept as the effect's last
// primitive; never null.
CEffectPrim& LaunchRoutinePrim(CQvnEffect& effect, int kind, int lifetime, const C3dVector& offset = {});
// The texture frames of a primitive, by file name from the texture cache
// (a missing file gives the blank texture, never an error).
void SetPrimTextures(CEffectPrim& prim, std::initializer_list<std::string_view> names);
// The numbered frames stem01ext, stem02ext, .. : first..last by `step`, the
// numbers in two digits.
void SetNumberedTextures(CEffectPrim& prim, std::string_view stem, std::string_view ext, int first, int last,
                         int step = 1);

// --- Sprites ---
// The sprite and act files of a path without its ending (".spr", ".act").
void SetSpriteFiles(CEffectPrim& prim, const std::string& path);
// The motion kind the effects' sprites are set to their actions with (one
// row of the skill sprites passes its own).
constexpr int kSpriteMotionKind = 16;
// The act's action set and shown from its first motion.
void StartSpriteAction(CEffectPrim& prim, int action, int motionKind, int playMode);
// The distance from a to b in the ground plane (x and z).
float GroundDistance(const C3dVector& a, const C3dVector& b);
// The direction from the effect to its target point in the ground plane,
// whole degrees 0..359; a target on the effect's own spot gives a fixed
// direction, never a division by zero.
int16_t AngleToTarget(const CQvnEffect& effect);

// --- Layers ---
// Every layer off, its per-point values and flags cleared.
void ClearLayers(CEffectPrim& prim);
// One band of a ring: alpha, arc span, length, start angle, radius, tilt
// (0 flat outward, 90 upright) and start age (negative: a delay).
struct BandLayer {
    int16_t alpha = 0;
    int16_t arc = 0;
    float length = 0;
    int16_t yaw = 0;
    float radius = 0;
    int16_t tilt = 0;
    int age = 0;
};
// The layer on, with the band's values and cleared per-point values.
void SetBandLayer(PrimLayer& layer, const BandLayer& band);

// --- Random ---
// A whole number 0..n-1 (0 for n <= 0).
int RandBelow(int n);
// base + step x (0..count-1).
float RandStep(float base, float step, int count);
// A signed offset -m..m.
int RandSigned(int m);

// --- Sound ---
// A wave at the effect, heard from the user's character (250 and 40 as the
// far and near distances, full volume); `height` is the wave's y relative
// to the listener.
void PlayRoutineWave(const CQvnEffect& effect, std::string_view name, float height = 0);

} // namespace routine
