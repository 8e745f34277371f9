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
