#pragma once
// One classic skill or spell effect in the world: it follows its master,
// takes the effect messages, and launches the drawable primitives it keeps
// in a child list. The world owns it and its primitives alike; they never
// delete each other, and messages keep the links sound (24 detaches, 25
// drops a child, 23 tells the master the effect went).
//
// Each effect id has its lifetime and its animation clip (the catalogue in
// tables/); the clip plays in screen space over the master.
#include <array>
#include <cstdint>
#include <list>
#include <string>

#include "effects/particles/str_layer.h"
#include "effects/prim/prim_owner.h"
#include "shell/math/math3d.h"

class CEffectPrim;
class CEZeffectRes;
class CGameObject;

class CQvnEffect : public CEffectPrimOwner {
public:
    static constexpr int kEndless = 99999999;
    static constexpr int kMaxLevel = 50;
    // The clip reader keeps at most this many layers.
    static constexpr int kMaxStrLayers = 60;

    CQvnEffect() = default;
    ~CQvnEffect() override;
    CQvnEffect(const CQvnEffect&) = delete;
    CQvnEffect& operator=(const CQvnEffect&) = delete;

    // Master (an object that launches effects; any other object leaves the
    // effect without one), effect id and the launch vector (an offset from
    // the master, or a target point). Takes the id's lifetime and loads the
    // clip it plays, if any.
    void Init(CGameObject* master, int effectId, const C3dVector& launch);
    // Loads a clip by file name; without it the effect plays none.
    void LoadStrFile(const std::string& name);
    bool HasStrClip() const { return m_strRes != nullptr; }
    // One frame of the clip at the master's screen position plus the offset
    // (behaviours pass (0, -80, 0) as a rule); false without a clip or once
    // every pass has played.
    bool ProcessStrAnimation(float dx, float dy, float dz);
    // Starts a new pass of the clip (the frame count restarts too).
    void RewindStrAnimation();
    // False once the master is gone or the frames reach the lifetime.
    bool OnProcess() override;
    void Render(const C3dMatrix& view) override;
    int SendEffectMsg(void* sender, int message, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0) override;

    // A new primitive of `kind` at the launch offset, set up, appended to
    // the child list and to the world's object list; never null.
    CEffectPrim* LaunchEffectPrim(int kind, float dx, float dy, float dz);
    // The colour override every child primitive draws with (-1 keeps).
    void SetTint(int red, int green, int blue) override;

    // --- Ring-band launchers (routines/ring_band_launchers.cpp) ---
    // Each launches one primitive whose four layers are the bands of a ring
    // about the master, with the texture and the band colour preset given.
    // The cast circle (a variant of 33 is the second kind, white): called
    // once, at frame 0; it keeps the effect alive at least 70 steps.
    void LaunchCastRing(const char* texture, int variant);
    // A dark flaring ring with its sound, at frame 0; `value` is not read.
    void LaunchFlareRing(const char* texture, int value);
    // One of two pulsing rings (layout set 0 or 1), at frame 0.
    void LaunchTwinRing(const char* texture, int preset, int set);
    // Four light pillars rising one after another (variant 0..3), at frame 0.
    void LaunchLightPillars(const char* texture, int variant);
    // --- end of ring-band launchers ---

    int GetType() const override { return m_effectId; }
    int StepsLeft() const override { return m_lifetime - m_frame; }
    void EndIn(int steps) override { m_lifetime = m_frame + steps; }
    int GetLifetime() const { return m_lifetime; }
    void SetLifetime(int frames) { m_lifetime = frames; }
    int GetFrame() const { return m_frame; }
    void SetStrExtraLoops(int count) { m_strExtraLoops = count; }

    float m_param[4] = {};
    float m_angleY = 0;
    float m_angleX = 0;
    int m_customAnchor = 0;
    int m_state = 0;
    int m_effectId = 0;
    int m_option = 1;
    int m_level = 0;
    C3dVector m_targetDir{};
    C3dVector m_headPos{};
    std::list<CEffectPrim*> m_prims;
    int m_strLoops = 0;
    int m_strExtraLoops = 0;
    // The primitive a behaviour launched last; null until one did.
    CEffectPrim* m_lastPrim = nullptr;

    // The clip (locked while held) and each layer's values, current key
    // (-1 past its last) and whether it was updated this frame.
    CEZeffectRes* m_strRes = nullptr;
    std::array<StrLayerState, kMaxStrLayers> m_layerState{};
    std::array<int, kMaxStrLayers> m_layerKey{};
    std::array<uint8_t, kMaxStrLayers> m_layerVisible{};
    // Layers past their last key in this pass, and layers taking part.
    int m_strLayersDone = 0;
    int m_strLayersKeyed = 0;

private:
    void DetachChildren();
    void DrawStrLayer(int layer, const StrLayerState& state, const C3dMatrix& view);
    C3dVector MasterPosition() const;
    // Primitives no world took (there was none): kept here so that the
    // launcher's pointer stays good, deleted with the effect.
    std::list<CEffectPrim*> m_unplaced;
};
