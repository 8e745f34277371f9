#pragma once
// The aura of a character at the highest levels: eight curtains of animated
// bubbles standing round the actor like ribbons, sinking and widening as
// they fade and start again, and two pairs of flat discs pulsing on the
// ground. Blue for 978, yellow for 1022.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CLevel150Effect final : public CEffect {
public:
    static constexpr int kBlueId = 978, kYellowId = 1022;
    static constexpr int kRibbonsPerCall = 4;
    static constexpr int kSegments = 22;  // per ribbon; the first only seeds the ribbon
    static constexpr int kBubbleFrames = 27;

    CLevel150Effect() : CEffect(-1) {}
    ~CLevel150Effect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    void SetColor(int red, int green, int blue) override;
    void SetRenderMode(int blend) override;

    void CreateRibbons(int alphaBase);
    void BuildRibbonSegment(CParticle& segment);
    void UpdateRibbon(CParticle& segment);
    void DrawRibbonSegment(CParticle& segment);
    void CreateDiscs(int pair);
    void UpdateDisc(CParticle& disc, float longitude);

    C3dVector m_prevInner{};
    C3dVector m_prevOuter{};
    std::vector<CParticle*> m_ribbonParticles;
    std::vector<CParticle*> m_discParticles;
};
