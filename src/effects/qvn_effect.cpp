/*
 * Counts an effect's steps and tells the owner of its end once, from OnProcess when the lifetime
 * is reached or else from the destructor. Init ties the effect to its owner and picks the lifetime
 * from the effect id; SendEffectMsg can later cut that tie or change the lifetime.
 */
#include "effects/qvn_effect.h"

#include <algorithm>
#include <array>

namespace {
constexpr int kEffectEnded = 23;
constexpr int kDetach = 24;
constexpr int kSetLifetime = 80;
constexpr std::array<int, 14> kWeatherEffects = {162, 163, 229, 230, 233, 297, 301,
                                                 515, 516, 592, 697, 698, 945, 1045};
} // namespace

int StandInEffectLifetime(int effectId)
{
    const bool weather = std::find(kWeatherEffects.begin(), kWeatherEffects.end(), effectId) != kWeatherEffects.end();
    return weather ? CQvnEffect::kEndless : CQvnEffect::kStandInLifetime;
}

CQvnEffect::~CQvnEffect()
{
    // An effect deleted with the world's objects while its owner lives
    // leaves its owner's list, so the owner never reaches a freed effect.
    TellOwnerEnded();
}

void CQvnEffect::Init(CGameObject* owner, int effectId, const C3dVector& offset)
{
    m_owner = owner;
    m_type = effectId;
    m_offset = offset;
    m_frameCount = 0;
    m_lifetime = StandInEffectLifetime(effectId);
}

bool CQvnEffect::OnProcess()
{
    ++m_frameCount;
    // With a lifetime of 100, steps 1 to 99 return true and step 100 returns false.
    if (m_frameCount < m_lifetime) return true;
    TellOwnerEnded();
    return false;
}

void CQvnEffect::TellOwnerEnded()
{
    CGameObject* owner = m_owner;
    // Cleared before the message goes out, so a handler that calls back into this effect cannot
    // make it report twice.
    m_owner = nullptr;
    if (owner) owner->SendMsg(this, kEffectEnded);
}

int CQvnEffect::SendEffectMsg(CGameObject*, int message, intptr_t a, intptr_t b)
{
    m_received.push_back({message, a, b});
    if (message == kDetach) m_owner = nullptr;
    if (message == kSetLifetime) m_lifetime = int(a);
    return 0;
}
