#pragma once
// The zone server's notices: messages by id, fixed notices by kind, counts,
// the hunting list, the named boss notice, the digit timer, billing and
// play time, and the balloon notice.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

Bytes MsgById(uint16_t msgId);                                   // 0x0291
Bytes MsgByIdColour(uint16_t msgId, uint32_t colour);           // 0x09CD
Bytes MsgByIdNumber(uint16_t msgId, int32_t number);            // 0x07E2
// 0x02C2: the arguments as given, each written with its zero unless
// `terminateLast` is false for the last one.
Bytes MsgByIdTexts(uint16_t msgId, const std::vector<std::string>& args, bool terminateLast = true);
Bytes SkillMsg(uint16_t skillId, int32_t msgId);                // 0x07E6
// A notice of one kind field: 0x0215, 0x0216, 0x014A (32-bit), 0x0189,
// 0x018B (16-bit), 0x011E, 0x00CD, 0x00B3 (8-bit), 0x00C2 (32-bit count),
// 0x010B (32-bit, unread) and 0x010D (none).
Bytes KindNotice(uint16_t id, int32_t kind);
Bytes NamedResult(uint8_t kind, const std::string& name);       // 0x014B
Bytes ItemNameList(const std::vector<uint16_t>& itemIds);       // 0x08B1
Bytes HuntingList(const std::string& text);                     // 0x027A
// 0x0293: kind 0..3, the mark's cell, hours and minutes, the name.
Bytes BossNotice(uint8_t kind, int32_t x, int32_t y, uint16_t hours, uint16_t minutes, const std::string& name);
Bytes JobNotice(const std::string& name, uint32_t job, uint32_t number);  // 0x07DD
Bytes DigitTimer(uint8_t kind, uint32_t value);                           // 0x01B1
Bytes BillingInfo(int32_t kind, int32_t endTime, int32_t seconds);        // 0x01C1
Bytes PlayTimeLeft(int32_t kind, int32_t seconds);                        // 0x01C2
Bytes BalloonNotice(int32_t a, int32_t b, int32_t c);                     // 0x027B

}  // namespace packets
