#pragma once
// The character and zone servers' packets as the login reads and writes
// them: character records of every list form, the billing block, the map
// names that become file names, the packed entry position, and the packets
// the login sends. Readers check the length they are given; a record list
// never holds more than kMaxChars records.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "login/account_packets.h"
#include "login/character_info.h"
#include "login/server_list_text.h"
#include "net/map_file_name.h"

namespace login {

constexpr size_t kCharInfoSize = sizeof(CHARACTER_INFO);
constexpr size_t kMaxChars = 42;
constexpr size_t kBillingSize = 20;

// The whole records of `size` bytes at `data`, at most `room` of them; a
// part record at the end is not read.
std::vector<CHARACTER_INFO> ReadCharRecords(const uint8_t* data, size_t size, size_t room = kMaxChars);
// The number of whole records in a list body of `length` - `header` bytes
// (0 when the packet is shorter than its header).
size_t RecordCount(size_t length, size_t header);

// The billing block: three big-endian words after its first byte.
BillingInfo ReadBilling(const uint8_t* block);

// The plain map names of net/map_file_name.h, which the game shares.
using net::IsSafeMapName;
using net::SafeMapStem;
// The world file name of a 16-byte map name in place: longer than 4
// characters, its last 3 become "rsw". A name whose stem is not safe is
// emptied, so that it is never loaded.
void ToWorldFileName(char (&mapName)[16]);

struct EntryPosition {
    int x = 0, y = 0, dir = 0;
};
// The 3 packed bytes of the zone server's accept.
EntryPosition UnpackPosition(const uint8_t* packed);

// The zone server's address (0x71).
struct ZoneAddress {
    uint32_t charId = 0;
    char mapName[16] = {};
    uint8_t ip[4] = {};
    uint16_t port = 0;
};
std::optional<ZoneAddress> ReadZoneAddress(const uint8_t* data, size_t size);

// Sent packets.
Packet BuildCharServerEnter(uint32_t accountId, uint32_t loginId1, uint32_t loginId2, uint8_t sex);  // 0x65
Packet BuildSelectChar(uint8_t slot);                                                                 // 0x66
Packet BuildMakeChar(const char* name, size_t nameSize, uint8_t slot, uint16_t hairColor, uint16_t hairStyle);  // 0x970
// 0x1fb with 50 bytes of `text` (`longForm`), else 0x829 with 6.
Packet BuildDeleteChar(uint32_t charId, const char* text, size_t textSize, bool longForm);
Packet BuildRenameConfirm(uint32_t charId);          // 0x28f
Packet BuildPageRequest();                           // 0x9a1
Packet BuildMapChoice(uint8_t slot, uint8_t index);  // 0x841
Packet BuildZoneEnter(uint32_t accountId, uint32_t charId, uint32_t loginId1, uint32_t clientTime, uint8_t sex);  // 0x958

} // namespace login
