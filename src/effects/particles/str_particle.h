#pragma once
// A clip particle: plays an effect animation clip ("str" file) anchored at
// a point of the world, one clip frame per step. Each layer of the clip is
// a screen quad driven by its key frames (str_layer.h); layer 0 only times
// the clip and is never drawn. Taken from pool 2 (TakeStrParticle).
#include <array>
#include <cstdint>
#include <string>

#include "effects/particles/particle.h"
#include "effects/particles/str_layer.h"

struct EffectCamera;

class CEZ2STRParticle : public CParticle {
public:
    static constexpr int kMaxLayers = CEZeffectRes::kMaxLayers;

    CEZ2STRParticle(float x, float y, float z, int renderFlags);
    ~CEZ2STRParticle() override;

    // CParticle's defaults; the clip held is unlocked and dropped, the
    // clip's frame, loop flag and key indices start over.
    void Reset();
    // Plays the clip of that name (from the "str" folder), holding it
    // locked while it plays; false when it cannot be loaded (the particle
    // then has no clip).
    bool SetStrFile(const std::string& name);
    // Back to frame 0 of the clip.
    void Rewind();
    // One frame of the clip, anchored at the projection of m_pos moved by
    // (dx, dy, dz) on the screen; false without a clip or once the clip has
    // ended (m_life is then -1), unless it loops.
    bool Update(float dx, float dy, float dz);
    // Queues the layers updated in the last frame (never layer 0).
    void Render(const EffectCamera& camera);
    // Unlocks and drops the clip.
    void DropClip();
    bool HasClip() const { return m_strRes != nullptr; }

    CEZeffectRes* m_strRes = nullptr;
    std::array<StrLayerState, kMaxLayers> m_layerState{};
    int32_t m_finishedLayers = 0;
    int32_t m_layersToFinish = 0;
    std::array<uint8_t, kMaxLayers> m_layerUpdated{};
    std::array<int32_t, kMaxLayers> m_keyIndex{};  // -1: the layer has finished
    float m_anchor[3] = {};
    int32_t m_frame = 0;
    bool m_loop = false;
    std::string m_strName;
    std::string m_strDir;  // the clip name's folder part, with its separator

private:
    int LayerCount() const;
    void UpdateLayer(int i);
    void DrawLayer(int layer, const StrLayerState& state, const EffectCamera& camera);
};
