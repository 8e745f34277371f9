#pragma once
// Which particles of an emitter are in flight. The registry holds every
// particle of its emitter (its size is the quota in flight); a particle is
// taken when it is emitted and released when it lands.
#include <cstddef>
#include <cstdint>
#include <map>

class CParticle;

class CParticleRegistry {
public:
    // A new particle, out of flight; nothing for one already held.
    void Add(CParticle* particle);
    // The first particle out of flight (by address), now in flight; null when
    // every one is in flight or there are none.
    CParticle* Take();
    // Lands a particle in flight.
    void Release(CParticle* particle);
    bool IsInUse(CParticle* particle) const;
    // Every particle lands.
    void ResetAll();
    // Forgets every particle.
    void Clear();

    size_t Size() const { return m_inUse.size(); }
    int32_t InUseCount() const { return m_inUseCount; }

private:
    std::map<CParticle*, bool> m_inUse;
    int32_t m_inUseCount = 0;
};
