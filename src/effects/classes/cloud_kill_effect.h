#pragma once
// A lingering poison cloud of sprite puffs over its owner (1080): one puff
// rises from the centre every 5 steps and a layer of 36 from a 6 x 6 grid
// every 9; each fades in, rises, turns and fades out. Once the owner is gone
// no puff is made and the cloud ends 50 steps later.
#include <vector>

#include "effects/effect.h"

class CSpriteParticle;

class CCloudKillEffect final : public CEffect {
public:
    static constexpr int kLifetime = 9999;
    static constexpr int kFadeSteps = 50;  // after the owner went
    // Sprite particle words: alpha change per step and the step the fade
    // out starts at (floats).
    static constexpr int kAlphaStepWord = 3;
    static constexpr int kFadeStartWord = 4;

    CCloudKillEffect() : CEffect(-1) { m_lifetime = kLifetime; }
    ~CCloudKillEffect() override;

    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return !IsExpired(); }

    void SpawnPuff();
    void SpawnLayer();
    void UpdatePuff(CSpriteParticle& particle);
    void UpdateLayerParticle(CSpriteParticle& particle);

    std::vector<CSpriteParticle*> m_puffParticles;
    std::vector<CSpriteParticle*> m_layerParticles;
    int m_puffLife = 10;
    int m_layerLife = 40;
    bool m_spawning = true;

private:
    CSpriteParticle* TakePuff(float fadeStart, int life);
    // Steps the live puffs of a list and gives back the ones whose life ran out.
    void StepList(std::vector<CSpriteParticle*>& puffs, void (CCloudKillEffect::*update)(CSpriteParticle&));
    void Rise(CSpriteParticle& particle, const C3dVector& base, int fadeEnd);
};

// The alpha ramp of the puffs: at `start` the change becomes what brings the
// alpha to 0 at `end`; then alpha += change, held to 0..max.
void FadeAlphaStep(int age, int end, int start, int max, float& change, float& alpha);
