// The user's character walking: the walk start of a path record (the
// server's or a local one), the walk request guard and turning toward a
// cell with the head first.
#include <algorithm>
#include <cmath>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/actor_records.h"
#include "actors/game_actor_neighbours.h"
#include "actors/player.h"
#include "actors/player_neighbours.h"
#include "game/mode_messages.h"

namespace {

// This value is the state StartWalk hands to SetState once a path has been found.
constexpr int kWalk = 1;
constexpr uint32_t kWalkRepeatMs = 1000;

// The cell and sixteenths of a world point.
void WorldToCellFine(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX, int32_t& subY)
{
    // Without a game mode the caller gets cell 0, 0 and the middle of the cell, 8 on the 0..15
    // scale.
    cellX = cellY = 0;
    subX = subY = 8;
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return;
    gameMode->WorldToCell(x, z, cellX, cellY);
    float centreX = 0, centreZ = 0, nextX = 0, nextZ = 0;
    gameMode->CellToWorld(cellX, cellY, centreX, centreZ);
    gameMode->CellToWorld(cellX + 1, cellY + 1, nextX, nextZ);
    // The cell's size comes from the distance to the next cell, and a size of zero or less must
    // stop here because it is the divisor below.
    const float cell = nextX - centreX;
    if (cell <= 0) return;
    // Adding half a cell measures from the cell's low edge. With a cell of 5, an offset of 0 gives
    // 2.5 * 16 / 5 = 8, while +2.5 gives 16, which the clamp holds at 15.
    subX = std::clamp(int32_t((x - centreX + cell / 2) * 16 / cell), 0, 15);
    subY = std::clamp(int32_t((z - centreZ + cell / 2) * 16 / cell), 0, 15);
}

} // namespace

// Direction 0 is centred on 180 degrees, and the added 22.5 rounds to the nearest of eight.
// Rotation 225 gives 67.5 / 45, so 1; rotation 0 gives -157.5, wrapped to 202.5, so 4.
int DirectionFromRotation(float rotation)
{
    float a = std::fmod(rotation - 180.0f + 22.5f, 360.0f);
    if (a < 0) a += 360.0f;
    return int(a / 45.0f) & 7;
}

void CPlayer::StartWalk(const ACTOR_PATH_INFO& path)
{
    // Clearing both flags lets the next RequestWalk send at once and keeps StartLocalWalkIfDue
    // from starting a second walk.
    m_walkRequested = false;
    m_localWalkPending = false;
    m_pathStartTime = uint32_t(path.startTime);
    const int32_t speed = shell::Need<IPlayerNeighbours>().GetWalkSpeed();
    if (FindPath(path.srcCellX, path.srcCellY, path.srcSubX, path.srcSubY, path.destCellX, path.destCellY, speed)) {
        m_destCellX = path.destCellX;
        m_destCellY = path.destCellY;
        SetState(kWalk, 1);
        m_pathStep = 0;
    } else {
        // The record's start may lie behind the character: walk from where
        // it stands (the step index stays).
        int32_t cellX = 0, cellY = 0, subX = 8, subY = 8;
        WorldToCellFine(m_position[0], m_position[2], cellX, cellY, subX, subY);
        if (FindPath(cellX, cellY, subX, subY, path.destCellX, path.destCellY, speed)) {
            m_destCellX = path.destCellX;
            m_destCellY = path.destCellY;
            SetState(kWalk, 1);
        }
    }
    // This runs even when both searches failed, and then with the destination of the earlier walk.
    shell::Need<IPlayerNeighbours>().CheckArrival(m_destCellX, m_destCellY);
}

void CPlayer::StartLocalWalkIfDue(uint32_t now)
{
    if (!m_localWalkPending) return;
    // The unsigned difference stays right when the clock wraps. With an average ping of 100 the
    // walk still waits at 50 ms and starts at 51.
    if (now - m_localWalkTime <= shell::Need<IPlayerNeighbours>().GetAveragePing() / 2) return;
    ACTOR_PATH_INFO path{};
    path.startTime = int32_t(shell::Need<IGameActorNeighbours>().GetServerTime());
    WorldToCellFine(m_position[0], m_position[2], path.srcCellX, path.srcCellY, path.srcSubX, path.srcSubY);
    path.destCellX = m_destX;
    path.destCellY = m_destY;
    // The record lives on this stack frame, so its address is good only during the call.
    SendMsg(this, 0, reinterpret_cast<intptr_t>(&path));
}

void CPlayer::RequestWalk(int32_t cellX, int32_t cellY)
{
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    // An unanswered request may be repeated after a full second; StartWalk lifts the guard earlier
    // by clearing m_walkRequested.
    if (m_walkRequested && now - m_walkRequestTime < kWalkRepeatMs) return;
    m_walkRequested = true;
    m_walkRequestTime = now;
    if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendMsg(mode_msg::kWalk, cellX, cellY, 0);
}

// The body turns at most 45 degrees short of the cell; the head (1 one way,
// 2 the other) looks the rest.
void CPlayer::TurnTowardCell(int32_t cellX, int32_t cellY)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return;
    float x = 0, z = 0;
    gameMode->CellToWorld(cellX, cellY, x, z);
    const float a = AngleToPoint(m_position[0], m_position[2], x, z);
    int diff = int(m_rotation - a);
    if (diff < 0) diff += 360;
    // Sector 0 means within about 22 degrees of the cell, and the mask folds 8 back to 0. Rotation
    // 100 toward angle 30 gives 92.5 / 45, so sector 2: the body goes to 75 and the head to 1.
    const int sector = int((float(diff) + 22.5f) / 45.0f) & 7;
    auto faceStraight = [&] {
        m_rotation = a;
        m_headDir = 0;
    };
    switch (sector) {
    case 1:
        // A small turn moves only the head at first; asking again with the head already on that
        // side brings the body round.
        if (m_headDir == 1) faceStraight();
        else m_headDir = 1;
        break;
    case 2:
    case 3:
        m_headDir = 1;
        m_rotation = a + 45.0f >= 360.0f ? a + 45.0f - 360.0f : a + 45.0f;
        break;
    case 5:
    case 6:
        m_headDir = 2;
        m_rotation = a - 45.0f < 0.0f ? a - 45.0f + 360.0f : a - 45.0f;
        break;
    case 7:
        if (m_headDir == 2) faceStraight();
        else m_headDir = 2;
        break;
    // Sector 0 and sector 4, directly behind, turn the body the whole way.
    default: faceStraight(); break;
    }
    m_motion = m_headDir;
    gameMode->SendMsg(mode_msg::kTurn, DirectionFromRotation(m_rotation), m_headDir, 0);
}
