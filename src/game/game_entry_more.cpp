// Map entry: path finding, the patch notice and the tips of the day, the
// lines of the first entry after a character was chosen, and the
// upside-down view.
#include "actors/player.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "render/overlays.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

bool g_tipsShownThisRun = false;

namespace {
constexpr int kFirstEntryChatCommand = 14;
constexpr int kTextWelcome = 22;
constexpr uint32_t kWelcomeColour = 0xffe6e6;
constexpr int kActorScreenEffect = 110, kUpsideDown = 34;
constexpr int kMaxUpsideDownCycles = 10000;
} // namespace

void CGameMode::SetUpPathFinding() {
    if (m_world) m_support.SetUpPathFinding(*m_world);
}

// Once per program run, outside playback: the patch notice (which stays
// away by itself once read) and the tip of the day over it.
void CGameMode::ShowTipsOnce() {
    if (g_tipsShownThisRun || shell::Need<IReplayRecorder>().IsPlaying()) return;
    g_tipsShownThisRun = true;
    m_windows.OpenWindow(window_ids::kNoticeWnd);
    if (m_support.HasTipsToShow()) m_windows.OpenWindow(window_ids::kTipOfTheDayWnd);
}

// The session's zone-entered flag is clear until the first map of a chosen
// character is entered.
void CGameMode::GreetFirstEntry() {
    if (g_session.m_isZoneEntered) return;
    g_session.m_isZoneEntered = 1;
    m_support.ClearGuildInfo();
    if (m_client.ServiceType() == 0) {
        SendMsg(mode_msg::kChatCommand, kFirstEntryChatCommand);
        SendMsg(mode_msg::kFirstEntryRequest);
    }
    m_windows.ShowChatWindow();
    m_windows.AddChatLine(m_client.MsgStr(kTextWelcome), kWelcomeColour);
}

// The player's actor turns with a running upside-down view; a counter past
// its range leaves it upright.
void CGameMode::ApplyUpsideDownView() {
    if (!g_session.IsViewUpsideDown() || !m_world || !m_world->m_player) return;
    const int on = g_distortionCycles >= 1 && g_distortionCycles <= kMaxUpsideDownCycles ? 1 : 0;
    m_world->m_player->SendMsg(nullptr, kActorScreenEffect, kUpsideDown, on);
}
