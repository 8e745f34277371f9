#pragma once
// STAND-IN for the moving being of the world until its data, job, look and
// states are built: only what its overhead windows and decorations read.
#include <cstdint>
#include <list>

#include "actors/able_to_make_effect.h"
#include "actors/delayed_actor_msg.h"

class UIWindow;
class UIRechargeGage;
class UIPcGage;

class CGameActor : public CAbleToMakeEffect {
public:
    bool OnProcess() override = 0;
    virtual void SetState(int state, int flag) = 0;
    // The job drawn: the base job while no mount bit is set.
    int GetJob() const { return m_job; }

    int m_job = 0;
    int16_t m_level = 0;
    uint32_t m_effectState = 0;

    // --- overhead windows and decorations ---
#include "actors/actor_overhead.h"
    // --- end of overhead windows and decorations ---
};
