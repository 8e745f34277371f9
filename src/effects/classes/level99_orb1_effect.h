#pragma once
// Sixteen small lights round a top-level character: each rises unseen from
// below the actor's feet, wanders sideways while it shows above them, fades
// and starts again at a random depth. The blue-white lights; the upturned
// frost lights (level99_orb2_effect.h) differ only in their look.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CLevel99Orb1Effect : public CEffect {
public:
    static constexpr int kEffectId = 976;
    static constexpr int kGroups = 4, kOrbsPerGroup = 4;
    static constexpr int kOrbs = kGroups * kOrbsPerGroup;
    // The four whole-degree angles of an orb, as floats in its user data.
    static constexpr int kDriftX = 3, kDriftZ = 4, kTargetX = 5, kTargetZ = 6;

    struct Look {
        const char* texture;
        float scale;
        bool tinted;      // (80, 80, 255), else left white
        bool upsideDown;  // turned over before it faces the camera
    };

    CLevel99Orb1Effect() : CLevel99Orb1Effect(kEffectId, {"effect\\whitelight.tga", 1.8f, true, false}) {}
    ~CLevel99Orb1Effect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;

    void StepOrb(CParticle& orb, float latitude);

    C3dVector m_orbOffsets[kOrbs] = {};
    std::vector<CParticle*> m_orbParticles;

protected:
    CLevel99Orb1Effect(int defaultId, Look look) : CEffect(defaultId), m_look(look) {}

private:
    void Restart(CParticle& orb, C3dVector& offset);
    Look m_look;
};
