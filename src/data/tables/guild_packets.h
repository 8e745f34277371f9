#pragma once
// The guild packets' effect on the guild record, one function per packet:
// each takes the packet's bytes (from its 16-bit id on) and length, and
// changes nothing when the packet is shorter than its fixed part. List
// packets take whole entries only. The windows, messages and actors that a
// packet also concerns are the game mode handler's part.
#include <cstddef>
#include <cstdint>
#include <string>

class CGuildInfo;

// Leave (0x015A) and expulsion (0x0839) notices.
struct GuildLeaveNotice {
    bool applied = false;   // the packet was long enough
    bool isPlayer = false;  // it names the player
    std::string name;
    std::string reason;
};

bool ApplyGuildTabMask(CGuildInfo& guild, const uint8_t* data, size_t length);        // 0x014E
bool ApplyGuildBasicInfo(CGuildInfo& guild, const uint8_t* data, size_t length);      // 0x0150
bool ApplyGuildBasicInfoMoney(CGuildInfo& guild, const uint8_t* data, size_t length); // 0x01B6
bool ApplyGuildRights(CGuildInfo& guild, const uint8_t* data, size_t length);         // 0x016C
bool ApplyGuildNotice(CGuildInfo& guild, const uint8_t* data, size_t length);         // 0x016F
bool ApplyGuildRelations(CGuildInfo& guild, const uint8_t* data, size_t length);      // 0x014C
bool ApplyGuildRelationAdded(CGuildInfo& guild, const uint8_t* data, size_t length);  // 0x0185
bool ApplyGuildRelationRemoved(CGuildInfo& guild, const uint8_t* data, size_t length); // 0x0184
bool ApplyGuildMembers(CGuildInfo& guild, const uint8_t* data, size_t length);        // 0x0154
bool ApplyGuildMemberAdded(CGuildInfo& guild, const uint8_t* data, size_t length);    // 0x0182
bool ApplyGuildMemberOnline(CGuildInfo& guild, const uint8_t* data, size_t length);   // 0x016D
bool ApplyGuildMemberLook(CGuildInfo& guild, const uint8_t* data, size_t length);     // 0x01F2
bool ApplyGuildMemberPositions(CGuildInfo& guild, const uint8_t* data, size_t length); // 0x0156
bool ApplyGuildPositionNames(CGuildInfo& guild, const uint8_t* data, size_t length);  // 0x0166
bool ApplyGuildPositions(CGuildInfo& guild, const uint8_t* data, size_t length);      // 0x0160
bool ApplyGuildPositionsChanged(CGuildInfo& guild, const uint8_t* data, size_t length); // 0x0174
bool ApplyGuildBanList(CGuildInfo& guild, const uint8_t* data, size_t length);        // 0x0163
GuildLeaveNotice ApplyGuildLeave(CGuildInfo& guild, const uint8_t* data, size_t length); // 0x015A
GuildLeaveNotice ApplyGuildExpelled(CGuildInfo& guild, const uint8_t* data, size_t length); // 0x0839
// 0x015E: the result (0 dissolved: the record is cleared), or -1 when short.
int32_t ApplyGuildDissolved(CGuildInfo& guild, const uint8_t* data, size_t length);
// 0x01B8: the result (1: the pending money joins the guild's), or -1 when short.
int32_t ApplyGuildMoneyResult(CGuildInfo& guild, const uint8_t* data, size_t length);

// Hands a packet to its function by id; false for an id that is no guild
// packet or a packet too short.
bool ApplyGuildPacket(CGuildInfo& guild, const uint8_t* data, size_t length);
