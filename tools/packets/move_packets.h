#pragma once
// Encoders of the movement and action packets the zone server sends, and
// of the client's walk request, one function per layout.
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

// A walk: start cell and sub-cell, goal cell.
struct MoveArgs {
    int startX = 0, startY = 0, goalX = 0, goalY = 0;
    int subX = 8, subY = 8;
    uint32_t serverTick = 0;
};
// 0x0086: another actor walks.
Bytes ActorMove(uint32_t actorId, const MoveArgs& move);
// 0x0087: the user's character walks.
Bytes PlayerMove(const MoveArgs& move);
// 0x0088 (flag 0) or 0x08CD (flag 1): an actor stops on a cell.
Bytes ActorStop(uint32_t actorId, int x, int y, bool newForm);

// 0x008A, 0x02E1 and 0x08C8: an actor acts on a target.
struct ActionArgs {
    uint32_t sourceId = 0, targetId = 0, serverTick = 0;
    int32_t attackMotion = 0, damageMotion = 0;
    int32_t damage = 0, secondDamage = 0;
    int count = 1;
    int action = 0;
    int flag = 0;  // 0x08C8 only
};
Bytes ActorAction(uint16_t id, const ActionArgs& action);
// 0x008B: an action on a cell.
Bytes ActorCellAction(uint32_t sourceId, uint32_t targetId, uint32_t tick, int x, int y, int damage, int count,
                      int action);
// 0x009C: a turn.
Bytes ActorTurn(uint32_t actorId, int head, int body);
// 0x01FF: an actor placed on a cell.
Bytes ActorPlace(uint32_t actorId, int x, int y);
// 0x00C0 emotion, 0x010C message 36, 0x0148 revival, 0x01B9 cast cancelled,
// 0x01AC skill-object message and 0x00A1 ground item gone: one id each.
Bytes ActorEmotion(uint32_t actorId, int emotion);
Bytes IdNotice(uint16_t id, uint32_t actorId);
// 0x0148 carries a second, unread word.
Bytes ActorRevive(uint32_t actorId);
// 0x0191: a skill object talks; the text fills its 80 bytes as given (no
// terminator is added when it is 80 bytes or more).
Bytes SkillObjectTalk(uint32_t objectId, const std::string& text);
// 0x0139: the target is out of attack range.
Bytes OutOfRange(uint32_t targetId, int targetX, int targetY, int playerX, int playerY, int range);
// 0x019A: a rank notice.
Bytes RankNotice(uint32_t actorId, uint32_t rank, uint32_t ranked);
// 0x01CF: devotion links to up to five targets.
Bytes DevotionLinks(uint32_t sourceId, const uint32_t (&targets)[5]);
// 0x02F0, 0x09D1 and 0x02F2: progress bars.
Bytes PlayerProgress(uint32_t colour, uint32_t seconds);
Bytes ActorProgress(uint32_t actorId, uint32_t colour, uint32_t seconds);
Bytes ProgressEnd();

// The client's walk request 0x0893 to a cell (direction 0).
Bytes WalkRequest(int x, int y);

} // namespace packets
