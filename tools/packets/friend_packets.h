#pragma once
// The zone server's packets of the player's other social ties: friends
// (requests, removal, on-line state, the list), the partner notice,
// marriage, adoption and star-place requests, the party's creation and
// options, the party booking board's results, chat-room results, the
// whisper block list and coloured talk.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

// One friend of the list 0x0201: account id, character id, name.
struct FriendEntry {
    int32_t accountId, charId;
    std::string name;
};
Bytes FriendList(const std::vector<FriendEntry>& friends);                                // 0x0201
Bytes FriendRequest(int32_t accountId, int32_t charId, const std::string& name);          // 0x0207
Bytes FriendRemoved(int32_t accountId, int32_t charId);                                   // 0x020A
Bytes FriendOnline(int32_t accountId, int32_t charId, uint8_t state);                     // 0x0206 (0 on line)
Bytes PartnerNotice(const std::string& name);                                             // 0x0205
// 0x01E2 marriage or 0x01F6 adoption request.
Bytes FamilyRequest(uint16_t id, int32_t accountId, int32_t charId, const std::string& name);
// A one-byte value: 0x00FA party created, 0x02C9 invitations allowed,
// 0x0253 star place, 0x00D6 chat room created, 0x00DA join refused.
Bytes SocialByte(uint16_t id, uint8_t value);
Bytes PartyExpShare(int32_t value);                                                        // 0x0101
Bytes PartyOptions(int32_t exp, uint8_t pickUp, uint8_t share);                            // 0x07D8
Bytes BookingResult(uint16_t id, int16_t result);                                          // 0x0803, 0x0807
// 0x0805: the more-results flag and whole 48-byte records (or any bytes).
Bytes BookingResults(uint8_t more, const Bytes& records);
Bytes BookingNew(const Bytes& record);                                                     // 0x0809
Bytes BookingRemoved(int32_t index);                                                       // 0x080B
Bytes BookingJobs(int32_t index, const int16_t (&jobs)[6]);                                // 0x080A
Bytes ChatRoomRole(int32_t role, const std::string& name);                                 // 0x00E1
Bytes WhisperBlockResult(uint8_t kind, uint8_t result);                                    // 0x00D2
Bytes WhisperBlockList(const std::vector<std::string>& names);                             // 0x00D4
// 0x02C1: the text as given, with its zero unless `terminate` is false.
Bytes ColouredTalk(int32_t actorId, uint32_t colour, const std::string& text, bool terminate = true);

}  // namespace packets
