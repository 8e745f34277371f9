#pragma once
// The zone server's chat-room signs and join answers, the clan's record and
// chat, rankings, sounds and small notices, and the player's rates.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

// 0x00D7 sign or 0x00DF changed room: the title as given, no terminator.
Bytes ChatRoomSign(uint16_t id, int32_t ownerId, int32_t roomId, int16_t limit, int16_t members, uint8_t kind,
                   const std::string& title);
Bytes ChatRoomClosed(int32_t roomId);                                        // 0x00D8
// A room's members: each a role (0 the owner) and a name.
Bytes ChatRoomMembers(int32_t roomId, const std::vector<std::pair<int32_t, std::string>>& members);  // 0x00DB
Bytes JoinAnswer(const std::string& name, uint8_t result);                   // 0x00FD
Bytes JoinAnswerWide(const std::string& name, uint32_t result);              // 0x02C5
// 0x098A: the names are written in fixed fields; the counts as given.
Bytes ClanInfo(int32_t clanId, const std::string& name, const std::string& master, const std::string& map,
               const std::vector<std::string>& allies, const std::vector<std::string>& hostiles);
Bytes ClanCounts(uint16_t online, uint16_t members);                         // 0x0988
Bytes ClanLeave();                                                            // 0x0989
// 0x098E: 24 bytes of the speaker, then the text as given (no terminator).
Bytes ClanChat(const std::string& text);
// 0x097D: ten names and their points, then the player's own.
Bytes Ranking(int16_t kind, const std::array<std::string, 10>& names, const std::array<int32_t, 10>& points,
              int32_t own);
// 0x01D3: act 0 plays once, 1 repeats, 2 stops.
Bytes SoundEffect(const std::string& wave, uint8_t act, uint32_t intervalMs, int32_t objectId);
Bytes EmptyNotice(uint16_t id);                                              // 0x019E, 0x01E4, 0x01F8, 0x08B4, 0x08CE
Bytes SkillCallText(const std::string& text);                                // 0x01E6
Bytes MergeResult(uint16_t first, uint16_t second, uint8_t result);          // 0x096F
Bytes MileageInfo(uint8_t flag, int8_t small, uint32_t first, uint32_t second);  // 0x0A15
Bytes DynamicNpcResult(uint32_t code);                                       // 0x0A17
// One rate record: its kind and its contributions to rates 1, 2 and 3.
struct RateRecord {
    uint8_t kind;
    int32_t rate1, rate2, rate3;
};
// 0x08CB or 0x097B: the three totals (thousandths), then the records.
Bytes RateInfo(uint16_t id, int32_t rate1, int32_t rate2, int32_t rate3, const std::vector<RateRecord>& records);

}  // namespace packets
