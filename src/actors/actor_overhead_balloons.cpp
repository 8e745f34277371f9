// The windows over an actor: chat, name and title balloons, the progress bar
// and the hit-point gauge, placed at the actor's screen point each step.
#include <algorithm>

#include "actors/actor_game_mode.h"
#include "actors/actor_gauge_display.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "session/session.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/manager/ui_window_mgr.h"

int g_actorGaugeDisplayMode = 0;

namespace {

constexpr uint32_t kChatShownMs = 5000;
constexpr int kNameBalloonShift = 70;
constexpr int kNameBalloonRise = 17;
constexpr int kTitleBalloonRise = 34;
constexpr int kProgressShift = 30;
constexpr int kMsgCloseProgress = 83;
constexpr int kStateProgress = 8;
constexpr int kStateDead = 3;
constexpr int kGaugeDrop = 12;  // for a 480-line screen
constexpr int kClampMargin = 3;
constexpr uint32_t kHidingBits = (1u << 1) | (1u << 2) | (1u << 6);

// The lift of the balloons over the foot point for a 480-line screen.
float BalloonLift(float screenScale)
{
    // Multiplies before dividing to keep precision: 768 lines give 768 * 81 / 480 = 129, the
    // fraction dropped.
    const int k = g_windowMgr.m_screenHeight * 81 / 480;
    return screenScale * float(k);
}

// Kept on screen, up to kClampMargin pixels beyond each edge.
int ClampToScreen(int value, int screenSize, int windowSize)
{
    // The lower bound is applied last, so a window wider than the screen stays at -3. An 800-pixel
    // screen and a 100-pixel window allow -3 to 703.
    return std::max(-kClampMargin, std::min(value, screenSize - windowSize + kClampMargin));
}

} // namespace

// Only the chat balloon is clamped to the screen. The progress bar comes last because its early
// returns would skip anything placed after it.
void CGameActor::UpdateBalloons()
{
    if (!ActorGameMode()) return;
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    const float lift = BalloonLift(m_screenScale);

    if (m_chatBalloon) {
        // Unsigned subtraction keeps the age right when the clock wraps past 2^32.
        if (now - m_chatTime < kChatShownMs) {
            const int x = m_screenX - m_chatWidth / 2;
            const int y = int(float(m_screenY) - lift - float(m_chatLift));
            m_chatBalloon->Move(ClampToScreen(x, g_windowMgr.m_screenWidth, m_chatBalloon->m_w),
                                ClampToScreen(y, g_windowMgr.m_screenHeight, m_chatBalloon->m_h));
        } else {
            g_windowMgr.QueueWindowDelete(m_chatBalloon);
            // Cleared at once, so the next step does not move a window already queued for
            // deletion.
            m_chatBalloon = nullptr;
        }
    }

    const int nameX = m_screenX - kNameBalloonShift;
    if (m_nameBalloon) m_nameBalloon->Move(nameX, int(float(m_screenY) - lift - kNameBalloonRise));
    for (UIWindow* title : {m_nameBalloon2, m_nameBalloon3})
        if (title) title->Move(nameX, int(float(m_screenY) - lift - kTitleBalloonRise));

    if (!m_progressBar) return;
    // The signed difference survives a clock wrap: with now 16 ms before the wrap and the end 100
    // ms after it, the result is -116 and the bar stays.
    if (int32_t(now - m_progressEndTime) > 0) {
        SendMsg(nullptr, kMsgCloseProgress);
        if (m_state == kStateProgress) SetState(0, 1);
        // Returns because the bar must not be used after the message that closes it.
        return;
    }
    m_progressBar->Move(m_screenX - kProgressShift, int(float(m_screenY) - lift));
    int total = int(m_progressEndTime - m_progressStartTime);
    if (total < 0) total = 1;
    const int elapsed = int(now - m_progressStartTime);
    // Capped at the total. A bar from 1000 to 4000 shows 1500 of 3000 at 2500.
    m_progressBar->SetValue(std::min(total, elapsed), total);
}

void CGameActor::UpdateHpGauge()
{
    if (!m_hpGauge || !ActorGameMode()) return;
    const bool shown = g_session.m_isDisplaySwitchOn && m_hpGauge->m_displayFlag && !(m_effectState & kHidingBits) &&
                       g_actorGaugeDisplayMode != 2;
    if (!shown) {
        m_hpGauge->SetShow(false);
        return;
    }
    // A dead actor's gauge is emptied once even if its last hit points were above 0; the maximum
    // is kept.
    if (m_state == kStateDead && m_hpGauge->m_hp > 0) m_hpGauge->SetHp(0, m_hpGauge->m_maxHp);
    // Whole pixels again: 768 lines give 12 * 768 / 480 = 19, added below the screen point,
    // whereas the balloons are lifted above it.
    const int drop = kGaugeDrop * g_windowMgr.m_screenHeight / 480;
    m_hpGauge->Move(m_screenX - m_hpGauge->m_w / 2, int(float(m_screenY) + float(drop) * m_screenScale));
    m_hpGauge->SetShow(true);
    m_hpGauge->Invalidate();
}
