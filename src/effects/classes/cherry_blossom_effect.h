#pragma once
// Sixteen blossoms wandering down a column over the spot the effect was
// spawned at (1013): each shows once it passes height 0, drifts sideways on
// two slowly wandering angles, fades and starts again from a random height
// once 30 units below. It lasts as long as its owner.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CCherryBlossomEffect final : public CEffect {
public:
    static constexpr int kBlossoms = 16;
    // Particle words: the two drift angles and their targets (floats).
    static constexpr int kAngleWord = 3;
    static constexpr int kTargetWord = 5;

    CCherryBlossomEffect() : CEffect(1013) {}
    ~CCherryBlossomEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return IsOwnerPresent(); }

    void UpdateBlossom(CParticle& particle);
    // The blossom's offset from its particle's position.
    C3dVector& Slot(const CParticle& particle);

    C3dVector m_slots[kBlossoms] = {};
    std::vector<CParticle*> m_particles;

private:
    static void Restart(CParticle& particle, C3dVector& slot);
};
