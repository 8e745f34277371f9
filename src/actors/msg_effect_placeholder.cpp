/*
 * Counts a message effect's steps and lets two routes, its own timeout and a kEnd message, meet in
 * End, which tells the owner once. OnProcess returns false from then on.
 */
#include "actors/msg_effect_placeholder.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<int, 5> kOneShotKinds = {4, 5, 12, 13, 22};
constexpr int kPersistentEmotion = 34;

bool EndsByItself(int kind, int emotion)
{
    // Emotions are judged by their number, other kinds by the list.
    if (kind == MsgEffectPlaceholder::kEmotion) return emotion != kPersistentEmotion;
    return std::find(kOneShotKinds.begin(), kOneShotKinds.end(), kind) != kOneShotKinds.end();
}
} // namespace

MsgEffectPlaceholder::MsgEffectPlaceholder(int kind, const float position[3], int32_t actorId, int shown,
                                           int emotion)
    : m_kind(kind), m_position{position[0], position[1], position[2]}, m_actorId(actorId), m_shown(shown),
      m_emotion(emotion), m_lifetime(EndsByItself(kind, emotion) ? kOneShotSteps : 0)
{
}

bool MsgEffectPlaceholder::OnProcess()
{
    // A lifetime of 0 switches the count off; with 60 the sixtieth step ends the effect and
    // already returns false.
    if (!m_ended && m_lifetime > 0 && ++m_steps >= m_lifetime) End();
    return !m_ended;
}

void MsgEffectPlaceholder::End()
{
    if (m_ended) return;
    m_ended = true;
    if (CGameObject* owner = m_owner) {
        // Cleared before the message, so nothing the owner sends back can reach it twice.
        m_owner = nullptr;
        owner->SendMsg(this, kEnded);
    }
}

int MsgEffectPlaceholder::SendMsg(CGameObject* sender, int message, intptr_t, intptr_t, intptr_t, intptr_t)
{
    m_received.push_back(message);
    switch (message) {
    case kSetOwner:
        m_owner = sender;
        break;
    case kForgetOwner:
        m_owner = nullptr;
        break;
    case kEnd:
        End();
        break;
    default:
        break;
    }
    return 0;
}
