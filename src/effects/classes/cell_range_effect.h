#pragma once
// The cells a ground skill covers: one camera-facing marker over every cell
// of the square of its area range round the skill unit, each standing just
// above the ground of its own cell. It lasts as long as the unit.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CCellRangeEffect final : public CEffect {
public:
    static constexpr int kEffectId = 1007;
    // The unit's range comes from the server: at most 15 cells each way
    // (31 x 31 markers).
    static constexpr int kMaxRange = 15;
    static constexpr const char* kInitTexture = "torch_violet08.bmp";
    static constexpr const char* kMarkerTexture = "effect\\makibishi.bmp";

    CCellRangeEffect() : CEffect(-1) {}
    ~CCellRangeEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;

    void PlaceMarker(CParticle& marker, float latitude);
    void UpdateLook(CParticle& marker) const;

    float m_cellSize = 5.0f;
    std::vector<CParticle*> m_particles;
};
