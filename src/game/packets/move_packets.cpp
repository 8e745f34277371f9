// Walking, turning and placing packets of the zone server: another actor
// walks (0x0086), the user walks (0x0087), an action on a cell (0x008B),
// a turn (0x009C), an actor placed on a cell (0x01FF), an emotion (0x00C0),
// message 36 (0x010C), a revival (0x0148), a cast cancelled (0x01B9), a
// target out of range (0x0139) and a ground item gone (0x00A1).
#include "actors/game_actor.h"
#include "actors/player.h"
#include "files/formats/gat_res.h"
#include "game/game_mode.h"
#include "game/game_move_services.h"
#include "game/move_unpack.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "world/world.h"

namespace {

enum ActorMessage {
    kWalkPath = 0, kAction = 11, kEmotion = 21, kMsg36 = 36, kServerAttack = 60, kPlaceOnCell = 61,
    kEndGauge = 83, kCastEnd = 84, kHitBy = 87, kRevive = 98, kHeadTurn = 100,
};
constexpr int kIgnoredDamage = -30000;
constexpr int32_t kCellAttackMotion = 432, kCellDamageMotion = 288;

} // namespace

namespace game {

ACTOR_PATH_INFO UnpackMove(const uint8_t m[6], uint32_t serverTick) {
    ACTOR_PATH_INFO path{};
    path.startTime = int32_t(serverTick);
    path.srcCellX = m[0] * 4 + (m[1] >> 6);
    path.srcCellY = ((m[1] << 4) & 0x3FF) + (m[2] >> 4);
    path.destCellX = ((m[2] << 6) & 0x3FF) + (m[3] >> 2);
    path.destCellY = ((m[3] << 8) & 0x3FF) + m[4];
    path.srcSubX = m[5] >> 4;
    path.srcSubY = m[5] & 0x0F;
    return path;
}

} // namespace game

namespace {

// The six bytes of a packed move at an offset; zeros past the packet.
void ReadMove(const game::PacketReader& r, int offset, uint8_t (&move)[6]) {
    for (int i = 0; i < 6; ++i) move[i] = r.U8(offset + i);
}

} // namespace

CAbleToMakeEffect* CGameMode::FindPacketActor(uint32_t id, bool othersOnly) const {
    if (!m_world) return nullptr;
    if (!othersOnly && int32_t(id) == g_session.m_aid) return m_world->m_player;
    return m_world->GetGameActorById(int32_t(id));
}

void CGameMode::OnPacket0086(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    CAbleToMakeEffect* actor = FindPacketActor(r.U32(2), true);
    uint8_t move[6];
    ReadMove(r, 6, move);
    ACTOR_PATH_INFO path = game::UnpackMove(move, r.U32(12));
    g_session.SyncServerTime(r.U32(12));
    if (actor) actor->SendMsg(nullptr, kWalkPath, reinterpret_cast<intptr_t>(&path));
}

void CGameMode::OnPacket0087(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    uint8_t move[6];
    ReadMove(r, 6, move);
    ACTOR_PATH_INFO path = game::UnpackMove(move, r.U32(2));
    g_session.SyncServerTime(r.U32(2));
    if (m_world && m_world->m_player)
        m_world->m_player->SendMsg(nullptr, kWalkPath, reinterpret_cast<intptr_t>(&path));
}

void CGameMode::OnPacket008B(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    if (r.I16(18) == kIgnoredDamage) return;
    ACTOR_ACTION_INFO action{};
    action.damage = r.I16(18);
    action.action = r.U8(22);
    action.targetId = r.U32(6);
    action.serverTime = r.U32(10);
    action.count = r.I16(20);
    action.cellX = r.I16(14);
    action.cellY = r.I16(16);
    action.attackMotion = kCellAttackMotion;
    action.damageMotion = kCellDamageMotion;
    if (CAbleToMakeEffect* actor = FindPacketActor(r.U32(2), false))
        actor->SendMsg(nullptr, kAction, reinterpret_cast<intptr_t>(&action));
}

void CGameMode::OnPacket009C(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    CAbleToMakeEffect* actor = FindPacketActor(r.U32(2), false);
    if (!actor) return;
    actor->m_rotation = float(r.U8(8) * 45 + 180);
    actor->SendMsg(nullptr, kHeadTurn, r.I16(6));
}

void CGameMode::OnPacket01FF(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    CAbleToMakeEffect* actor = FindPacketActor(r.U32(2), false);
    if (!actor) return;
    CellToWorld(r.I16(6), r.I16(8), actor->m_position[0], actor->m_position[2]);
    if (m_world->m_attr) actor->m_position[1] = m_world->m_attr->GetHeight(actor->m_position[0], actor->m_position[2]);
}

void CGameMode::OnPacket00C0(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    if (shell::Need<game::IGameMoveServices>().IsActorChatIgnored(r.I32(2))) return;
    if (CAbleToMakeEffect* actor = FindPacketActor(r.U32(2), false)) actor->SendMsg(nullptr, kEmotion, r.U8(6));
}

void CGameMode::OnPacket010C(const uint8_t* packet, int length) {
    if (CAbleToMakeEffect* actor = FindPacketActor(game::PacketReader(packet, length).U32(2), false))
        actor->SendMsg(nullptr, kMsg36);
}

void CGameMode::OnPacket0148(const uint8_t* packet, int length) {
    const int32_t id = game::PacketReader(packet, length).I32(2);
    if (CAbleToMakeEffect* actor = FindPacketActor(uint32_t(id), true)) actor->SendMsg(nullptr, kRevive);
    if (id != g_session.m_aid) return;
    if (m_world && m_world->m_player) m_world->m_player->SendMsg(nullptr, kRevive);
    m_actionLocked = 0;
    m_isPlayerDead = 0;
}

void CGameMode::OnPacket01B9(const uint8_t* packet, int length) {
    CAbleToMakeEffect* actor = FindPacketActor(game::PacketReader(packet, length).U32(2), false);
    if (!actor) return;
    actor->SendMsg(nullptr, kCastEnd);
    actor->SendMsg(nullptr, kHitBy);
    actor->SendMsg(nullptr, kEndGauge);
}

void CGameMode::OnPacket0139(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    g_session.m_attackRange = r.I16(14);
    if (CAbleToMakeEffect* target = FindPacketActor(r.U32(2), true))
        target->SendMsg(nullptr, kPlaceOnCell, r.I16(6), r.I16(8));
    if (!m_world || !m_world->m_player) return;
    m_world->m_player->SendMsg(nullptr, kPlaceOnCell, r.I16(10), r.I16(12));
    m_world->m_player->SendMsg(nullptr, kServerAttack, r.I32(2));
}

void CGameMode::OnPacket00A1(const uint8_t* packet, int length) {
    const int32_t id = game::PacketReader(packet, length).I32(2);
    if (m_world) m_world->RemoveItem(id);
    m_pickupRequested.remove(id);
}

void CGameMode::RegisterMoveHandlers() {
#define MOVE_PACKET(hex) m_pump.On(0x##hex, [this](const uint8_t* p, int n) { OnPacket##hex(p, n); });
    MOVE_PACKET(0086) MOVE_PACKET(0087) MOVE_PACKET(008B) MOVE_PACKET(009C) MOVE_PACKET(01FF) MOVE_PACKET(00C0)
    MOVE_PACKET(010C) MOVE_PACKET(0148) MOVE_PACKET(01B9) MOVE_PACKET(0139) MOVE_PACKET(00A1)
#undef MOVE_PACKET
}
