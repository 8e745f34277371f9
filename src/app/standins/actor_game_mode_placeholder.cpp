/*
 * Answers the actors' calls while no game mode runs: it counts messages, corpses and balloons,
 * converts between world positions and map cells, and passes effects to the world and packets to
 * the connection. Each method calls Reached() first. The two conversions share the map and cell
 * sizes, so a change to one must be mirrored in the other.
 */
#include "app/standins/actor_game_mode_placeholder.h"

#include <cmath>

#include "actors/actor_neighbours.h"
#include "game/msg_effect_kinds.h"
#include "net/qvn_connection.h"

#include "world/pick/pick_record.h"

intptr_t ActorGameModePlaceholder::SendMsg(int, intptr_t, intptr_t, intptr_t)
{
    Reached();
    ++m_messages;
    return 0;
}

void ActorGameModePlaceholder::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY)
{
    Reached();
    // With width 100 and cell size 5, x = 12 gives 2.4 + 50 = 52.4, so cell 52. floor, unlike a
    // bare cast, keeps positions just below zero out of cell 0 when the sum is negative.
    cellX = int32_t(std::floor(x / m_cellSize + float(m_mapWidth / 2)));
    cellY = int32_t(std::floor(z / m_cellSize + float(m_mapHeight / 2)));
}

void ActorGameModePlaceholder::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z)
{
    Reached();
    // The added half aims at the cell's middle: cell 52 of 100 gives (52 - 50 + 0.5) * 5 = 12.5.
    x = (float(cellX) - float(m_mapWidth / 2) + 0.5f) * m_cellSize;
    z = (float(cellY) - float(m_mapHeight / 2) + 0.5f) * m_cellSize;
}

// No pick tree is built: the record is dropped.
void ActorGameModePlaceholder::InsertPickRecord(std::unique_ptr<PICK_RECORD>) { Reached(); }

void ActorGameModePlaceholder::MakeCorpse(const float*, const std::string&, const std::string&, int, int, float)
{
    Reached();
    ++m_corpses;
}

void ActorGameModePlaceholder::MakeGrannyCorpse(const float*, float, const std::string&)
{
    Reached();
    ++m_corpses;
}

void ActorGameModePlaceholder::AttachEmblemWnd(CGameActor&, int32_t, int32_t)
{
    Reached();
    ++m_emblemBalloons;
}

// --- Message handler and status words ---
namespace {
// The world owns the effect; without a world there is none.
CMsgEffect* AddToWorld(CMsgEffect* effect)
{
    return shell::Need<IActorNeighbours>().AddWorldObject(effect) ? effect : nullptr;
}
} // namespace

CMsgEffect* ActorGameModePlaceholder::CreateMsgEffect(int kind, const float position[3], int32_t actorId, int shown)
{
    Reached();
    // Only the low eight bits of shown survive, so 256 would arrive as 0.
    return AddToWorld(game::MakeMsgEffect(kind, position, actorId, uint8_t(shown)));
}

CMsgEffect* ActorGameModePlaceholder::CreateEmotionEffect(const float position[3], int, int32_t actorId)
{
    Reached();
    return AddToWorld(game::MakeEmotionEffect(position, 0, actorId));
}

CMsgEffect* ActorGameModePlaceholder::CreateNumberMsgEffect(const float position[3], uint32_t color, int32_t actorId)
{
    Reached();
    return AddToWorld(game::MakeColorMsgEffect(position, color, actorId));
}

void ActorGameModePlaceholder::SendPacket(uint8_t* packet, int length)
{
    Reached();
    CQvnConnection::Instance().SendPacket(length, packet);
}
// --- end of message handler and status words ---
