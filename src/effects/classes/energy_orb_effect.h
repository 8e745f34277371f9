#pragma once
// Orbs circling above an actor, evenly spaced and bobbing: the elemental
// and marker orbs (228, 735..738) and the slow ring of fog orbs (1005).
// A new effect holds no orb until the actor gives it a count.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CEnergyOrbEffect final : public CEffect {
public:
    static constexpr int kMaxOrbs = 20;
    static constexpr int kFogOrbs = 1005;
    static constexpr const char* kTexture = "effect\\thunder_center.bmp";

    CEnergyOrbEffect() : CEffect(-1) {}
    ~CEnergyOrbEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;

    // Builds the orbs anew for a count other than the held one; the count
    // is held to 0..20 (logged once when cut); 0 holds no orb.
    void SetOrbCount(int count);
    void ApplyLook(CParticle& particle) const;
    void UpdateOrb(CParticle& particle, const C3dMatrix& facing);

    int m_orbCount = 0;
    int m_particlesPerOrb = 2;
    std::vector<CParticle*> m_particles;

private:
    bool m_countCutReported = false;
};
