#include "actors/actor_placeholder.h"

#include "shell/stand_in_kind.h"

// --- STAND-INS for the world's own objects ---
namespace {
constexpr int kSetUpFromRecord = 14;
}

int CEffectMaker::SendMsg(CGameObject*, int message, intptr_t par1, intptr_t, intptr_t, intptr_t)
{
    if (message == kSetUpFromRecord && par1) {
        m_record = *reinterpret_cast<const C3dWorldEffect*>(par1);
        m_isSetUp = true;
        // The static is built once and shared by all effect sources.
        static const StandInKind kind("the world's effect sources (none shows)");
        kind.Reach();
    }
    return 0;
}

int CSoundMaker::SendMsg(CGameObject*, int message, intptr_t par1, intptr_t, intptr_t, intptr_t)
{
    if (message == kSetUpFromRecord && par1) {
        m_record = *reinterpret_cast<const C3dWorldSound*>(par1);
        m_isSetUp = true;
        static const StandInKind kind("the world's sound sources (none plays)");
        kind.Reach();
    }
    return 0;
}
