#pragma once
// A skill's reach: one grey square laid flat at the spawn point, seven
// cells wide, for 300 steps.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CSquareRangeEffect final : public CEffect {
public:
    static constexpr int kEffectId = 991;
    static constexpr int kLifetime = 300;
    static constexpr const char* kTexture = "effect\\SquareRange.tga";

    CSquareRangeEffect() : CEffect(-1) {}
    ~CSquareRangeEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return m_effectId != kEffectId || !IsExpired(); }

    float m_range = 1.0f;  // cells
    std::vector<CParticle*> m_particles;
};
