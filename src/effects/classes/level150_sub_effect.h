#pragma once
// The rings beside the highest levels' aura: eight upright shock rings in
// four rows, each turned its own way round the actor, growing, fading and
// starting again at a new turn; the rows start 20 steps apart. Blue for
// 979, yellow for 1023.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CLevel150SubEffect final : public CEffect {
public:
    static constexpr int kBlueId = 979, kYellowId = 1023;
    static constexpr int kRows = 4;
    static constexpr const char* kTexture = "effect\\emp shock.tga";

    CLevel150SubEffect() : CEffect(-1) {}
    ~CLevel150SubEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    void SetColor(int red, int green, int blue) override;
    void SetRenderMode(int blend) override;

    void CreateRings();
    void UpdateRing(CParticle& ring, float longitude);

    std::vector<CParticle*> m_particles;
};
