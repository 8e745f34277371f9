#pragma once
// A chimney's smoke: four sprite puffs that start together, show nothing
// for their first 50 steps and then each rise along a random direction,
// turning and fading, and start again every 50 steps. It lasts as long as
// its owner; without one, until it is removed.
#include <vector>

#include "effects/effect.h"

class CSpriteParticle;

class CSmokeEffect final : public CEffect {
public:
    static constexpr int kEffectId = 44;
    static constexpr int kPuffCount = 4;
    static constexpr int kPuffLife = 50;   // steps from one start of a puff to the next
    static constexpr int kFadeAfter = 34;  // steps before a puff fades
    // "이팩트\굴뚝연기.spr" and ".act", as the game data names them.
    static constexpr const char* kSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xbc\xb6\xd2\xbf\xac\xb1\xe2.spr";
    static constexpr const char* kAction = "\xc0\xcc\xc6\xd1\xc6\xae\\\xb1\xbc\xb6\xd2\xbf\xac\xb1\xe2.act";

    CSmokeEffect() : CEffect(kEffectId) {}
    ~CSmokeEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return IsOwnerPresent(); }

    void SetUpPuff(CSpriteParticle& puff);
    void UpdatePuff(CSpriteParticle& puff);

    int m_activePuffs = 1;  // puffs drawn: those of index below it
    std::vector<CSpriteParticle*> m_particles;
};
