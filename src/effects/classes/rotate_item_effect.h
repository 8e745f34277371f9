#pragma once
// An item picture circling its owner 13 units out and 8 up, with a fading
// trail of three copies lagging 5 degrees each, while the owner spins on
// the spot with it (984). Ends by its lifetime.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CRotateItemEffect final : public CEffect {
public:
    static constexpr int kRadiusWord = 3;  // float: the circle's radius

    CRotateItemEffect() : CEffect(-1) {}
    ~CRotateItemEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return !IsExpired(); }

    void StepItem(CParticle& particle);

    int m_trailAlpha = 0;
    float m_trailAngle = 0;
    std::vector<CParticle*> m_particles;  // the lead, then three copies
};
