/*
 * Derives the fade from elapsed clock time, not from the number of calls: after 2400 ms the alpha
 * is 155, and from 6120 ms on OnProcess returns false.
 */
#include "actors/corpse.h"

#include <algorithm>

#include "actors/actor_neighbours.h"
#include "files/formats/act_res.h"

CCorpse::CCorpse()
{
    m_showFlag = 1;
    m_createTime = shell::Need<IActorNeighbours>().NowMs();
}

bool CCorpse::OnProcess()
{
    const uint32_t elapsed = shell::Need<IActorNeighbours>().NowMs() - m_createTime;
    const float frames = float(elapsed) / kFrameMs;
    m_action = GetDirection(m_rotation) + m_baseAction;
    const CActRes* act = GetActRes();
    // An action without motions would give -1, hence the floor.
    m_motion = act ? std::max(0, int(act->GetMotionCount(m_action)) - 1) : 0;
    // The alpha never wraps past 0 on the last frame.
    SetColor(std::max(0, int(kLifeFrames - frames)), -1, -1, -1);
    return frames < kLifeFrames;
}
