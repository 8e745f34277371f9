// A player character coming into sight: a standing record places it on its
// cell with its look and its posture (dead or sitting), a spawned one shows
// the appear effect; a walking record gives it its look and the path it is
// on. The packed forms (121..124) carry both hands in one weapon word and
// the robe.
#include "actors/actor_game_mode.h"
#include "actors/actor_records.h"
#include "actors/pc.h"

namespace {

enum Message {
    kStandNew = 4, kWalkNew = 6, kStandNewPacked = 121, kWalkNewPacked = 122, kWalkKnownPacked = 123,
    kStandKnownPacked = 124,
};
enum State { kStand = 0, kWalk = 1, kDead = 3, kSit = 6 };
enum Posture { kPostureDead = 1, kPostureSitting = 2 };
constexpr int kSpawned = 2;  // the second parameter of a spawn packet's record
constexpr int kAppearEffect = 344;
constexpr uint32_t kCloakBit = 1u << 6;

// The records' last fields: the head turn, the robe and a number the game
// mode shows as the character's id code.
int32_t HeadTurnOf(const ACTOR_APPEAR_INFO& info) { return info.playerData; }
int32_t RobeOf(const ACTOR_APPEAR_INFO& info) { return info.unused[0]; }
int32_t IdCodeOf(const ACTOR_APPEAR_INFO& info) { return info.unused[1]; }
int32_t RobeOf(const ACTOR_APPEAR_MOVE_INFO& info) { return info.robe; }
int32_t IdCodeOf(const ACTOR_APPEAR_MOVE_INFO& info) { return info.characterId; }

int PostureState(int32_t posture)
{
    if (posture == kPostureDead) return kDead;
    if (posture == kPostureSitting) return kSit;
    return kStand;
}

// The centre of a cell, moved by sixteenths of a cell, on the ground.
void PlaceInCell(float position[3], int32_t cellX, int32_t cellY, int32_t subX, int32_t subY)
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return;
    float x1 = 0, z1 = 0, cell = 0;
    gameMode->CellToWorld(0, 0, cell, z1);
    gameMode->CellToWorld(1, 0, x1, z1);
    cell = x1 - cell;
    gameMode->CellToWorld(cellX, cellY, position[0], position[2]);
    position[0] += cell / 16.0f * float(subX - 8);
    position[2] += cell / 16.0f * float(subY - 8);
    position[1] = gameMode->GetGroundHeight(position[0], position[2]);
}

// The look, status words, flag, guild and marks both kinds of record
// carry; the record's job becomes the mounted job it shows.
template <typename Record>
void ApplyRecordLook(CPc& pc, Record& info, bool packed)
{
    const uint32_t effectState = uint32_t(info.effectState);
    info.job = CGameActor::GetMountedJob(info.job, effectState);
    if (packed) {
        pc.SetLookPacked(info.job, info.sex, info.head, info.weapon, info.accessory1, info.accessory2,
                         info.accessory3, info.shield, info.headPalette, info.bodyPalette, effectState);
        pc.SetRobe(RobeOf(info), false);
    } else {
        pc.SetLook(info.job, info.sex, info.head, info.weapon, info.accessory1, info.accessory2, info.accessory3,
                   info.shield, info.headPalette, info.bodyPalette);
    }
    pc.SetStateFlags(info.bodyState, effectState, uint32_t(info.healthState), 0);
    pc.m_pickTag = info.pickTag;
    pc.SetGuildInfo(info.guildId, info.emblemVersion);
    pc.SetMarkValues(info.markValue, info.secondMarkValue);
}

} // namespace

void CPc::HandleStandRecord(int message, intptr_t record, intptr_t kind)
{
    auto* info = reinterpret_cast<ACTOR_APPEAR_INFO*>(record);
    if (!info) return;
    const bool isNew = message == kStandNew || message == kStandNewPacked;
    const bool packed = message == kStandNewPacked || message == kStandKnownPacked;
    if (isNew) {
        SetId(uint32_t(info->id));
        m_moveSpeed = info->moveSpeed;
    }
    PlaceInCell(m_position, info->cellX, info->cellY, 8, 8);
    // A facing outside 0..7 (from a packet) counts modulo 8.
    m_rotation = float((info->direction & 7) * 45 + 180);
    m_xSize = info->xSize;
    m_ySize = info->ySize;
    m_destCellX = info->cellX;
    m_destCellY = info->cellY;
    m_headDir = HeadTurnOf(*info);
    m_objectClass = info->head;

    const uint32_t effectState = uint32_t(info->effectState);
    ApplyRecordLook(*this, *info, packed);
    if (packed) m_idCodeNumber = IdCodeOf(*info);

    SetState(PostureState(info->stance), 1);
    if (!isNew) return;
    if (kind == kSpawned && !(effectState & kCloakBit)) LaunchEffect(kAppearEffect, 0, 0, 0, 0);
    ShowPartyMarker(int32_t(m_id));
}

void CPc::HandleWalkRecord(int message, intptr_t record)
{
    auto* info = reinterpret_cast<ACTOR_APPEAR_MOVE_INFO*>(record);
    if (!info) return;
    const bool isNew = message == kWalkNew || message == kWalkNewPacked;
    const bool packed = message == kWalkNewPacked || message == kWalkKnownPacked;
    SetId(uint32_t(info->id));
    m_moveSpeed = info->moveSpeed;
    m_pathStartTime = uint32_t(info->pathStartTime);
    m_headDir = 0;

    ApplyRecordLook(*this, *info, packed);

    if (isNew) PlaceInCell(m_position, info->srcCellX, info->srcCellY, info->srcSubX, info->srcSubY);
    if (FindPath(info->srcCellX, info->srcCellY, info->srcSubX, info->srcSubY, info->destCellX, info->destCellY,
                 info->moveSpeed)) {
        m_destCellX = info->destCellX;
        m_destCellY = info->destCellY;
        SetState(kWalk, 1);
        m_pathStep = 0;
    } else if (isNew) {
        // No way there: a new character stands where it was first seen.
        SetState(kStand, 1);
    }
    ShowPartyMarker(int32_t(m_id));
    if (message != kWalkNew) m_idCodeNumber = IdCodeOf(*info);
}
