/*
 * Turns the zone server's guild packets into changes of a guild record. ApplyGuildPacket reads the
 * 16-bit id and hands the whole packet to one function, which checks the length and then reads
 * fields at fixed offsets from the id. List packets hold entries of one size from offset 4 on.
 * Several packets that change a list already received are skipped while their flag in m_requested
 * is 0. Arrival order matters for names: positions and members copy theirs from m_positionNames at
 * the time they are applied.
 */
#include "data/tables/guild_packets.h"

#include <vector>

#include "data/tables/guild_info.h"
#include "data/tables/packet_bytes.h"
#include "data/tables/table_neighbours.h"

namespace {

constexpr size_t kListStart = 4;  // id and length
constexpr size_t kNameWidth = 24;

void Refresh()
{
    shell::Need<ITableWindows>().RefreshGuildWindows();
}

std::string Masked(const std::string& text)
{
    return shell::Need<IWordMask>().MaskBadWords(text);
}

std::string PlayerName()
{
    return shell::Need<IGuildSession>().PlayerName();
}

// The number of whole entries of a list packet.
size_t EntryCount(const PacketBytes& p, size_t entrySize)
{
    // The test keeps the unsigned subtraction from wrapping on packets under 4 bytes. The division
    // drops a partial last entry: with 32-byte entries, 100 bytes give 96 / 32 = 3, and 110 bytes
    // still give 3.
    return p.Length() < kListStart ? 0 : (p.Length() - kListStart) / entrySize;
}

bool ReadBasicInfo(CGuildInfo& guild, const PacketBytes& p)
{
    if (!p.Holds(0, 110))
        return false;
    // The array order is the packet order, so a field must not be moved or inserted on its own.
    // Eleven 4-byte values from offset 2 end at 2 + 44 = 46, where the guild name starts.
    int32_t* const fields[] = {&guild.m_guildId,      &guild.m_level,        &guild.m_memberCount,
                               &guild.m_maxMember,    &guild.m_averageLevel, &guild.m_exp,
                               &guild.m_expExtra,     &guild.m_tributePoints, &guild.m_tendencyX,
                               &guild.m_tendencyY,    &guild.m_emblemVersion};
    size_t offset = 2;
    for (int32_t* field : fields) {
        *field = p.I32(offset);
        offset += 4;
    }
    guild.m_guildName = Masked(p.Text(46, kNameWidth));
    // Unlike the guild name, the master's name is kept unmasked, because the test for m_isMaster
    // compares it with the player's name.
    guild.m_masterName = p.Text(70, kNameWidth);
    guild.m_territory = p.Text(94, 16);
    guild.m_isMaster = guild.m_masterName == PlayerName() ? 1 : 0;
    return true;
}

// Reads one 104-byte entry (the last field ends at 80 + 24). The caller must have checked that it
// fits. The position name and contribution are not in the entry; UpdateContributions fills them in
// afterwards.
GUILD_MEMBER_INFO ReadMember(const PacketBytes& p, size_t at)
{
    GUILD_MEMBER_INFO m;
    m.m_accountId = p.I32(at);
    m.m_charId = p.I32(at + 4);
    m.m_headStyle = p.I16(at + 8);
    m.m_headColor = p.I16(at + 10);
    m.m_sex = p.I16(at + 12);
    m.m_job = p.I16(at + 14);
    m.m_level = p.I16(at + 16);
    m.m_tributeExp = p.I32(at + 18);
    m.m_online = p.I32(at + 22);
    m.m_positionId = p.I32(at + 26);
    m.m_memo = p.Text(at + 30, 50);
    m.m_charName = p.Text(at + 80, kNameWidth);
    return m;
}

GUILD_POSITION_INFO ReadPosition(const PacketBytes& p, size_t at)
{
    GUILD_POSITION_INFO pos;
    pos.m_positionId = p.I32(at);
    // The rights are single bits: 0 for inviting, 4 for punishing, 8 for the storage. A mode of
    // 0x111 grants the three of them, 0x10 only punishing.
    const int32_t mode = p.I32(at + 4);
    pos.m_canInvite = mode & 1;
    pos.m_canPunish = (mode >> 4) & 1;
    pos.m_canUseStorage = (mode >> 8) & 1;
    pos.m_ranking = p.I32(at + 8);
    pos.m_tributePercent = p.I32(at + 12);
    // The name is still empty here; the callers set it, since only one of the two packets carries
    // it.
    return pos;
}

GuildLeaveNotice ReadLeaveNotice(const PacketBytes& p)
{
    GuildLeaveNotice notice;
    // The fields end at 26 + 40 = 66. A shorter packet returns the notice without setting applied,
    // which the callers test first.
    if (!p.Holds(0, 66))
        return notice;
    notice.applied = true;
    notice.name = p.Text(2, kNameWidth);
    notice.reason = p.Text(26, 40);
    notice.isPlayer = notice.name == PlayerName();
    return notice;
}

}  // namespace

bool ApplyGuildTabMask(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 6))
        return false;
    guild.m_tabMask = p.I32(2);
    return true;
}

bool ApplyGuildBasicInfo(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    if (!ReadBasicInfo(guild, PacketBytes(data, length)))
        return false;
    Refresh();
    return true;
}

bool ApplyGuildBasicInfoMoney(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    // The longer length is tested before ReadBasicInfo runs; otherwise a packet of 110 to 113
    // bytes would change the record and still be reported as failed.
    if (!p.Holds(0, 114) || !ReadBasicInfo(guild, p))
        return false;
    // The member count just read serves as the on-line count too. A later 0x0154 replaces only the
    // member count, with its number of entries.
    guild.m_onlineCount = guild.m_memberCount;
    guild.m_money = p.I32(110);
    Refresh();
    return true;
}

bool ApplyGuildRights(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 15))
        return false;
    guild.m_guildId = p.I32(2);
    const int32_t mode = p.I32(10);
    // Same bits as in ReadPosition, without the storage right: 0x11 grants both.
    guild.m_canInvite = mode & 1;
    guild.m_canPunish = (mode >> 4) & 1;
    guild.m_isMaster = p.U8(14);
    return true;
}

bool ApplyGuildNotice(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 182))
        return false;
    // The texts are read one byte short of their fields: 59 of the 60 bytes from offset 2, then
    // 119 of the 120 from offset 62.
    guild.m_noticeSubject = p.Text(2, 59);
    guild.m_noticeText = p.Text(62, 119);
    return true;
}

bool ApplyGuildRelations(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, kListStart))
        return false;
    guild.m_relationList.clear();
    for (size_t i = 0, n = EntryCount(p, 32); i < n; ++i) {
        const size_t at = kListStart + i * 32;
        // The entry has the relation before the guild id, the struct the other way round, hence
        // the swapped offsets.
        guild.m_relationList.push_back({p.I32(at + 4), p.I32(at), p.Text(at + 8, kNameWidth)});
    }
    Refresh();
    return true;
}

bool ApplyGuildRelationAdded(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 34))
        return false;
    // Without the flag the packet is left unused but still counts as handled, so the answer stays
    // true.
    if (guild.m_requested[0]) {
        guild.m_relationList.push_back({p.I32(6), p.I32(2), p.Text(10, kNameWidth)});
        Refresh();
    }
    return true;
}

bool ApplyGuildRelationRemoved(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 10))
        return false;
    // No refresh is needed here, as RemoveRelation does one when it finds the entry.
    if (guild.m_requested[0])
        guild.RemoveRelation(p.I32(2), p.I32(6));
    return true;
}

bool ApplyGuildMembers(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, kListStart))
        return false;
    const size_t count = EntryCount(p, 104);
    // The count comes from the packet's size and overrides the one from the basic info.
    guild.m_memberCount = static_cast<int32_t>(count);
    guild.ClearMembers();
    for (size_t i = 0; i < count; ++i)
        guild.AddMember(ReadMember(p, kListStart + i * 104));
    // This has to wait until the whole list is in, because each share depends on the total. It
    // also copies the position names, so names that arrive later do not show on these members
    // until it, or SetMemberPosition, runs again.
    guild.UpdateContributions();
    Refresh();
    return true;
}

bool ApplyGuildMemberAdded(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 106))
        return false;
    if (guild.m_requested[1]) {
        // A single entry follows the id directly, without a length field, so it starts at 2 and
        // ends at 2 + 104 = 106.
        guild.AddMember(ReadMember(p, 2));
        // One more member changes the total, and with it the shares of the others.
        guild.UpdateContributions();
        Refresh();
    }
    return true;
}

bool ApplyGuildMemberOnline(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 14))
        return false;
    guild.SetMemberOnline(p.I32(2), p.I32(10));
    return true;
}

bool ApplyGuildMemberLook(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 20))
        return false;
    // The arguments are not in packet order: the character id lies at 6, before the on-line value
    // at 10, but is passed after it.
    guild.UpdateMemberLook(p.I32(2), p.I32(10), p.I32(6), p.I16(14), p.I16(16), p.I16(18));
    return true;
}

bool ApplyGuildMemberPositions(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, kListStart))
        return false;
    for (size_t i = 0, n = EntryCount(p, 12); i < n; ++i) {
        const size_t at = kListStart + i * 12;
        // Each member found triggers its own refresh, so none follows the loop.
        guild.SetMemberPosition(p.I32(at), p.I32(at + 4), p.I32(at + 8));
    }
    return true;
}

bool ApplyGuildPositionNames(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, kListStart))
        return false;
    for (size_t i = 0, n = EntryCount(p, 28); i < n; ++i) {
        const size_t at = kListStart + i * 28;
        // The map is not cleared first, so ids that the packet leaves out keep their earlier
        // names.
        guild.m_positionNames[p.I32(at)] = Masked(p.Text(at + 4, kNameWidth));
    }
    Refresh();
    return true;
}

bool ApplyGuildPositions(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, kListStart))
        return false;
    guild.m_positionList.clear();
    for (size_t i = 0, n = EntryCount(p, 16); i < n; ++i) {
        GUILD_POSITION_INFO pos = ReadPosition(p, kListStart + i * 16);
        // These 16-byte entries carry no name. An id whose name has not arrived yet gets an empty
        // one, and a later 0x0166 does not update this list.
        pos.m_positionName = guild.PositionName(pos.m_positionId);
        guild.m_positionList.push_back(std::move(pos));
    }
    guild.SortPositions();
    Refresh();
    return true;
}

bool ApplyGuildPositionsChanged(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, kListStart))
        return false;
    // Answers true although nothing changes, since the packet itself was long enough.
    if (!guild.m_requested[2])
        return true;
    for (size_t i = 0, n = EntryCount(p, 40); i < n; ++i) {
        const size_t at = kListStart + i * 40;
        GUILD_POSITION_INFO pos = ReadPosition(p, at);
        pos.m_positionName = Masked(p.Text(at + 16, kNameWidth));
        // The name must be copied into the map before the next line moves pos away. It is stored
        // even when the list has no such position and UpdatePosition drops the entry.
        guild.m_positionNames[pos.m_positionId] = pos.m_positionName;
        guild.UpdatePosition(std::move(pos));
    }
    Refresh();
    return true;
}

bool ApplyGuildBanList(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, kListStart))
        return false;
    guild.m_banList.clear();
    for (size_t i = 0, n = EntryCount(p, 64); i < n; ++i) {
        const size_t at = kListStart + i * 64;
        guild.m_banList.push_back({p.Text(at, kNameWidth), std::string(), p.Text(at + 24, 40)});
    }
    Refresh();
    return true;
}

GuildLeaveNotice ApplyGuildLeave(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    GuildLeaveNotice notice = ReadLeaveNotice(PacketBytes(data, length));
    if (!notice.applied)
        return notice;
    // When the player leaves, the whole record is emptied, request flags included. Another member
    // is taken off only if the member list was requested.
    if (notice.isPlayer)
        guild.Clear();
    else if (guild.m_requested[1])
        guild.RemoveMemberByName(notice.name.c_str());
    return notice;
}

GuildLeaveNotice ApplyGuildExpelled(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    GuildLeaveNotice notice = ReadLeaveNotice(PacketBytes(data, length));
    if (!notice.applied)
        return notice;
    if (notice.isPlayer) {
        // Only the guild id is reset here; the rest of the record stays, unlike in
        // ApplyGuildLeave.
        guild.m_guildId = 0;
        return notice;
    }
    if (guild.m_requested[1])
        guild.RemoveMemberByName(notice.name.c_str());
    // The ban entry is added even when the member list was not requested, and AddBanEntry
    // refreshes the windows.
    guild.AddBanEntry({notice.name, std::string(), notice.reason});
    return notice;
}

int32_t ApplyGuildDissolved(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 6))
        return -1;
    const int32_t result = p.I32(2);
    // Only 0 empties the record; another result is just handed back to the caller.
    if (result == 0)
        guild.Clear();
    return result;
}

int32_t ApplyGuildMoneyResult(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 3))
        return -1;
    const int32_t result = p.U8(2);
    if (result == 1) {
        // The packet carries no amount, so it is taken from the session, and only on result 1;
        // with another result the pending amount is not touched.
        const int32_t pending = shell::Need<IGuildSession>().TakePendingGuildMoney();
        // Wraps like the 32-bit field it is, without undefined overflow.
        guild.m_money = static_cast<int32_t>(static_cast<uint32_t>(guild.m_money) +
                                             static_cast<uint32_t>(pending));
    }
    return result;
}

bool ApplyGuildPacket(CGuildInfo& guild, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 2))
        return false;
    switch (p.U16(0)) {
    case 0x014E: return ApplyGuildTabMask(guild, data, length);
    case 0x0150: return ApplyGuildBasicInfo(guild, data, length);
    case 0x01B6: return ApplyGuildBasicInfoMoney(guild, data, length);
    case 0x016C: return ApplyGuildRights(guild, data, length);
    case 0x016F: return ApplyGuildNotice(guild, data, length);
    case 0x014C: return ApplyGuildRelations(guild, data, length);
    case 0x0185: return ApplyGuildRelationAdded(guild, data, length);
    case 0x0184: return ApplyGuildRelationRemoved(guild, data, length);
    case 0x0154: return ApplyGuildMembers(guild, data, length);
    case 0x0182: return ApplyGuildMemberAdded(guild, data, length);
    case 0x016D: return ApplyGuildMemberOnline(guild, data, length);
    case 0x01F2: return ApplyGuildMemberLook(guild, data, length);
    case 0x0156: return ApplyGuildMemberPositions(guild, data, length);
    case 0x0166: return ApplyGuildPositionNames(guild, data, length);
    case 0x0160: return ApplyGuildPositions(guild, data, length);
    case 0x0174: return ApplyGuildPositionsChanged(guild, data, length);
    case 0x0163: return ApplyGuildBanList(guild, data, length);
    // The switch reduces a notice or result to true or false. A caller that needs the name, the
    // reason or the result must call the function itself.
    case 0x015A: return ApplyGuildLeave(guild, data, length).applied;
    case 0x0839: return ApplyGuildExpelled(guild, data, length).applied;
    case 0x015E: return ApplyGuildDissolved(guild, data, length) >= 0;
    case 0x01B8: return ApplyGuildMoneyResult(guild, data, length) >= 0;
    default: return false;
    }
}
