#pragma once
// The particle pools: one recycling pool per particle class, so that a
// particle an effect gave back is taken again by the next effect instead of
// being deleted and made anew. Reuse is first in, first out. Effects reach
// the pools only through the take operations and FreeParticle.
#include <deque>
#include <memory>
#include <new>
#include <vector>

class CParticle;
class CSpriteParticle;
class CEZ2STRParticle;

class IEffectMemoryPool {
public:
    virtual ~IEffectMemoryPool() = default;
    virtual CParticle* Alloc() = 0;
    virtual int Free(CParticle* particle) = 0;
};

template <class T>
class CEffectMemoryPool final : public IEffectMemoryPool {
public:
    ~CEffectMemoryPool() override
    {
        for (T* particle : m_free) delete particle;
    }
    // The particle given back longest ago, reset; else a new one; null when
    // memory runs out.
    CParticle* Alloc() override
    {
        if (!m_free.empty()) {
            T* particle = m_free.front();
            m_free.pop_front();
            particle->Reset();
            return particle;
        }
        return new (std::nothrow) T(0, 0, 0, -1);
    }
    int Free(CParticle* particle) override
    {
        m_free.push_back(static_cast<T*>(particle));
        return 1;
    }
    size_t FreeCount() const { return m_free.size(); }

private:
    std::deque<T*> m_free;
};

class CEffectMemoryMgr {
public:
    enum Pool { kParticlePool = 0, kSpritePool = 1, kStrPool = 2 };

    CEffectMemoryMgr();
    virtual ~CEffectMemoryMgr();
    CEffectMemoryMgr(const CEffectMemoryMgr&) = delete;
    CEffectMemoryMgr& operator=(const CEffectMemoryMgr&) = delete;

    static bool CreateInstance();
    static void DestroyInstance();
    static CEffectMemoryMgr* GetInstance();

    bool Init();
    // Null for a pool that does not exist.
    CParticle* Alloc(int index);
    void Free(int index, CParticle* particle);

    bool m_initialised = false;
    std::vector<std::unique_ptr<IEffectMemoryPool>> m_pools;
};

// A particle from its pool with that position and render flags; null when
// there is no pool or no memory (callers skip it).
CParticle* TakeParticle(float x, float y, float z, int renderFlags);
CSpriteParticle* TakeSpriteParticle(float x, float y, float z, int renderFlags);
CEZ2STRParticle* TakeStrParticle(float x, float y, float z, int renderFlags);
// Back to the pool it came from (a sprite particle lets its files go, a
// clip particle its clip); a
// particle without a pool is deleted.
void FreeParticle(CParticle* particle);
