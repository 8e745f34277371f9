#include "game/game_mode.h"

#include <utility>

#include "game/time_scheduler.h"
#include "platform/core/clock.h"
#include "ui/manager/window_id.h"

namespace {
constexpr uint32_t kTextureExpiryPeriodMs = 15000;
constexpr uint16_t kStatRaise = 0x00BB;
// Steps that would run past this much of one frame are dropped: on a map
// too busy for real time the world runs slower, instead of each frame
// catching up on more steps than the last (and the window's close or a
// quit signal waiting behind them).
constexpr uint32_t kStepBudgetMs = 100;
} // namespace

// One pass: messages and packets in, the game steps unless a mode change
// was asked for meanwhile, then the picture.
void CGameMode::OnUpdate() {
    m_frame.PumpMessages();
    PumpPackets();
    if (m_frame.AdvanceReplayClock()) m_windows.SendWindowMsg(window_ids::kReplayControlWnd, 35);
    if (m_isLooping) {
        if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance()) scheduler->Tick();
        ProcessInput();
        ProcessFollow();
        ProcessSoundSources();
        m_frame.RestartMusicIfDone(m_worldName);
        if (m_previousTicks > 0) {
            SendKeepAliveIfDue();
            const uint32_t now = m_clock.NowMs();
            if (now - m_lastTextureExpiry >= kTextureExpiryPeriodMs) {
                m_lastTextureExpiry = now;
                m_frame.ExpireSpriteTextures();
            }
        }
        const int ticks = m_frame.ElapsedTicks();
        g_ticksThisFrame = ticks;
        m_previousTicks = ticks;
        ProcessInput();
        RunFixedSteps(ticks);
    }
    DrawFrame();
    SendQueuedStatRaises();
}

// n steps of effects, world, water and camera, as many as fit in the step
// budget (at least one); with none due the world and the camera still move
// once.
void CGameMode::RunFixedSteps(int ticks) {
    if (!m_world || !m_view) return;
    if (ticks == 0) {
        m_map.ProcessWorld(*m_world);
        m_map.UpdateCamera(*m_view);
        return;
    }
    const uint32_t start = m_clock.NowMs();
    for (int i = 0; i < ticks; ++i) {
        if (i > 0 && m_clock.NowMs() - start >= kStepBudgetMs) break;
        m_frame.ProcessEffects();
        m_map.ProcessWorld(*m_world);
        m_map.UpdateWater(*m_world);
        m_map.UpdateCamera(*m_view);
    }
}

void CGameMode::DrawFrame() {
    if (m_frame.TakeLostDisplay()) m_windows.RedrawAllWindows();
    m_frame.WeatherStep();
    m_frame.ClearScreen(m_backgroundColour);
    m_frame.ClearPickTree();
    if (m_view) m_map.RenderView(*m_view);
    DrawMinimap();
    UpdateIllustration();
    m_frame.DrawWindows();
    if (IsRankDisplayOn()) {
        DrawRankNumbers();
        DrawTimeAttack();
    }
    DrawOverlays();
    m_frame.DrawCursorAndFade(*this);
    m_frame.Present(*this);
}

// At most one raise per stat and pass, and none while the player is dead.
void CGameMode::SendQueuedStatRaises() {
    for (size_t i = 0; i < m_statRaiseQueue.size(); ++i) {
        if (m_statRaiseQueue[i] == 0 || m_isPlayerDead) continue;
        const uint16_t stat = uint16_t(kStatRaiseTypes[i]);
        uint8_t packet[5] = {uint8_t(kStatRaise), uint8_t(kStatRaise >> 8), uint8_t(stat), uint8_t(stat >> 8), 1};
        SendPacket(packet, sizeof packet);
        --m_statRaiseQueue[i];
    }
}

// --- The other frame steps ---
// ProcessInput and ProcessFollow: game_input.cpp, game_follow.cpp (world input).
void CGameMode::SendKeepAliveIfDue() { SendTickRequest(false); }
// DrawMinimap: game_minimap.cpp.
void CGameMode::DrawOverlays() { DrawDragIcon(); }  // small services: the drag icon
