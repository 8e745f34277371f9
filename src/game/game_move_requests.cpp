// The requests of the user's character's own moves: an action on a target
// (mode message 137), a walk (138) and a turn (139).
#include "actors/actor_positions.h"
#include "actors/player.h"
#include "game/game_mode.h"
#include "game/move_unpack.h"
#include "world/world.h"

namespace {

constexpr uint16_t kActionRequest = 0x0891, kWalkRequest = 0x0893, kTurnRequest = 0x0951;
constexpr int kSkillLockedText = 1885;
constexpr uint32_t kRed = 0x0000FF;

// Writes the low byte first whatever the host's byte order, and drops bits above 16, so callers
// may pass a full 32-bit value.
void Put16(uint8_t* at, uint32_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

} // namespace

namespace game {

void PackCell(uint8_t* at, int32_t x, int32_t y, int32_t direction) { PackCellDir(x, y, direction, at); }

// Packs four 10-bit coordinates and two 4-bit sub-positions into six bytes, high bits first.
// Coordinates above 1023 lose their upper bits. From (100, 50) to (101, 51) with subs 8, 8 gives
// 19 03 21 94 33 88 in hex.
void PackMove(uint8_t* at, int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY, int32_t subX, int32_t subY) {
    at[0] = uint8_t(srcX >> 2);
    at[1] = uint8_t((srcX & 3) << 6 | (srcY >> 4 & 0x3F));
    at[2] = uint8_t((srcY & 0xF) << 4 | (dstX >> 6 & 0xF));
    at[3] = uint8_t((dstX & 0x3F) << 2 | (dstY >> 8 & 3));
    at[4] = uint8_t(dstY);
    at[5] = uint8_t((subX & 0xF) << 4 | (subY & 0xF));
}

} // namespace game

intptr_t CGameMode::SendMoveRequest(int msg, intptr_t a1, intptr_t a2) {
    switch (msg) {
    case kMsgAction: {
        const CPlayer* player = m_world ? m_world->m_player : nullptr;
        // The lock stops just actions 0 and 7, with a red chat line instead of a packet; without a
        // world or player the request still goes out.
        if (player && player->m_skillLocked && (a1 == 0 || a1 == 7)) {
            m_windows.AddChatLine(m_client.MsgStr(kSkillLockedText), kRed);
            return 0;
        }
        uint8_t packet[7];
        Put16(packet, kActionRequest);
        Put16(packet + 2, uint32_t(a2));
        // The upper half follows the lower, so target 0x00012345 is sent as 45 23 01 00.
        Put16(packet + 4, uint32_t(a2) >> 16);
        packet[6] = uint8_t(a1);
        SendPacket(packet, sizeof packet);
        return 0;
    }
    case kMsgWalk: {
        uint8_t packet[5];
        Put16(packet, kWalkRequest);
        game::PackCell(packet + 2, int32_t(a1), int32_t(a2), 0);
        SendPacket(packet, sizeof packet);
        return 0;
    }
    case kMsgTurn: {
        uint8_t packet[5];
        Put16(packet, kTurnRequest);
        // Here a2 comes first, cut to 16 bits, and a1 fills the last byte.
        Put16(packet + 2, uint32_t(a2));
        packet[4] = uint8_t(a1);
        SendPacket(packet, sizeof packet);
        return 0;
    }
    default: return 0;
    }
}
