#pragma once
// A map's chain rings: five upright rings sharing one vertical axis, like a
// globe's meridians, standing on the ground at the spawn point. Each ring
// is a band of six chains of segments sliding round it a degree a step,
// drawn twice: steadily, and in a second blend whose alpha fades out and
// back in every 600 steps. It has no owner and stays until the manager
// clears every effect.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CMapChainEffect final : public CEffect {
public:
    static constexpr int kEffectId = 1024;
    static constexpr int kTilts[] = {25, 50, 95, 120, 165};
    static constexpr int kChains = 6;     // per set; the fading set's are 6..11
    static constexpr int kSegments = 21;  // per chain; the first only seeds it
    static constexpr int kCycle = 600;    // steps of the fading set's fade
    static constexpr const char* kTexture = "effect\\hero_005.tga";

    CMapChainEffect() : CEffect(kEffectId) {}
    ~CMapChainEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;

    void CreateRing(int tilt);
    void UpdateLink(CParticle& segment, float longitude);
    void BuildLinkSegment(CParticle& segment);

    C3dVector m_prevInner{};
    C3dVector m_prevOuter{};
    std::vector<CParticle*> m_particles;
};
