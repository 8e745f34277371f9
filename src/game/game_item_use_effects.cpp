// What the game mode shows when an actor uses an item, and the repeating
// sounds attached to the map or to an actor.
#include <algorithm>

#include "actors/able_to_make_effect.h"
#include "actors/launched_effect.h"
#include "actors/player.h"
#include "game/game_mode.h"
#include "game/game_move_services.h"
#include "game/item_use_effects.h"
#include "session/session.h"
#include "world/world.h"

namespace {
constexpr int kMsgRemoveEffect = 109;
constexpr int kLetterItem = 12563;
constexpr int kLetterText = 1795, kLetterTextLaterJobs = 1796;
constexpr int kLaterJobsFirst = 4054, kLaterJobsLast = 4112;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr int kItemLineDisplay = 7;
constexpr float kSoundMaxDistance = 250, kSoundMinDistance = 40, kSoundVolume = 1.0f;

void PlayAtListener(const std::string& name, float x, float z)
{
    shell::Need<game::IGameMoveServices>().PlayWave(name, x, 0, z, kSoundMaxDistance, kSoundMinDistance,
                                                     kSoundVolume);
}
} // namespace

void CGameMode::PlayItemUseEffect(int32_t itemId, int32_t actorId)
{
    if (!m_world) return;
    const bool own = actorId == g_session.m_aid;
    CAbleToMakeEffect* user = FindPacketActor(uint32_t(actorId), false);
    if (!user) return;
    if (own && itemId == kLetterItem) {
        const bool laterJob = g_session.m_job >= kLaterJobsFirst && g_session.m_job <= kLaterJobsLast;
        ShowChatLine(m_client.MsgStr(laterJob ? kLetterTextLaterJobs : kLetterText), kYellow, false,
                     kItemLineDisplay);
    }
    const std::optional<game::ItemUseEffect> use = game::FindItemUseEffect(itemId);
    if (!use) return;
    if (use->sound) PlayAtListener(use->sound, 0, 0);
    for (int extra : use->extras)
        if (extra >= 0) user->LaunchEffect(extra, 0, 0, 0, 0);
    const int effectId = use->effectId;
    if (effectId < 0) return;
    // The running copy ends before the new one starts. Each message removes
    // one; the count bounds the loop should an effect refuse to go.
    for (size_t left = user->m_effects.size(); left > 0 && user->HasEffect(effectId); --left)
        user->SendMsg(nullptr, kMsgRemoveEffect, effectId);
    IActorEffects& effects = shell::Need<IActorEffects>();
    if (effects.HasEffectType(effectId))
        effects.SpawnEffect(int(user->m_id), effectId, 0, 0, 0, 0, -1);
    else
        user->LaunchEffect(effectId, 0, 0, 0, 0);
}

void CGameMode::AddSoundSource(const std::string& name, int32_t actorId, uint32_t intervalMs)
{
    m_soundSources.push_back({name, actorId, intervalMs, m_clock.NowMs() + intervalMs});
}

void CGameMode::RemoveSoundSource(const std::string& name)
{
    auto found = std::find_if(m_soundSources.begin(), m_soundSources.end(),
                              [&](const SoundSource& source) { return source.name == name; });
    if (found != m_soundSources.end()) m_soundSources.erase(found);
}

// A source placed on an actor plays from where that actor stands, and
// silently keeps its rhythm while the actor is out of sight.
void CGameMode::ProcessSoundSources()
{
    const uint32_t now = m_clock.NowMs();
    for (SoundSource& source : m_soundSources) {
        if (int32_t(now - source.nextMs) < 0) continue;
        source.nextMs = now + source.intervalMs;
        if (source.actorId == 0) {
            PlayAtListener(source.name, 0, 0);
            continue;
        }
        CAbleToMakeEffect* actor = m_world ? m_world->GetGameActorById(source.actorId) : nullptr;
        if (!actor || !m_world->m_player) continue;
        const float* player = m_world->m_player->m_position;
        PlayAtListener(source.name, player[0] - actor->m_position[0], player[2] - actor->m_position[2]);
    }
}
