#pragma once
// A trap's decal: one flat square lying on the ground under its owner, its
// edges along the world's axes whatever the camera does, in three sizes by
// effect id (1069, 1070, 1071). Another id draws nothing.
#include <vector>

#include "effects/effect.h"

class CParticle;

class CBindTrapEffect final : public CEffect {
public:
    static constexpr int kFirstId = 1069, kLastId = 1071;
    static constexpr const char* kTexture = "effect\\hero_011.tga";

    CBindTrapEffect() : CEffect(-1) {}
    ~CBindTrapEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;

    // Level 0..2: a square of half-width 6 x level + 9.
    void AddTrapParticle(int level);
    void UpdateTrapParticle(CParticle& trap, float longitude);

    std::vector<CParticle*> m_particles;
};
