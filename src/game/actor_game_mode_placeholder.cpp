/*
 * Stands in for a game mode: messages, corpses and emblem balloons are only counted, while the
 * cell conversions do real arithmetic.
 */
#include "game/actor_game_mode_placeholder.h"

#include <cmath>

#include "world/pick/pick_record.h"

intptr_t ActorGameModePlaceholder::SendMsg(int, intptr_t, intptr_t, intptr_t)
{
    ++m_messages;
    return 0;
}

void ActorGameModePlaceholder::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY)
{
    // Floor, unlike a cast alone, keeps positions before the map's edge negative: width 100, cell
    // size 5, x -251 gives -1, not 0.
    cellX = int32_t(std::floor(x / m_cellSize + float(m_mapWidth / 2)));
    cellY = int32_t(std::floor(z / m_cellSize + float(m_mapHeight / 2)));
}

void ActorGameModePlaceholder::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z)
{
    // The half cell yields the centre: cell 0 there gives -247.5, which WorldToCell turns back
    // into 0.
    x = (float(cellX) - float(m_mapWidth / 2) + 0.5f) * m_cellSize;
    z = (float(cellY) - float(m_mapHeight / 2) + 0.5f) * m_cellSize;
}

// No pick tree is built: the record is dropped.
void ActorGameModePlaceholder::InsertPickRecord(std::unique_ptr<PICK_RECORD>) {}

void ActorGameModePlaceholder::MakeCorpse(const float*, const std::string&, const std::string&, int, int, float)
{
    ++m_corpses;
}

void ActorGameModePlaceholder::AttachEmblemWnd(CGameActor&, int32_t, int32_t) { ++m_emblemBalloons; }
