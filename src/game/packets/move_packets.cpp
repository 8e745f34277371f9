// Walking, turning and placing packets of the zone server: another actor
// walks (0x0086), the user walks (0x0087), an action on a cell (0x008B),
// a turn (0x009C), an actor placed on a cell (0x01FF), an emotion (0x00C0),
// message 36 (0x010C), a revival (0x0148), a cast cancelled (0x01B9), a
// target out of range (0x0139) and a ground item gone (0x00A1).
#include "game/packets/move_packets.h"

#include "actors/game_actor.h"
#include "actors/player.h"
#include "files/formats/gat_res.h"
#include "game/game_move_services.h"
#include "game/move_unpack.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "world/world.h"

namespace {

// Message numbers for SendMsg. Walks and actions pass a pointer to a struct as the argument, the
// others plain numbers or nothing.
enum ActorMessage {
    kWalkPath = 0, kAction = 11, kEmotion = 21, kMsg36 = 36, kServerAttack = 60, kPlaceOnCell = 61,
    kEndGauge = 83, kCastEnd = 84, kHitBy = 87, kRevive = 98, kHeadTurn = 100,
};
// A cell action whose damage field holds this value is dropped before an action is built.
constexpr int kIgnoredDamage = -30000;
// The cell action packet is not read for motion values, so each such action gets these two.
constexpr int32_t kCellAttackMotion = 432, kCellDamageMotion = 288;

} // namespace

namespace game {

// The 48 bits hold four cell coordinates of 10 bits, source x and y, then destination x and y,
// followed by two 4-bit positions. High bits come first, so each coordinate straddles two bytes.
ACTOR_PATH_INFO UnpackMove(const uint8_t m[6], uint32_t serverTick) {
    ACTOR_PATH_INFO path{};
    path.startTime = int32_t(serverTick);
    path.srcCellX = m[0] * 4 + (m[1] >> 6);
    // The shift makes room for the low bits and the mask drops those of the coordinate before.
    // With m[1] = 140 and m[2] = 130, 2240 & 0x3FF leaves 192, and adding 8 gives cell 200.
    path.srcCellY = ((m[1] << 4) & 0x3FF) + (m[2] >> 4);
    path.destCellX = ((m[2] << 6) & 0x3FF) + (m[3] >> 2);
    // Only the lowest two bits of m[3] belong here; its upper six were used for destCellX. The
    // result stays within 0 to 1023.
    path.destCellY = ((m[3] << 8) & 0x3FF) + m[4];
    // The last byte is split in halves, so each sub-position runs from 0 to 15.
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

namespace game {

void MovePackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<MovePackets> kRoutes[] = {
        {0x0086, &MovePackets::OnActorWalk},         // 0x0086
        {0x0087, &MovePackets::OnUserWalk},          // 0x0087
        {0x008B, &MovePackets::OnCellAction},        // 0x008B
        {0x009C, &MovePackets::OnActorTurn},         // 0x009C
        {0x01FF, &MovePackets::OnActorPlaced},       // 0x01FF
        {0x00C0, &MovePackets::OnActorEmotion},      // 0x00C0
        {0x010C, &MovePackets::OnActorMsg36},        // 0x010C
        {0x0148, &MovePackets::OnActorRevived},      // 0x0148
        {0x01B9, &MovePackets::OnCastCancelled},     // 0x01B9
        {0x0139, &MovePackets::OnTargetOutOfRange},  // 0x0139
        {0x00A1, &MovePackets::OnGroundItemGone},    // 0x00A1
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void MovePackets::OnActorWalk(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(2), true);
    uint8_t move[6];
    ReadMove(r, 6, move);
    ACTOR_PATH_INFO path = game::UnpackMove(move, r.U32(12));
    // The same tick starts the path and corrects the session clock. The clock is corrected even
    // when the actor is unknown.
    g_session.SyncServerTime(r.U32(12));
    // The path is a local, so the pointer is good only until SendMsg returns.
    if (actor) actor->SendMsg(nullptr, kWalkPath, reinterpret_cast<intptr_t>(&path));
}

void MovePackets::OnUserWalk(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    uint8_t move[6];
    ReadMove(r, 6, move);
    // No actor id here: the tick lies at offset 2, where OnActorWalk has the id, and the packed
    // move follows at 6.
    ACTOR_PATH_INFO path = game::UnpackMove(move, r.U32(2));
    g_session.SyncServerTime(r.U32(2));
    if (World() && World()->m_player)
        World()->m_player->SendMsg(nullptr, kWalkPath, reinterpret_cast<intptr_t>(&path));
}

void MovePackets::OnCellAction(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    // Checked first, so a packet with the marker value neither builds an action nor looks for an
    // actor.
    if (r.I16(18) == kIgnoredDamage) return;
    ACTOR_ACTION_INFO action{};
    action.damage = r.I16(18);
    action.action = r.U8(22);
    // The target id at offset 6 is only passed on; the actor that gets the message is the one
    // named at offset 2.
    action.targetId = r.U32(6);
    action.serverTime = r.U32(10);
    action.count = r.I16(20);
    action.cellX = r.I16(14);
    action.cellY = r.I16(16);
    action.attackMotion = kCellAttackMotion;
    action.damageMotion = kCellDamageMotion;
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(2), false))
        actor->SendMsg(nullptr, kAction, reinterpret_cast<intptr_t>(&action));
}

void MovePackets::OnActorTurn(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(2), false);
    if (!actor) return;
    // The direction counts steps of 45 degrees from 180, so 2 gives 270. The sum is not brought
    // back below 360: 7 gives 495.
    actor->m_rotation = float(r.U8(8) * 45 + 180);
    actor->SendMsg(nullptr, kHeadTurn, r.I16(6));
}

void MovePackets::OnActorPlaced(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(2), false);
    if (!actor) return;
    // The position is written directly, without a walk message, so the actor jumps there. The call
    // fills x and z from the cell.
    m_context.mode.CellToWorld(r.I16(6), r.I16(8), actor->m_position[0], actor->m_position[2]);
    // Must follow the step above, because the ground height is looked up at the new x and z.
    if (World()->m_attr) actor->m_position[1] = World()->m_attr->GetHeight(actor->m_position[0], actor->m_position[2]);
}

void MovePackets::OnActorEmotion(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    // The ignore test comes before the search, so an emotion of an ignored actor is dropped
    // without a trace.
    if (shell::Need<game::IGameMoveServices>().IsActorChatIgnored(r.I32(2))) return;
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(2), false)) actor->SendMsg(nullptr, kEmotion, r.U8(6));
}

void MovePackets::OnActorMsg36(const uint8_t* packet, int length) {
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(game::PacketReader(packet, length).U32(2), false))
        actor->SendMsg(nullptr, kMsg36);
}

void MovePackets::OnActorRevived(const uint8_t* packet, int length) {
    const int32_t id = game::PacketReader(packet, length).I32(2);
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(uint32_t(id), true)) actor->SendMsg(nullptr, kRevive);
    // For another actor the revival ends here; the steps below belong to the user alone.
    if (id != g_session.m_aid) return;
    if (World() && World()->m_player) World()->m_player->SendMsg(nullptr, kRevive);
    // Both flags are cleared even when there is no world or player yet, so the user is not left
    // locked or marked dead.
    m_context.state.m_actionLocked = 0;
    m_context.state.m_isPlayerDead = 0;
}

void MovePackets::OnCastCancelled(const uint8_t* packet, int length) {
    CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(game::PacketReader(packet, length).U32(2), false);
    if (!actor) return;
    // Three messages go to the same actor in a fixed order, with the gauge ended last.
    actor->SendMsg(nullptr, kCastEnd);
    actor->SendMsg(nullptr, kHitBy);
    actor->SendMsg(nullptr, kEndGauge);
}

void MovePackets::OnTargetOutOfRange(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    // Stored before the target is looked up, so the new range is kept even if the target or the
    // player is missing.
    g_session.m_attackRange = r.I16(14);
    // Offsets 6 and 8 hold the target's cell, 10 and 12 the user's own.
    if (CAbleToMakeEffect* target = m_context.mode.FindPacketActor(r.U32(2), true))
        target->SendMsg(nullptr, kPlaceOnCell, r.I16(6), r.I16(8));
    if (!World() || !World()->m_player) return;
    World()->m_player->SendMsg(nullptr, kPlaceOnCell, r.I16(10), r.I16(12));
    // Sent after both have been put on the server's cells, so the attack on the target starts from
    // those places.
    World()->m_player->SendMsg(nullptr, kServerAttack, r.I32(2));
}

void MovePackets::OnGroundItemGone(const uint8_t* packet, int length) {
    const int32_t id = game::PacketReader(packet, length).I32(2);
    if (World()) World()->RemoveItem(id);
    // Done with or without a world, so the id of an item that is gone does not stay among the
    // requested pickups.
    m_context.state.m_pickupRequested.remove(id);
}

} // namespace game
