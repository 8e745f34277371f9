/*
 * Hands out particles from one manager's pools and takes them back. The typed take functions go
 * through Take, which asks the pool for a reset or new particle and stamps it with its pool index;
 * FreeParticle reads that index to find the way back. CreateInstance must run first, since without
 * a manager nothing can be taken.
 */
#include "effects/particles/effect_memory.h"

#include "effects/particles/particle.h"
#include "effects/particles/str_particle.h"

namespace {
CEffectMemoryMgr* g_effectMemoryMgr = nullptr;

// The cast relies on pool `index` holding objects of class T. Position, render flags and pool
// index are written here because Reset leaves them alone, so a reused particle would otherwise
// still carry its last user's.
template <class T>
T* Take(int index, float x, float y, float z, int renderFlags)
{
    CEffectMemoryMgr* pools = CEffectMemoryMgr::GetInstance();
    auto* particle = static_cast<T*>(pools ? pools->Alloc(index) : nullptr);
    if (!particle) return nullptr;
    particle->m_poolIndex = index;
    particle->m_pos = C3dVector{x, y, z};
    particle->m_renderFlags = renderFlags;
    return particle;
}
} // namespace

CEffectMemoryMgr::CEffectMemoryMgr() { m_initialised = Init(); }

CEffectMemoryMgr::~CEffectMemoryMgr() = default;

// The order of the pushes must match the Pool numbers, which serve as indices into m_pools. A
// second call changes nothing and returns false.
bool CEffectMemoryMgr::Init()
{
    if (!m_pools.empty()) return false;
    m_pools.push_back(std::make_unique<CEffectMemoryPool<CParticle>>());
    m_pools.push_back(std::make_unique<CEffectMemoryPool<CSpriteParticle>>());
    m_pools.push_back(std::make_unique<CEffectMemoryPool<CEZ2STRParticle>>());
    return true;
}

bool CEffectMemoryMgr::CreateInstance()
{
    if (g_effectMemoryMgr) return false;
    auto* manager = new (std::nothrow) CEffectMemoryMgr;
    if (!manager) return false;
    if (!manager->m_initialised) {
        delete manager;
        return false;
    }
    g_effectMemoryMgr = manager;
    return true;
}

// Deletes the particles waiting in the pools, not those still in use; FreeParticle deletes such a
// one itself when it finds no manager.
void CEffectMemoryMgr::DestroyInstance()
{
    delete g_effectMemoryMgr;
    g_effectMemoryMgr = nullptr;
}

CEffectMemoryMgr* CEffectMemoryMgr::GetInstance() { return g_effectMemoryMgr; }

CParticle* CEffectMemoryMgr::Alloc(int index)
{
    if (index < 0 || size_t(index) >= m_pools.size()) return nullptr;
    return m_pools[size_t(index)]->Alloc();
}

void CEffectMemoryMgr::Free(int index, CParticle* particle)
{
    if (index < 0 || size_t(index) >= m_pools.size()) {
        delete particle;
        return;
    }
    m_pools[size_t(index)]->Free(particle);
}

CParticle* TakeParticle(float x, float y, float z, int renderFlags)
{
    return Take<CParticle>(CEffectMemoryMgr::kParticlePool, x, y, z, renderFlags);
}

CSpriteParticle* TakeSpriteParticle(float x, float y, float z, int renderFlags)
{
    return Take<CSpriteParticle>(CEffectMemoryMgr::kSpritePool, x, y, z, renderFlags);
}

CEZ2STRParticle* TakeStrParticle(float x, float y, float z, int renderFlags)
{
    return Take<CEZ2STRParticle>(CEffectMemoryMgr::kStrPool, x, y, z, renderFlags);
}

// Give each particle back once: the pool does not look whether it already holds it, and would hand
// it to two users.
void FreeParticle(CParticle* particle)
{
    if (!particle) return;
    // A particle waiting in its pool holds no sprite file: the resource
    // cache may let its files go before the pools are.
    if (particle->m_poolIndex == CEffectMemoryMgr::kSpritePool) static_cast<CSpriteParticle*>(particle)->DropResources();
    if (particle->m_poolIndex == CEffectMemoryMgr::kStrPool) static_cast<CEZ2STRParticle*>(particle)->DropClip();
    if (CEffectMemoryMgr* pools = CEffectMemoryMgr::GetInstance()) pools->Free(particle->m_poolIndex, particle);
    else delete particle;
}
