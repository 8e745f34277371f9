// Footprints left behind a walking player character, left and right foot
// in turn, and the circle display flag 0x40 swings the figure round.
#include "actors/actor_neighbours.h"
#include "actors/pc.h"

namespace {

struct Trail {
    int everyFrames;
    int leftPrint, rightPrint;
};
constexpr Trail kTrails[2] = {{12, 326, 327}, {7, 447, 448}};
constexpr uint8_t kFaintestSecondTrail = 7;  // the second trail shows above it
constexpr float kPrintTurn = 135;             // degrees from the walking direction

} // namespace

void CPc::LeaveFootprints(int mode)
{
    if (mode != 1 && mode != 2) return;
    if (!shell::Need<IActorNeighbours>().IsEffectOptionOn()) return;
    const int index = mode - 1;
    const Trail& trail = kTrails[index];
    if (++m_footprintCount[index] % trail.everyFrames != 0) return;
    float* last = m_footprintPos[index];
    if (last[0] == m_position[0] && last[1] == m_position[2]) return;
    last[0] = m_position[0];
    last[1] = m_position[2];
    if (mode == 2 && m_footprintTrail <= kFaintestSecondTrail) return;
    uint8_t& side = m_footprintSide[index];
    LaunchEffect(side == 0 ? trail.leftPrint : trail.rightPrint, 0, 0, 0, m_rotation + kPrintTurn);
    side ^= 1;
}

// Every layer takes the same offset so the figure swings whole.
void CPc::ApplyBobOffset(int, float& x, float& y) const { ApplySpinOffset(1, x, y, nullptr, nullptr); }
