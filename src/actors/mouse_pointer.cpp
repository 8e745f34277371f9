/*
 * Animates the ground mark from elapsed time and lets two messages show, colour and hide it; it
 * starts hidden, and OnProcess returns true even while it is hidden, so the object lives on.
 */
#include "actors/mouse_pointer.h"

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "files/formats/act_res.h"

namespace {
constexpr int kLoop = 1;  // the play mode that repeats the action
}

CMousePointer::CMousePointer()
{
    m_screenSpace = 1;
    m_visible = 0;
    m_shadowVisible = 0;
    m_motionStartTime = shell::Need<IActorNeighbours>().NowMs();
    SetSprName("cursors.spr");
    SetActName("cursors.act");
    SetAction(kAction, 2, kLoop);
}

int CMousePointer::SendMsg(CGameObject*, int message, intptr_t par1, intptr_t par2, intptr_t, intptr_t)
{
    if (message == kMsgPlace) {
        const auto* xz = reinterpret_cast<const float*>(par1);
        if (!xz) return 0;
        m_position[0] = xz[0];
        m_position[2] = xz[1];
        IActorGameMode* gameMode = ActorGameMode();
        // Without a game mode there is no ground to ask, so the height is 0.
        m_position[1] = gameMode ? gameMode->GetGroundHeight(xz[0], xz[1]) : 0.0f;
        m_visible = 1;
        // A new place cancels a pending hide, which would otherwise end the fresh mark early.
        m_hideCountdown = 0;
        m_color = par2 ? kRed : kWhite;
    } else if (message == kMsgHide) {
        if (par1) m_hideCountdown = int(par1);
        else m_visible = 0;
    }
    return 0;
}

// The mark has no facing: it always shows its base action, looping.
bool CMousePointer::OnProcess()
{
    m_action = m_baseAction;
    const CActRes* act = GetActRes();
    const int count = act ? act->GetMotionCount(m_action) : 0;
    m_motion = count > 0 ? int(GetMotionTicks() / m_motionDelay) % count : 0;
    // A countdown of 3 hides the mark on the third step; 0 means no hide is pending.
    if (m_hideCountdown > 0 && --m_hideCountdown == 0) m_visible = 0;
    return true;
}
