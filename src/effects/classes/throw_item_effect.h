#pragma once
// An item picture thrown from the thrower to the target along an arc,
// spinning, with three fainter copies running ahead of it, fading out once
// it arrived: bottles, stones, knives, kunai, coins and energy orbs. The id
// chooses picture, size, colour, arc, speed and lifetime; 981 throws eight
// groups in a star and spins the thrower, 982 ten groups of coins, 989 one
// orb for each energy orb the thrower holds.
#include <vector>

#include "effects/effect.h"

class CParticle;
struct ThrowLook;

class CThrowItemEffect final : public CEffect {
public:
    static constexpr int kMaxGroups = 20;  // 989: the orbs thrown at most
    // The poisoned kunai's picture ("...\item\쿠나이_독.bmp" in the data's
    // code page); the rotating item shows it too.
    static constexpr const char* kKunaiPicture =
        "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC4\xED\xB3\xAA\xC0\xCC_\xB5\xB6.bmp";

    CThrowItemEffect() : CEffect(-1) {}
    ~CThrowItemEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override { return !IsExpired(); }

    void SetupThrownParticle(CParticle& particle);
    void SetupBlade(CParticle& particle);
    void SetupKunai(CParticle& particle);
    void SetupCoin(CParticle& particle);
    void SetupOrb(CParticle& particle);
    void SetupStone(CParticle& particle);
    void SetupEmptyBottle(CParticle& particle);
    void SetupBottle(CParticle& particle, int kind);
    void SetupFlask(CParticle& particle);
    // Heading, distance, height difference and flight length.
    void AimAtTarget(CParticle& particle);
    void StepThrown(CParticle& particle);
    void SpinOwner(const CParticle& particle);

    // Particle words: heading in whole degrees (int) and the horizontal
    // distance to the target (float).
    static constexpr int kHeadingWord = 1;
    static constexpr int kDistanceWord = 3;

    int m_flightSteps = 0;
    int m_startDelay = 0;
    int m_groupCount = 1;
    int m_groupSize = 4;
    float m_heightDiff = 0;
    float m_arcHeight = 0;
    int m_trailAlpha = 0;
    float m_trailAngle = 0;
    C3dVector m_trailPos{};
    std::vector<CParticle*> m_particles;

private:
    // The particle's start: the thrower's position `lift` units up.
    void PlaceAtStart(CParticle& particle, float lift) const;
    void ApplyLook(CParticle& particle, const ThrowLook& look);
    // The bottles' speed: a 25th of the distance.
    void SpeedByDistance(CParticle& particle);
};
