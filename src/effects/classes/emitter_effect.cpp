/*
 * Runs a particle fountain from a set of particles that is built once and reused. Init fills
 * m_particles and m_registry with the same pointers; the first is the list to step, draw and free,
 * the second tells which are in flight. Each OnProcess takes as many free particles as
 * EmissionCount allows, restarts them with InitParticle, then steps the whole list, and
 * UpdateParticle hands back those whose life is over. The setters mostly change the ranges
 * InitParticle draws from, so they show on later emissions. Both containers must be emptied
 * together, as ReleaseParticles does.
 */
#include "effects/classes/emitter_effect.h"

#include <algorithm>
#include <cmath>

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

// A number from the effect-tool data truncated to an integer; one beyond
// the integers is held at their ends (one that is no number is 0).
int Truncated(double value)
{
    // NaN passes through std::clamp unchanged and converting it to int is undefined, so it is
    // sorted out first.
    if (std::isnan(value)) return 0;
    return int(std::clamp(value, -2147483648.0, 2147483647.0));
}

// Reads three numbers unchecked; SetEmitterInfo compares the count with its table before calling
// this.
C3dVector VectorOf(const std::vector<double>& v) { return C3dVector{float(v[0]), float(v[1]), float(v[2])}; }

// The camera's latitude in whole degrees within a turn; 0 without a camera.
int CameraLatitude()
{
    EffectCamera camera;
    if (!shell::Need<IEffectScene>().GetCamera(camera) || !std::isfinite(camera.latitude)) return 0;
    // The remainder is taken before the conversion so that a huge latitude still fits an int. It
    // keeps its sign: -370 gives -10.
    return int(std::fmod(camera.latitude, 360.0f));
}

// Scale (s, s, 1), then a turn about X by `degrees` from the sine tables.
C3dMatrix ScaledTiltX(float s, int degrees)
{
    const float c = CosDeg(degrees), n = SinDeg(degrees);
    C3dMatrix m;
    // The entries not written here keep what the matrix's constructor gave them. The third row has
    // no s because the flat picture has no depth to scale.
    m.m[0] = s;
    m.m[4] = s * c;
    m.m[5] = s * n;
    m.m[7] = -n;
    m.m[8] = c;
    return m;
}

} // namespace

CEmitterEffect::~CEmitterEffect() { ReleaseParticles(); }

void CEmitterEffect::Init()
{
    // Init adds to the lists without emptying them, so a rebuild has to call ReleaseParticles
    // first, as SetParticleCount does.
    for (int i = 0; i < m_particleCount; ++i) {
        CParticle* particle = TakeParticle(m_pos.x, m_pos.y, m_pos.z, -1);
        if (!particle) continue;
        particle->m_speed = m_particleSpeed;
        InitParticle(*particle);
        m_registry.Add(particle);
        m_particles.push_back(particle);
    }
}

bool CEmitterEffect::CheckCulled()
{
    if (IsNearViewCenter()) {
        m_isCulled = false;
        m_stopEmission = false;
    } else {
        // Out of range, emission stops first and the cull waits until no particle is in flight.
        // Coming back near clears both flags, so emission resumes on the next step.
        m_stopEmission = true;
        if (m_registry.InUseCount() == 0) m_isCulled = true;
    }
    return m_isCulled;
}

int CEmitterEffect::EmissionCount()
{
    const int rate = int(RandomRange(m_emitRateMin, m_emitRateMax));
    const float x = m_timeStep * float(rate);
    int n = int(x);
    // The part of a particle lost to truncation is saved up. At a rate of 100 and a step of 1/60,
    // x is about 1.67: the first step emits 1 and keeps 0.67, the next reaches 1.33, emits 2 and
    // keeps 0.33.
    m_emitRemainder += x - float(n);
    if (m_emitRemainder > 1.0f) {
        const int whole = int(m_emitRemainder);
        n += whole;
        m_emitRemainder -= float(whole);
    }
    return n;
}

void CEmitterEffect::OnProcess()
{
    if (!m_stopEmission) {
        const int n = EmissionCount();
        for (int i = 0; i < n; ++i) {
            CParticle* particle = m_registry.Take();
            // With no free particle left, the rest of this step's count is dropped and not owed to
            // later steps.
            if (!particle) break;
            InitParticle(*particle);
        }
    }
    for (CParticle* particle : m_particles) UpdateParticle(*particle);
}

void CEmitterEffect::Render()
{
    for (CParticle* particle : m_particles) particle->Render(0, 0, 1, 0, 1, 0, m_keepDepth ? 1 : 0);
}

void CEmitterEffect::ReleaseParticles()
{
    for (CParticle* particle : m_particles) FreeParticle(particle);
    m_particles.clear();
    m_registry.Clear();
}

bool CEmitterEffect::IsOwnerValid()
{
    if (m_maxAge > 0 && m_age > m_maxAge) return false;
    return IsOwnerPresent();
}

void CEmitterEffect::ApplyParams()
{
    // The registry is left alone: a particle in flight starts over from the emitter, and one at
    // rest stays at rest until it is taken.
    for (CParticle* particle : m_particles) InitParticle(*particle);
}

void CEmitterEffect::InitParticle(CParticle& particle)
{
    particle.m_pos = m_pos;
    particle.SetTexture(m_textureName);
    particle.m_life = RandomRange(m_lifeMin, m_lifeMax);
    particle.m_scale = RandomRange(m_scaleMin, m_scaleMax);
    particle.m_velocity = C3dVector{RandomRange(m_velocityMin.x, m_velocityMax.x),
                                    RandomRange(m_velocityMin.y, m_velocityMax.y),
                                    RandomRange(m_velocityMin.z, m_velocityMax.z)};
    const float ox = RandomRange(-m_spread.x, m_spread.x);
    // The fixed -10 shifts the start along y: a spread of 2 gives offsets between -12 and -8.
    const float oy = RandomRange(-m_spread.y, m_spread.y) - 10.0f;
    const float oz = RandomRange(-m_spread.z, m_spread.z);
    particle.m_offset = C3dVector{ox, oy, oz};
    particle.m_alpha = 0;
    particle.m_age = 0;
    // Because particles are reused, -1 keeps whatever blend the particle last had, including one
    // set by an earlier emission.
    if (m_particleSrcBlend != -1) particle.m_srcBlend = m_particleSrcBlend;
    if (m_particleDestBlend != -1) particle.m_destBlend = m_particleDestBlend;
}

void CEmitterEffect::UpdateParticle(CParticle& particle)
{
    particle.m_pos = m_pos;
    if (m_registry.IsInUse(&particle)) {
        // Life is in seconds and age in steps, 60 to the second, so a life of 5 lasts 300 steps. A
        // life of 0 has no end: the particle is not handed back and keeps counting as in use.
        if (particle.m_life == 0 || particle.m_life * 60.0f > float(particle.m_age)) MoveParticle(particle);
        else m_registry.Release(&particle);
    }
    ++particle.m_age;
}

void CEmitterEffect::MoveParticle(CParticle& particle)
{
    particle.SetColor(int16_t(m_particleRed), int16_t(m_particleGreen), int16_t(m_particleBlue));
    const float fadeStep = m_timeStep * 255.0f;
    // The last 60 steps fade out, the earlier ones fade in. With the default time step fadeStep is
    // 4.25, and truncation makes that 4 up and 5 down a step: 255 is reached after 64 steps and 0
    // after 51, before the life ends.
    if (particle.m_life * 60.0f - float(particle.m_age) < 60.0f)
        particle.m_alpha = std::max(int(float(particle.m_alpha) - fadeStep), 0);
    else
        particle.m_alpha = std::min(int(fadeStep + float(particle.m_alpha)), 255);
    particle.m_matrix = ScaledTiltX(particle.m_scale, CameraLatitude());
    // The offset is kept relative to the emitter, so particles in flight follow when m_pos moves.
    // It uses the velocity from before this step's acceleration.
    particle.m_offset = particle.m_offset + particle.m_velocity * (particle.m_speed * m_timeStep);
    particle.m_pos = m_pos + particle.m_offset;
    particle.m_velocity = particle.m_velocity + m_acceleration * m_timeStep;
}

void CEmitterEffect::SetParticleSpeed(float speed)
{
    if (speed == m_particleSpeed) return;
    m_particleSpeed = speed;
    for (CParticle* particle : m_particles) particle->m_speed = speed;
}

void CEmitterEffect::SetParticleCount(int count)
{
    count = std::clamp(count, 0, kMaxParticleCount);
    if (count == m_particleCount) return;
    // The count must be stored before Init, which reads it.
    m_particleCount = count;
    ReleaseParticles();
    Init();
}

void CEmitterEffect::SetParticleTexture(const std::string& name) { m_textureName = name; }

void CEmitterEffect::SetEmitterInfo(int parameter, const std::vector<double>& values, const std::string& text)
{
    // The numbers each parameter takes; the texture (10) takes the text.
    static constexpr int kValueCounts[] = {0, 3, 3, 3, 3, 3, 4, 2, 2, 2, 0, 1, 1, 1, 1};
    // The count is checked before the switch because its cases index values directly; a colour (6)
    // with three numbers stops here. Acceleration, colour and rate are read each step and act at
    // once, while velocity, spread, size, life, texture and blend wait for a particle's next
    // InitParticle, which parameter 0 forces on all of them.
    size_t needed = 0;
    if (parameter >= 0 && parameter <= 14) needed = size_t(kValueCounts[parameter]);
    else if (parameter == 43) needed = 1;
    else return;
    if (values.size() < needed) return;
    switch (parameter) {
    case 0: ApplyParams(); break;
    case 1: m_velocityMin = VectorOf(values); break;
    case 2: m_velocityMax = VectorOf(values); break;
    case 3: m_acceleration = VectorOf(values); break;
    case 4: m_pos = VectorOf(values); break;
    case 5: m_spread = VectorOf(values); break;
    case 6: {
        int* colour[4] = {&m_particleRed, &m_particleGreen, &m_particleBlue, &m_particleAlpha};
        for (size_t i = 0; i < 4; ++i) *colour[i] = std::min(Truncated(values[i]), 255);
        break;
    }
    case 7: m_emitRateMin = float(values[0]), m_emitRateMax = float(values[1]); break;
    case 8: m_scaleMin = float(values[0]), m_scaleMax = float(values[1]); break;
    case 9: m_lifeMin = float(values[0]), m_lifeMax = float(values[1]); break;
    case 10: SetParticleTexture(text); break;
    case 11: SetParticleSpeed(float(values[0])); break;
    case 12: m_particleSrcBlend = Truncated(values[0]); break;
    case 13: m_particleDestBlend = Truncated(values[0]); break;
    case 14: SetParticleCount(Truncated(values[0])); break;
    case 43: m_keepDepth = Truncated(values[0]) != 0; break;
    default: break;
    }
}

void MakeSmokeColumn(CEmitterEffect& emitter)
{
    emitter.m_velocityMin = C3dVector{-2, 2, -2};
    emitter.m_velocityMax = C3dVector{0, -1, 0};
    // Up is towards negative y. After one second this has added -7.5 to the y velocity, which the
    // speed of 3 turns into 22.5 units a second.
    emitter.m_acceleration = C3dVector{0, -7.5f, 0};
    emitter.m_spread = C3dVector{-1, 2, -1};
    emitter.m_scaleMin = emitter.m_scaleMax = 30;
    emitter.m_lifeMin = 5;
    emitter.m_lifeMax = 10;
    emitter.m_emitRateMin = 20;
    emitter.m_emitRateMax = 100;
    emitter.m_particleRed = 255;
    emitter.m_particleGreen = 255;
    emitter.m_particleBlue = 100;
    emitter.m_particleAlpha = 100;
    emitter.m_particleSrcBlend = 5;
    emitter.m_particleDestBlend = 2;
    emitter.SetParticleSpeed(3.0f);
    emitter.SetParticleCount(30);
    emitter.SetParticleTexture("smoke2.bmp");
    emitter.m_maxAge = 1250;
}
