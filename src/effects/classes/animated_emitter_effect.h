#pragma once
// An emitter whose particles cycle through one of two five-picture texture
// sequences (shock waves or plasma), a picture every 8 steps. It emits one
// particle every 20 to 60 steps and keeps four.
#include <string>
#include <vector>

#include "effects/classes/emitter_effect.h"

class CAnimatedEmitterEffect final : public CEmitterEffect {
public:
    static constexpr int kEffectId = 1073;
    static constexpr int kPictures = 5;       // pictures of a sequence in use
    static constexpr int kStepsPerPicture = 8;

    CAnimatedEmitterEffect();
    ~CAnimatedEmitterEffect() override = default;

    void Init() override;
    void InitParticle(CParticle& particle) override;
    void UpdateParticle(CParticle& particle) override;

    std::vector<std::string> m_textureSets[2];
};
