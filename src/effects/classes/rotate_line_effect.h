#pragma once
// Four tilted spiral bands of cloud that turn, widen and fade around the
// owner: dark smoke (986) or a larger light-blue glow (1000). Each band is
// a strip of 21 segments, the first only seeding the strip. Ends by its
// lifetime.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CRotateLineEffect final : public CEffect {
public:
    static constexpr int kBands = 4;
    static constexpr int kSegments = 21;
    static constexpr int kGlowId = 1000;
    // Particle words: tilt and arc in whole degrees (ints), the band's
    // height and its own height (floats).
    static constexpr int kTiltWord = 1;
    static constexpr int kArcWord = 2;
    static constexpr int kHeightWord = 3;
    static constexpr int kBandHeightWord = 4;

    CRotateLineEffect() : CEffect(-1) {}
    ~CRotateLineEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return !IsExpired(); }

    void StepBand(CParticle& particle);
    void BuildBandSegment(CParticle& particle);

    float m_bandSize = 0;
    int m_bandAngle = 0;
    int m_bandArc = 0;
    int m_bandAlpha = 0;
    bool m_bandStarted = false;
    C3dVector m_prevInner{};
    C3dVector m_prevOuter{};
    std::vector<CParticle*> m_particles;  // band by band
};
