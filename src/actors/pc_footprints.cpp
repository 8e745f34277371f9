// Marks left behind a player character along its path, two effect ids in
// turn, and the circle display flag 0x40 swings the figure round.
#include "actors/pc.h"
#include "actors/pc_neighbours.h"
#include "shell/math/math3d.h"

namespace {

struct Trail {
    int period;
    int firstMark, secondMark;
};
constexpr Trail kTrails[2] = {{12, 326, 327}, {7, 447, 448}};
constexpr uint8_t kFaintestSecondTrail = 7;  // the second trail shows above it
constexpr int kMarkTurn = 135;               // degrees from the walking direction
constexpr int kMarkLifetime = 333;           // steps a mark's launcher stands

} // namespace

void CPc::LaunchTrailMarks(int kind)
{
    if (kind != 1 && kind != 2) return;
    IPcNeighbours& neighbours = shell::Need<IPcNeighbours>();
    // Counted in world passes with a tick, not in drawn frames.
    if (neighbours.GetWorldPassTicks() <= 0) return;
    const Trail& trail = kTrails[kind - 1];
    if (m_markCounter < 0) m_markCounter = 0;
    if (m_markCounter == 0) {
        m_markPos[0] = m_position[0];
        m_markPos[1] = m_position[2];
    }
    const int counter = m_markCounter;
    if (++m_markCounter > 2 * trail.period) m_markCounter = 1;
    if (counter != trail.period && counter != 2 * trail.period) return;

    const float dx = m_position[0] - m_markPos[0], dz = m_position[2] - m_markPos[1];
    m_markPos[0] = m_position[0];
    m_markPos[1] = m_position[2];
    if (dx == 0 && dz == 0) return;
    // The second trail's strength is the draw-effect byte that goes with
    // its flag (the effect that lays the trail writes it).
    if (kind == 2 && m_fxFifth <= kFaintestSecondTrail) return;
    int16_t direction = 0;
    VectorToAngle(dx, dz, &direction);
    int angle = direction + kMarkTurn;
    if (angle >= 360) angle -= 360;
    const float at[3] = {m_markPos[0], m_position[1], m_markPos[1]};
    const int mark = counter == trail.period ? trail.firstMark : trail.secondMark;
    neighbours.LaunchEffectAtPos(at, mark, kMarkLifetime, angle);
}

// Every layer takes the same offset so the figure swings whole.
void CPc::ApplyBobOffset(int, float& x, float& y) const { ApplySpinOffset(1, x, y, nullptr, nullptr); }
