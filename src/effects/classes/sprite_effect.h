#pragma once
// One sprite animation played at its owner's position for 100 steps.
#include <vector>

#include "effects/effect.h"

class CSpriteParticle;

class CSpriteEffect final : public CEffect {
public:
    static constexpr int kEffectId = 990;
    static constexpr int kLifetime = 100;
    // "이팩트\m_ef03.spr" and ".act", as the game data names them.
    static constexpr const char* kSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef03.spr";
    static constexpr const char* kAction = "\xc0\xcc\xc6\xd1\xc6\xae\\m_ef03.act";

    CSpriteEffect() : CEffect(-1) {}
    ~CSpriteEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return !IsExpired(); }

    std::vector<CSpriteParticle*> m_particles;
};
