#pragma once
// A turning floor picture: two flat copies of one picture, half a turn
// apart, turning on the ground under their owner 6 degrees a step. Its
// ApplyParams takes size, angle and alpha from the effect's tool fields.
#include <string>
#include <vector>

#include "effects/effect.h"

class CParticle;

class CCommonFloorEffect final : public CEffect {
public:
    static constexpr int kEffectId = 1056;
    static constexpr const char* kTexture = "effect\\vq_guborom.tga";

    CCommonFloorEffect() : CEffect(kEffectId) {}
    ~CCommonFloorEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    void ApplyParams() override;
    void SetColor(int red, int green, int blue) override;
    void SetTextureName(std::string name) override;

    void AddFloorParticles();
    void UpdateFloorParticle(CParticle& floor);
    void ApplyParamsToParticle(CParticle& floor);

    std::vector<CParticle*> m_particles;
};
