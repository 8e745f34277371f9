#pragma once
// The song's column of light (1059): a ring of twenty green wall segments
// around the owner that rises along a sine, turns a degree a step and sinks
// again within its 350 steps.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CYerskSongEffect final : public CEffect {
public:
    static constexpr int kEffectId = 1059;
    // The lifetime the effect lifetime table gives the song.
    static constexpr int kLifetime = 350;
    static constexpr int kParticles = 22;
    static constexpr int kSegments = 21;
    // Particle words: tilt and sweep (ints, degrees), the height factor (float).
    static constexpr int kTiltWord = 1;
    static constexpr int kSweepWord = 2;
    static constexpr int kHeightWord = 3;

    CYerskSongEffect() : CEffect(kEffectId) { m_lifetime = kLifetime; }
    ~CYerskSongEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return !IsExpired(); }

    void SetupRingParticle(CParticle& particle);
    void BuildRingSegment(CParticle& particle);
    void StepRingParticle(CParticle& particle);

    C3dVector m_prevInner{};
    C3dVector m_prevOuter{};
    std::vector<CParticle*> m_particles;
};
