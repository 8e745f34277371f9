/*
 * Keeps one instance each of the effect manager and the memory manager, and records the calls made
 * of the former instead of acting on them. Each recorded call goes through Keep.
 */
#include "effects/effect_mgr_placeholder.h"

#include <memory>

namespace {
std::unique_ptr<CEffectMgr> g_effectMgr;
std::unique_ptr<CEffectMemoryMgr> g_effectMemoryMgr;
} // namespace

bool CEffectMgr::CreateInstance() {
    if (g_effectMgr) return false;
    g_effectMgr = std::make_unique<CEffectMgr>();
    return true;
}
void CEffectMgr::DestroyInstance() { g_effectMgr.reset(); }
CEffectMgr* CEffectMgr::GetInstance() { return g_effectMgr.get(); }

bool CEffectMemoryMgr::CreateInstance() {
    if (g_effectMemoryMgr) return false;
    g_effectMemoryMgr = std::make_unique<CEffectMemoryMgr>();
    return true;
}
void CEffectMemoryMgr::DestroyInstance() { g_effectMemoryMgr.reset(); }
CEffectMemoryMgr* CEffectMemoryMgr::GetInstance() { return g_effectMemoryMgr.get(); }

// --- Calls of the world and the effect-launching objects ---
bool CEffectMgr::HasEffectType(int effectId) const { return m_knownTypes.count(effectId) != 0; }

// The call is recorded before the type is tested, so requests for unknown ids show up as well. The
// list keeps returned pointers valid as more records are added; extra becomes the record's
// targetId.
CEffectMgr::Spawned* CEffectMgr::SpawnEffect(int ownerId, int effectId, float x, float y, float z, int extra)
{
    Keep({Call::Spawn, ownerId, effectId, {x, y, z}});
    if (!HasEffectType(effectId)) return nullptr;
    return &m_spawned.emplace_back(Spawned{ownerId, effectId, extra});
}

void CEffectMgr::RemoveEffect(int ownerId, int effectId) { Keep({Call::Remove, ownerId, effectId, {}}); }

void CEffectMgr::LoadEffectTool(int which) { Keep({Call::LoadEffectTool, 0, which, {}}); }

// Adds a record only; earlier calls and m_spawned remain.
void CEffectMgr::ClearEffects() { Keep({Call::Clear, 0, 0, {}}); }

void CEffectMgr::Keep(const Call& call) {
    Reached();
    // At 256 records the oldest is dropped to make room.
    if (m_calls.size() >= kKeptCalls) m_calls.erase(m_calls.begin());
    m_calls.push_back(call);
}
