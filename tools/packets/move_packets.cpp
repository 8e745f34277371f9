/*
 * Encodes actor movement, actions, emotions and progress bars, plus the client's walk request,
 * into finished byte vectors. A call starts a PacketWriter with its packet id, appends the fields
 * in wire order and returns what Finish() hands back, so the order of the chained calls is the
 * layout itself. No state outlives a call. The packets here have a fixed length and never call
 * Length(), so adding or resizing a field shifts whatever a reader expects after it.
 */
#include "packets/move_packets.h"

#include <algorithm>

namespace packets {

Bytes ActorMove(uint32_t actorId, const MoveArgs& m)
{
    return PacketWriter(0x0086)
        .U32(actorId)
        .Move(m.startX, m.startY, m.goalX, m.goalY, m.subX, m.subY)
        .U32(m.serverTick)
        .Finish();
}

// No actor id is written, and the tick comes before the packed cells, whereas ActorMove puts it
// after them: 12 bytes here against 16 there.
Bytes PlayerMove(const MoveArgs& m)
{
    return PacketWriter(0x0087).U32(m.serverTick).Move(m.startX, m.startY, m.goalX, m.goalY, m.subX, m.subY).Finish();
}

Bytes ActorStop(uint32_t actorId, int x, int y, bool newForm)
{
    return PacketWriter(newForm ? 0x08CD : 0x0088).U32(actorId).U16(uint32_t(x)).U16(uint32_t(y)).Finish();
}

// The id picks the layout: 0x008A gives 29 bytes, 0x08C8 gives 34, and any other id takes the
// 33-byte form without the flag.
Bytes ActorAction(uint16_t id, const ActionArgs& a)
{
    PacketWriter w(id);
    w.U32(a.sourceId).U32(a.targetId).U32(a.serverTick).I32(a.attackMotion).I32(a.damageMotion);
    // Both damages go out as 16 bits here, so only their low half survives: 70000 is sent as 4464.
    // The other forms carry 32 bits.
    if (id == 0x008A) return w.I16(a.damage).U16(uint32_t(a.count)).U8(uint32_t(a.action)).I16(a.secondDamage).Finish();
    w.I32(a.damage);
    if (id == 0x08C8) w.U8(uint32_t(a.flag));
    return w.U16(uint32_t(a.count)).U8(uint32_t(a.action)).I32(a.secondDamage).Finish();
}

Bytes ActorCellAction(uint32_t sourceId, uint32_t targetId, uint32_t tick, int x, int y, int damage, int count,
                      int action)
{
    return PacketWriter(0x008B)
        .U32(sourceId)
        .U32(targetId)
        .U32(tick)
        .I16(x)
        .I16(y)
        .I16(damage)
        .I16(count)
        .U8(uint32_t(action))
        .Finish();
}

Bytes ActorTurn(uint32_t actorId, int head, int body)
{
    return PacketWriter(0x009C).U32(actorId).I16(head).U8(uint32_t(body)).Finish();
}

Bytes ActorPlace(uint32_t actorId, int x, int y) { return PacketWriter(0x01FF).U32(actorId).I16(x).I16(y).Finish(); }

Bytes ActorEmotion(uint32_t actorId, int emotion)
{
    return PacketWriter(0x00C0).U32(actorId).U8(uint32_t(emotion)).Finish();
}

Bytes IdNotice(uint16_t id, uint32_t actorId) { return PacketWriter(id).U32(actorId).Finish(); }

Bytes ActorRevive(uint32_t actorId) { return PacketWriter(0x0148).U32(actorId).I16(100).Finish(); }

Bytes SkillObjectTalk(uint32_t objectId, const std::string& text)
{
    Bytes field(80, 0);
    // The count is capped at the field size so a long text cannot write past the 80 bytes; a
    // shorter one leaves the zeros from the fill behind it.
    std::copy_n(text.begin(), std::min<size_t>(text.size(), field.size()), field.begin());
    return PacketWriter(0x0191).U32(objectId).Raw(field).Finish();
}

Bytes OutOfRange(uint32_t targetId, int targetX, int targetY, int playerX, int playerY, int range)
{
    return PacketWriter(0x0139)
        .U32(targetId)
        .I16(targetX)
        .I16(targetY)
        .I16(playerX)
        .I16(playerY)
        .I16(range)
        .Finish();
}

Bytes RankNotice(uint32_t actorId, uint32_t rank, uint32_t ranked)
{
    return PacketWriter(0x019A).U32(actorId).U32(rank).U32(ranked).Finish();
}

Bytes DevotionLinks(uint32_t sourceId, const uint32_t (&targets)[5])
{
    PacketWriter w(0x01CF);
    w.U32(sourceId);
    // All five slots are written even when a target is 0, which keeps the packet at 28 bytes.
    for (uint32_t target : targets) w.U32(target);
    return w.I16(0).Finish();
}

Bytes PlayerProgress(uint32_t colour, uint32_t seconds) { return PacketWriter(0x02F0).U32(colour).U32(seconds).Finish(); }

Bytes ActorProgress(uint32_t actorId, uint32_t colour, uint32_t seconds)
{
    return PacketWriter(0x09D1).U32(actorId).U32(colour).U32(seconds).Finish();
}

Bytes ProgressEnd() { return PacketWriter(0x02F2).Finish(); }

Bytes WalkRequest(int x, int y) { return PacketWriter(0x0893).Cell(x, y, 0).Finish(); }

} // namespace packets
