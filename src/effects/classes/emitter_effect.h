#pragma once
// A particle fountain: a fixed set of textured particles, a random number of
// which are emitted each step from the effect's position with a random
// velocity, size and life; they move under a constant acceleration, fade in
// and out, and face the camera. Its parameters come from the map's
// effect-tool data (SetEmitterInfo) or from whoever spawned it. Far from the
// view centre it stops emitting and is culled once its last particle has
// landed.
#include <string>
#include <vector>

#include "effects/classes/particle_registry.h"
#include "effects/effect.h"

class CParticle;

class CEmitterEffect : public CEffect {
public:
    static constexpr int kEffectId = 974;
    // Counts asked of the effect-tool data are held to this many particles.
    static constexpr int kMaxParticleCount = 500;

    CEmitterEffect() : CEffect(-1) {}
    ~CEmitterEffect() override;

    void Init() override;
    bool CheckCulled() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    bool IsOwnerValid() override;
    // Restarts every particle (in flight or not) with the current parameters.
    void ApplyParams() override;

    virtual void InitParticle(CParticle& particle);
    virtual void UpdateParticle(CParticle& particle);

    void SetParticleSpeed(float speed);
    // Held to 0..kMaxParticleCount; another count than the current one
    // rebuilds every particle out of flight.
    void SetParticleCount(int count);
    void SetParticleTexture(const std::string& name);
    // One parameter of the effect-tool table: `values` are its numbers,
    // `text` the texture's name; a parameter the table does not know, or
    // one given too few numbers, changes nothing.
    void SetEmitterInfo(int parameter, const std::vector<double>& values, const std::string& text);
    // How many particles this step emits: the rate drawn for the step times
    // the step's length, the fractions carried over to later steps.
    int EmissionCount();

    bool m_stopEmission = false;
    C3dVector m_velocityMin{-2, 2, -2};
    C3dVector m_velocityMax{2, -1, 2};
    C3dVector m_acceleration{0.7f, -2, 1};
    C3dVector m_spread{-1, 2, -1};
    float m_emitRemainder = 0;
    float m_timeStep = 1.0f / 60.0f;
    float m_scaleMin = 3, m_scaleMax = 8;
    float m_lifeMin = 5, m_lifeMax = 10;  // seconds
    float m_emitRateMin = 20, m_emitRateMax = 100;  // particles a second
    int m_particleRed = 255, m_particleGreen = 255, m_particleBlue = 255, m_particleAlpha = 255;
    std::string m_textureName = "smoke2.bmp";
    int m_particleSrcBlend = 5, m_particleDestBlend = 2;  // -1 keeps the particle's own
    int m_particleCount = 40;
    float m_particleSpeed = 1.0f;
    bool m_keepDepth = true;
    std::vector<CParticle*> m_particles;  // in creation order
    CParticleRegistry m_registry;
    int m_maxAge = -1;  // above 0: the emitter ends once older than this many steps

private:
    void MoveParticle(CParticle& particle);
};

// Gives an emitter the settings of the smoke column that rises where a
// monster's skill struck (effect 1021); it ends by itself after 1250 steps.
void MakeSmokeColumn(CEmitterEffect& emitter);
