// The job an actor is drawn as, the mounted and unmounted forms of a job,
// the facing sector and the head offset.
#include <cmath>
#include <utility>
#include <vector>

#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"

namespace {

bool Bit(uint32_t word, int bit) { return (word >> bit) & 1u; }

// Effect-state bits that draw a job of their own unless bit 15 (a mount)
// is set; bit 12 draws its job whatever else is set.
constexpr int kMountBit = 15;
constexpr struct {
    int bit;
    int job;
} kFormBits[] = {{16, 26}, {18, 27}, {27, 28}, {28, 29}};
constexpr int kDisguiseBit = 12, kDisguiseJob = 22;

// A mount bit and the mounted form of each job it applies to, tested in
// this order.
struct MountRow {
    int bit;
    std::vector<std::pair<int, int>> forms;  // base job, mounted job
};
const std::vector<MountRow>& MountRows()
{
    static const std::vector<MountRow> rows = {
        {5, {{7, 13}, {14, 21}, {4008, 4014}, {4030, 4036}, {4015, 4022}, {4066, 4082}, {4073, 4083},
             {4102, 4110}, {4037, 4044}}},
        {15, {{4047, 4048}}},
        {19, {{4054, 4080}, {4060, 4081}, {4096, 4109}}},
        {23, {{4054, 4088}, {4060, 4089}}},
        {24, {{4054, 4090}, {4060, 4091}}},
        {25, {{4054, 4092}, {4060, 4093}}},
        {26, {{4054, 4094}, {4060, 4095}}},
        {21, {{4056, 4084}, {4062, 4085}, {4098, 4111}}},
        {22, {{4058, 4086}, {4064, 4087}, {4100, 4112}}},
    };
    return rows;
}

// Player characters, NPCs and mercenaries face the camera's eight centred
// sectors while standing (action 0) and, player characters and
// mercenaries, in actions 8 and 16.
constexpr int kFirstNpcJob = 46, kLastNpcJob = 999;
bool IsStandOrWalkAction(int action) { return action == 0 || action == 8 || action == 16; }

} // namespace

int CGameActor::GetMountedJob(int job, uint32_t effectState)
{
    for (const MountRow& row : MountRows()) {
        if (!Bit(effectState, row.bit)) continue;
        for (const auto& [base, mounted] : row.forms)
            if (job == base) return mounted;
    }
    return job;
}

int CGameActor::GetJob() const
{
    if (Bit(m_effectState, kDisguiseBit)) return kDisguiseJob;
    if (!Bit(m_effectState, kMountBit))
        for (const auto& form : kFormBits)
            if (Bit(m_effectState, form.bit)) return form.job;
    return GetMountedJob(m_job, m_effectState);
}

void CGameActor::SetJob(int job)
{
    int base = job;
    for (const MountRow& row : MountRows())
        for (const auto& [unmounted, mounted] : row.forms)
            if (job == mounted) base = unmounted;
    m_job = base;
    SetBodySprite(GetJob());
}

int CGameActor::GetDirection(float angle)
{
    const int job = GetJob();
    IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
    const bool centred = (IsPlayerJob(job) && IsStandOrWalkAction(m_baseAction)) ||
                         (job >= kFirstNpcJob && job <= kLastNpcJob && m_baseAction == 0) ||
                         (neighbours.IsMerJob(job) && IsStandOrWalkAction(m_baseAction));
    return GetDirectionCentred(angle, centred);
}

int CGameActor::GetHeadOffset() const
{
    IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
    const int job = GetJob();
    if (!IsPlayerJob(job) && !neighbours.IsNpcJob(job) && !IsMe()) return 0;
    if (neighbours.IsBabyJob(job)) return m_altJobFlag ? 10 : -20;
    return m_altJobFlag ? 30 : 0;
}
