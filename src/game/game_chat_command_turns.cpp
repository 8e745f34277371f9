// Chat commands that turn the user's character: "/doridori" shakes the
// head from side to side, "/bingbing" and "/bangbang" turn the body by an
// eighth of a circle. The server hears each turn (mode message 139).
#include <algorithm>
#include <cmath>
#include <iterator>

#include "actors/player.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "world/world.h"

namespace {

constexpr int kHeadShake = 109, kTurnLeft = 110, kTurnRight = 111;
// Six head shakes of job 6 between 1.5 and 3 seconds tell the server.
constexpr int kHeadShakeJob = 6;
constexpr uint32_t kShakeFastestMs = 1501, kShakeSlowestMs = 3000;
constexpr float kTurnDegrees = 45.0f, kFullTurn = 360.0f;

} // namespace

bool CGameMode::RunTurnCommand(int id) {
    if (id != kHeadShake && id != kTurnLeft && id != kTurnRight) return false;
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) return true;
    if (id == kHeadShake) {
        player->m_headDir = player->m_headDir == 1 ? 2 : 1;
        SendMsg(kMsgTurn, DirectionFromRotation(player->m_rotation), player->m_headDir);
        if (g_session.m_job != kHeadShakeJob) return true;
        std::shift_left(std::begin(m_headTurnTimes), std::end(m_headTurnTimes), 1);
        m_headTurnTimes[std::size(m_headTurnTimes) - 1] = m_clock.NowMs();
        const uint32_t span = m_headTurnTimes[std::size(m_headTurnTimes) - 1] - m_headTurnTimes[0];
        if (span >= kShakeFastestMs && span < kShakeSlowestMs) {
            SendMsg(mode_msg::kHeadShakeDone);
            std::fill(std::begin(m_headTurnTimes), std::end(m_headTurnTimes), 0u);
        }
        return true;
    }
    float rotation = std::fmod(player->m_rotation + (id == kTurnLeft ? kTurnDegrees : -kTurnDegrees), kFullTurn);
    if (rotation < 0.0f) rotation += kFullTurn;
    player->m_rotation = rotation;
    SendMsg(kMsgTurn, DirectionFromRotation(rotation), player->m_headDir);
    return true;
}
