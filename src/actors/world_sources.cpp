/*
 * Runs the sources placed in the world: sounds that repeat near the player, emitters that launch
 * an effect at intervals, and a launcher that lives for a limited time. Each is set up from a
 * record or a message and then stepped through OnProcess, whose result says whether it stays.
 * Sounds and the launcher measure time by the millisecond clock, while emitters count their own
 * steps. The clock and the player's position come from IActorNeighbours.
 */
#include "actors/world_sources.h"

#include <cmath>
#include <cstring>

#include "actors/actor_neighbours.h"
#include "actors/launched_effect.h"
#include "files/formats/rsw_res.h"
#include "platform/core/project_rand.h"

namespace {
constexpr float kFrameMs = 24.0f;

float GroundDistance(float x1, float z1, float x2, float z2) { return std::hypot(x2 - x1, z2 - z1); }

float Diagonal(int32_t width, int32_t height)
{
    // The products are taken in 64 bits because a side of 50000 squared already exceeds 32 bits.
    // Sides 3 and 4 give 5.
    return std::sqrt(float(int64_t(width) * width + int64_t(height) * height));
}

// The time has passed `since` + `wait` (the tick count wraps).
bool IsLater(uint32_t now, uint32_t since, uint32_t wait) { return int32_t(now - (since + wait)) > 0; }
} // namespace

// --- Sound sources ---

CSoundMaker::CSoundMaker()
    : m_diagonal(Diagonal(3, 3)), m_lastPlay(shell::Need<IActorNeighbours>().NowMs() - 4000)
{
    m_visible = 0;
}

int CSoundMaker::SendMsg(CGameObject*, int message, intptr_t par1, intptr_t, intptr_t, intptr_t)
{
    if (message == kMsgSetUp && par1) SetUp(*reinterpret_cast<const C3dWorldSound*>(par1));
    return 0;
}

void CSoundMaker::SetUp(const C3dWorldSound& record)
{
    // The name may fill its whole field with no terminator, so the length is bounded by the field
    // size.
    m_fileName.assign(record.m_waveName, strnlen(record.m_waveName, sizeof record.m_waveName));
    m_position[0] = record.m_position.x;
    m_position[1] = record.m_position.y;
    m_position[2] = record.m_position.z;
    m_volume = record.m_value0;
    m_width = record.m_value1;
    m_height = record.m_value2;
    m_range = record.m_value3;
    m_diagonal = Diagonal(m_width, m_height);
    // A cycle the file gives negative or beyond the clock's reach repeats
    // as rarely as the clock allows.
    const float cycleMs = record.m_last * 1000.0f;
    m_cycle = cycleMs > 0 && cycleMs < 4.0e9f ? uint32_t(cycleMs) : cycleMs > 0 ? UINT32_MAX / 2 : 0;
    // Backdating by one cycle makes the first play due as soon as the clock moves on, without
    // waiting a full cycle.
    m_lastPlay = shell::Need<IActorNeighbours>().NowMs() - m_cycle;
}

void CSoundMaker::EdgeOffsetToward(float x, float z, float& offsetX, float& offsetZ) const
{
    const float dx = x - m_position[0], dz = z - m_position[2];
    const float sx = dx >= 0 ? 1.0f : -1.0f, sz = dz >= 0 ? 1.0f : -1.0f;
    offsetX = offsetZ = 0;
    // At the exact centre there is no direction, so both offsets stay 0 and 0 / 0 is avoided.
    if (dx == 0 && dz == 0) return;
    if (dx == 0) {
        offsetZ = float(m_height) * sz * 0.5f;
        return;
    }
    // The slope of the line from the centre to the point tells which border it crosses. For a 20
    // by 20 area and a point at (10, 20) from the centre, g is 2, above the limit of 1, so the z
    // border is taken: offsetZ is 10 and offsetX is 5.
    const float g = dz / dx;
    // An area of no width has no slope limit: the border along z is taken.
    const bool alongX = g == 0 || (m_width != 0 && std::fabs(g) <= float(int64_t(m_height) / m_width));
    // A slope of 0 must take this branch, since the other one divides by g.
    if (alongX) {
        offsetX = float(m_width) * sx * 0.5f;
        offsetZ = g * offsetX;
    } else {
        offsetZ = float(m_height) * sz * 0.5f;
        offsetX = offsetZ / g;
    }
}

bool CSoundMaker::OnProcess()
{
    IActorNeighbours& neighbours = shell::Need<IActorNeighbours>();
    float player[3];
    if (!neighbours.GetPlayerPosition(player)) return true;
    const float d = GroundDistance(m_position[0], m_position[2], player[0], player[2]);
    // A cheap test from the centre comes first, and the distance to the border is worked out only
    // for sources that pass it.
    if (d - (m_diagonal + m_range) > kNearArea) return true;
    float offsetX = 0, offsetZ = 0;
    EdgeOffsetToward(player[0], player[2], offsetX, offsetZ);
    const float edgeX = m_position[0] + offsetX, edgeZ = m_position[2] + offsetZ;
    const float t = GroundDistance(player[0], player[2], edgeX, edgeZ);
    if (t - m_range > kNearBorder || m_fileName.empty()) return true;
    const uint32_t now = neighbours.NowMs();
    // The cycle counts from the last play and runs on while the player is away, so coming back
    // after a full cycle plays the sound on that step.
    if (!IsLater(now, m_lastPlay, m_cycle)) return true;
    m_lastPlay = now;
    // The sound is placed at the border point nearest along the line to the player, given relative
    // to the player and with no height difference.
    neighbours.PlayWave(m_fileName, edgeX - player[0], 0, edgeZ - player[2], std::trunc(m_range),
                        std::trunc(m_range / 6), m_volume);
    return true;
}

// --- Effect emitters ---

int CEffectMaker::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3,
                          intptr_t par4)
{
    if (message != kMsgSetUp) return CAbleToMakeEffect::SendMsg(sender, message, par1, par2, par3, par4);
    if (par1) SetUp(*reinterpret_cast<const C3dWorldEffect*>(par1));
    return 0;
}

void CEffectMaker::SetUp(const C3dWorldEffect& record)
{
    m_visible = 0;
    m_position[0] = record.m_position.x;
    m_position[1] = record.m_position.y;
    m_position[2] = record.m_position.z;
    m_effectId = record.m_kind;
    for (int i = 0; i < 4; ++i) m_params[i] = record.m_params[i];
    // An interval outside the counters' reach is held at its edge.
    const float v = std::fmax(-1.0e6f, std::fmin(record.m_value, 1.0e6f));
    if (m_effectId == kRandomisedEffect) {
        // For v = 100 a draw of 7 gives a period of 7 + 100 - 5 = 102. The zero checks here and on
        // spread prevent a modulo by zero; any v between -10 and 10 makes f 0.
        int f = int(v / 10);
        if (f != 0) f = qv::Rand() % f;
        m_period = int(float(f) + v - v / 20);
        const int spread = int(v + 1);
        m_counter = spread != 0 ? qv::Rand() % spread : 0;
    } else {
        m_period = int(v);
        // The counter starts up to 23 steps short of the period, so emitters with the same
        // interval don't all launch together.
        m_counter = int(v - float(qv::Rand() % 24));
    }
}

bool CEffectMaker::OnProcess()
{
    float player[3];
    const bool near = shell::Need<IActorNeighbours>().GetPlayerPosition(player) &&
                      GroundDistance(m_position[0], m_position[2], player[0], player[2]) < kNear;
    // The counter also rises while the player is far off, so an emitter that is overdue launches
    // on the first step the player is near.
    if (near && m_counter >= m_period) {
        m_counter = 0;
        if (CLaunchedEffect* effect = LaunchEffect(m_effectId, 0, 0, 0, 0))
            effect->SendEffectMsg(this, kMsgEffectParams, reinterpret_cast<intptr_t>(m_params));
    }
    // Counting after the reset makes the launches exactly one period apart: with a period of 60,
    // the 60th step after a launch launches again.
    ++m_counter;
    return true;
}

// --- The effect launcher ---

int CDummyEffectLauncher::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3,
                                  intptr_t par4)
{
    if (message != kMsgLaunch) return CAbleToMakeEffect::SendMsg(sender, message, par1, par2, par3, par4);
    if (const auto* at = reinterpret_cast<const float*>(par1))
        for (int i = 0; i < 3; ++i) m_position[i] = at[i];
    m_visible = 0;
    m_startMs = shell::Need<IActorNeighbours>().NowMs();
    // The position is stored before this call because the effect is launched from this object.
    CLaunchedEffect* effect = LaunchEffect(int(par2), 0, 0, 0, 0);
    m_lifetime = par3 ? int(par3) : kDefaultLifetime;
    if (par3 == kAimedLifetime && effect) {
        // The aim is a local passed by address, so the receiver can use it only during the call.
        // Only its x is filled, from par4.
        const C3dVector aim{float(par4), 0, 0};
        effect->SendEffectMsg(this, kMsgAim, reinterpret_cast<intptr_t>(&aim));
    }
    return 0;
}

bool CDummyEffectLauncher::OnProcess()
{
    // The unsigned difference stays right when the clock wraps. A lifetime of 100 frames lasts
    // 2400 ms, and the first step beyond that returns false.
    const float frames = float(shell::Need<IActorNeighbours>().NowMs() - m_startMs) / kFrameMs;
    return frames <= float(m_lifetime);
}
