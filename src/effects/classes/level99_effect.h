#pragma once
// The aura of a top-level character: two flat glow discs under the actor
// that breathe in opposite phase, and three tilted ribbon rings of petal
// segments turning about the vertical axis at 3, 4 and 5 degrees a step.
// It lasts as long as its owner, or until the owner's aura is removed.
#include <string>
#include <vector>

#include "effects/effect.h"

class CParticle;

class CLevel99Effect final : public CEffect {
public:
    static constexpr int kEffectId = 200;
    static constexpr int kGlows = 2;
    static constexpr int kRings = 3;
    static constexpr int kSegments = 22;  // per ring; the first only seeds the ribbon
    static constexpr const char* kGlowTexture = "effect\\pikapika2.bmp";
    static constexpr const char* kRingTexture = "effect\\ring_blue.tga";

    CLevel99Effect() : CEffect(kEffectId) {}
    ~CLevel99Effect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    void SetColor(int red, int green, int blue) override;
    void SetTextureName(std::string name) override;

    void CreateGlows();
    void CreateRings();
    void BuildRibbonSegment(CParticle& segment);
    void UpdateGlow(CParticle& glow);

    C3dVector m_prevInner{};
    C3dVector m_prevOuter{};
    std::vector<CParticle*> m_glowParticles;
    std::vector<CParticle*> m_ringParticles;
};
