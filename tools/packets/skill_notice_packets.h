#pragma once
// Encoders of the zone server's skill hits and small actor notices: skill
// hits (0x0114, 0x0115, 0x01DE), a recovery (0x013D), effects by kind, with
// a number or fixed (0x019B, 0x0284, 0x01EA), spirit spheres (0x01D0,
// 0x01E1, 0x0440), a frozen pair (0x01D1), a raw actor record (0x08B3), a
// position (0x08D2), energy orbs (0x08CF), an HP gauge (0x0977) and two
// result windows' answers (0x01A0, 0x08B6).
#include <cstdint>

#include "packets/packet_writer.h"

namespace packets {

struct SkillHitArgs {
    uint16_t skillId = 0;
    uint32_t sourceId = 0;
    uint32_t targetId = 0;
    uint32_t tick = 0;
    int32_t sourceDelay = 0;
    int32_t targetDelay = 0;
    int32_t damage = 0;  // 16 bits in 0x0114 and 0x0115
    int16_t level = 1;
    int16_t count = 1;
    uint8_t action = 6;
    int16_t x = 0, y = 0;  // 0x0115 only
};
Bytes SkillHit(const SkillHitArgs& hit);      // 0x0114
Bytes SkillHitAt(const SkillHitArgs& hit);    // 0x0115
Bytes SkillHitWide(const SkillHitArgs& hit);  // 0x01DE

Bytes Recovery(int16_t kind, int16_t amount);                                   // 0x013D (5 HP, 7 SP)
Bytes ActorEffectKind(uint32_t actorId, uint32_t kind);                         // 0x019B
Bytes ActorEffectNumber(uint32_t actorId, uint32_t effectId, int32_t number);  // 0x0284
// 0x01D0, 0x01E1 or 0x0440 (with the keep flag).
Bytes SpiritSpheres(uint16_t id, uint32_t actorId, int16_t count, int16_t keep = 0);
Bytes ActorPairFreeze(uint32_t actorA, uint32_t actorB, uint32_t on);  // 0x01D1
Bytes ActorEffect347(uint32_t actorId);                                 // 0x01EA
Bytes ActorRawRecord(uint32_t actorId, const Bytes& record);            // 0x08B3
Bytes ActorPosNotice(uint32_t actorId, int16_t x, int16_t y);           // 0x08D2
Bytes EnergyOrbs(uint32_t actorId, int16_t kind, int16_t count);        // 0x08CF
Bytes ActorHpGauge(uint32_t actorId, int32_t hp, int32_t maxHp);        // 0x0977
Bytes WindowResult(uint16_t id, uint8_t success);                       // 0x01A0 or 0x08B6

} // namespace packets
