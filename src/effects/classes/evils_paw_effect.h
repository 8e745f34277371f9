#pragma once
// A floating sign: one camera-facing picture hanging above its owner that
// plays a cycle of twenty pictures (effect\1-1.tga .. effect\2-10.tga),
// each held for a few steps. The map's effect-tool data sets its size,
// picture time and height (SetEvilsPawInfo). It lives until the manager
// removes it.
#include <string>
#include <vector>

#include "effects/effect.h"

class CParticle;

class CEvilsPawEffect final : public CEffect {
public:
    static constexpr int kEffectId = 1039;

    CEvilsPawEffect() : CEffect(348) {}
    ~CEvilsPawEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return true; }
    // Restarts the cycle and gives the sign its size.
    void ApplyParams() override;

    // The sign table: 0 ApplyParams, 8 size, 11 steps a picture is held
    // less one, 44 the offset from the effect's position (three numbers).
    // Another parameter, or too few values, changes nothing.
    void SetEvilsPawInfo(int parameter, const std::vector<double>& values);

    void AddPawParticle();
    void SetupPawParticle(CParticle& sign);
    void UpdatePawParticle(CParticle& sign, float latitude);

    std::vector<CParticle*> m_particles;
    int m_frameDelay = 5;
    int m_size = 50;
    int m_countdown = 5;
    C3dVector m_offset{0.0f, -40.0f, 0.0f};
    std::vector<std::string> m_textureNames;
    int m_textureIndex = 0;
};
