// Services about the user's own character: the skills' clock, the pointer
// effect's pulse on the player's status changes, the gauges that show the player's hit
// points, and the gauge's place under (or, upside down, over) the player.
#include "actors/player.h"
#include "actors/able_to_make_effect.h"
#include "actors/launched_effect.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"
#include "world/world.h"

namespace {
constexpr int kEffectMsgValue = 44;
constexpr int kPlayerEffectModeRelaunches = 2;
constexpr int kUiMsgRefresh = 6, kRefreshHitPoints = 34;
constexpr int kGaugeLeft = 30;
} // namespace

uint32_t CGameMode::SkillClockNow() const {
    const IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    return replay.IsPlaying() ? uint32_t(replay.GetPlayTime()) : m_clock.NowMs();
}

void CGameMode::PulsePlayerEffect(int32_t accountId) {
    if (m_names.PlayerEffectMode() == kPlayerEffectModeRelaunches) return;
    if (accountId != g_session.m_aid || !m_world || !m_world->m_player) return;
    // The kept effect only while it still runs: an ended one is gone.
    CLaunchedEffect* effect = m_world->m_player->m_cursorEffect;
    if (effect && m_world->m_player->HasEffectObject(effect))
        effect->SendEffectMsg(m_world->m_player, kEffectMsgValue, 1);
}

void CGameMode::RefreshPlayerGauges() {
    if (m_playerGauge) m_playerGauge->Invalidate();
    m_windows.SendWindowMsg(window_ids::kMessengerGroupWnd, kUiMsgRefresh, kRefreshHitPoints, g_session.m_aid);
}

void CGameMode::PlacePlayerGauge() {
    if (!m_playerGauge || !m_world || !m_world->m_player) return;
    const CPlayer& player = *m_world->m_player;
    const int drop = m_names.ScreenHeight() * 12 / 480;
    const int offset = int(float(drop) * player.m_screenScale);
    const int y = g_session.IsViewUpsideDown() ? player.m_screenY - offset : player.m_screenY + offset;
    m_playerGauge->Move(player.m_screenX - kGaugeLeft, y);
}
