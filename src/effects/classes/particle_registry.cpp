/*
 * Tracks which particles are in flight with one flag each, in a map ordered by address, and a
 * running count of the flags set. Methods that change flags change the count in step, so Take can
 * refuse a full registry without scanning it.
 */
#include "effects/classes/particle_registry.h"

void CParticleRegistry::Add(CParticle* particle) { m_inUse.emplace(particle, false); }

CParticle* CParticleRegistry::Take()
{
    if (size_t(m_inUseCount) >= m_inUse.size()) return nullptr;
    for (auto& [particle, inUse] : m_inUse) {
        if (inUse) continue;
        inUse = true;
        ++m_inUseCount;
        return particle;
    }
    return nullptr;
}

void CParticleRegistry::Release(CParticle* particle)
{
    auto found = m_inUse.find(particle);
    // A particle that is unknown or already landed is ignored, since a second decrement would
    // leave the count below the number of flags set.
    if (found == m_inUse.end() || !found->second) return;
    found->second = false;
    --m_inUseCount;
}

bool CParticleRegistry::IsInUse(CParticle* particle) const
{
    auto found = m_inUse.find(particle);
    return found != m_inUse.end() && found->second;
}

void CParticleRegistry::ResetAll()
{
    for (auto& entry : m_inUse) entry.second = false;
    m_inUseCount = 0;
}

void CParticleRegistry::Clear()
{
    m_inUse.clear();
    m_inUseCount = 0;
}
