#pragma once
// The whirlwind kick (435): for 100 steps ten stacked, spinning squares of a
// swirl picture form a funnel over the owner, and eight cloud ribbons (two
// rings of four arcs) turn and widen around it; a wave plays at the start.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CStormKickEffect final : public CEffect {
public:
    static constexpr int kLifetime = 100;
    static constexpr int kFunnelLayers = 10;
    static constexpr int kArcs = 4;
    static constexpr int kSegments = 21;
    // "effect\T_회오리차기.wav" in the data's code page.
    static constexpr const char* kWave = "effect\\T_\xC8\xB8\xBF\xC0\xB8\xAE\xC2\xF7\xB1\xE2.wav";
    // Particle words. Funnel: top height, layer spacing, ring (floats).
    // Cloud: tilt and sweep (ints, degrees) and the ribbon's width (float).
    static constexpr int kTiltWord = 1;
    static constexpr int kSweepWord = 2;
    static constexpr int kTopWord = 3;
    static constexpr int kWidthWord = 3;
    static constexpr int kSpacingWord = 4;
    static constexpr int kRingWord = 5;

    CStormKickEffect() : CEffect(-1) {}
    ~CStormKickEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return !IsExpired(); }

    void AddFunnelLayers(int ring);
    void AddCloudRing(int ring);
    void BuildFunnelLayer(CParticle& particle);
    void StepFunnelLayer(CParticle& particle);
    void StepCloudSegment(CParticle& particle);
    void RenderFunnelLayer(CParticle& particle);

    C3dVector m_prevInner{};
    C3dVector m_prevOuter{};
    std::vector<CParticle*> m_stormParticles;
    std::vector<CParticle*> m_cloudParticles;
};
