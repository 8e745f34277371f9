// A player character's states: the first action of each state, and the
// attack that the hovering jobs throw in its second form seven times in ten.
#include <algorithm>
#include <initializer_list>

#include "actors/game_actor_neighbours.h"
#include "actors/pc.h"
#include "platform/core/project_rand.h"

namespace {

enum State { kStand = 0, kAttack = 2, kDead = 3, kSit = 6, kSpecial = 7, kCast = 8, kSecondAttack = 9 };
enum Action { kStandAction = 0, kSitAction = 16, kReadyAction = 32, kCastAction = 96 };

bool OneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
bool IsHoveringJob(int job) { return job >= 4046 && job <= 4048; }

} // namespace

int CPc::GetStateAction(int state) const
{
    const int job = GetJob();
    switch (state) {
    case kSit: return kSitAction;
    case kStand: return kReadyAction;
    case kCast: return kCastAction;
    case kSpecial:
        if (OneOf(job, {19, 20, 14, 4042, 4043, 4037, 4046, 4047, 4048, 24})) return kReadyAction;
        if (OneOf(job, {4020, 4021, 4015, 4066, 4073})) return kCastAction;
        if (OneOf(job, {15, 4016, 4038, 4070, 4077})) return m_sex == 1 ? kCastAction : kReadyAction;
        return kCastAction;
    default: return kStandAction;
    }
}

void CPc::SetState(int state, int flag)
{
    if (state == kAttack && m_state != kDead && !m_stateLocked) {
        const int job = GetJob();
        bool second = GameActorNeighbours().IsAttack2Motion(job, m_sex, m_weapon);
        if (IsHoveringJob(job)) second = qv::Rand() % 10 < 7;
        CGameActor::SetState(second ? kSecondAttack : kAttack, flag);
        return;
    }
    CGameActor::SetState(state, flag);
}
