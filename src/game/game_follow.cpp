// Following another actor: once a second the user's character walks toward
// the followed actor's cell; the follow ends on a primary click or when the
// actor has been out of sight for ten seconds.
#include "actors/player.h"
#include "actors/able_to_make_effect.h"
#include "game/game_mode.h"
#include "world/world.h"

int32_t g_followTargetId = 0;
uint32_t g_followStepTime = 0, g_followLostTime = 0;

namespace {

constexpr uint32_t kFollowStepMs = 1000, kFollowLostMs = 10000;

void EndFollow() { g_followTargetId = 0, g_followStepTime = 0, g_followLostTime = 0; }

} // namespace

void CGameMode::ProcessFollow() {
    if (!g_followTargetId) return;
    if (m_mouse.primary != game::kButtonIdle) {
        EndFollow();
        return;
    }
    const uint32_t now = m_clock.NowMs();
    const CAbleToMakeEffect* target = m_world ? m_world->GetGameActorById(g_followTargetId) : nullptr;
    if (!target) {
        if (!g_followLostTime) g_followLostTime = now;
        else if (now - g_followLostTime > kFollowLostMs) EndFollow();
        return;
    }
    g_followLostTime = 0;
    CPlayer* player = m_world->m_player;
    if (!player || now - g_followStepTime < kFollowStepMs) return;
    g_followStepTime = now;
    int32_t x = 0, y = 0;
    WorldToCell(target->m_position[0], target->m_position[2], x, y);
    TurnOrWalkToward(x, y, false);
}
