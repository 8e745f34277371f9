#pragma once
// Fifty cherry petals scattered from where the effect starts: each drifts
// along its own heading, falls at its own pace and fades out; the effect
// ends after 300 steps.
#include <vector>

#include "effects/effect.h"

class CSpriteParticle;

class CScatterEffect final : public CEffect {
public:
    static constexpr int kEffectId = 1002;
    static constexpr int kPetals = 50;
    static constexpr int kLifetime = 300;
    // "이팩트\sakura01.spr" and ".act", as the game data names them.
    static constexpr const char* kSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\sakura01.spr";
    static constexpr const char* kAction = "\xc0\xcc\xc6\xd1\xc6\xae\\sakura01.act";

    CScatterEffect() : CEffect(-1) {}
    ~CScatterEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return !IsExpired(); }

    void SetUpPetal(CSpriteParticle& petal);
    void UpdatePetal(CSpriteParticle& petal);

    std::vector<CSpriteParticle*> m_particles;
};
