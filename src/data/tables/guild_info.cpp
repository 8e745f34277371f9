/*
 * Holds the guild record and the changes to it that take more than an assignment. Methods that
 * edit a single member, ban entry or relation refresh the guild windows themselves, while bulk
 * steps such as UpdateContributions and SortPositions leave that to the caller, so a batch can end
 * in one refresh. Members carry copies of their position names, which go stale until a method
 * copies them from m_positionNames again.
 */
#include "data/tables/guild_info.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/tables/table_neighbours.h"

CGuildInfo g_guildInfo;

namespace {

void RefreshGuildWindows()
{
    shell::Need<ITableWindows>().RefreshGuildWindows();
}

}  // namespace

// The constructor relies on this: the plain number fields have no initialisers, so a new one must
// be reset here as well.
void CGuildInfo::Clear()
{
    m_guildName.clear();
    m_masterName.clear();
    m_noticeSubject.clear();
    m_noticeText.clear();
    m_territory.clear();
    m_level = m_memberCount = m_onlineCount = m_maxMember = m_averageLevel = 0;
    m_exp = m_expExtra = m_tributePoints = m_tendencyX = m_tendencyY = m_money = 0;
    m_tabMask = -1;
    m_guildId = m_emblemVersion = m_canInvite = m_canPunish = m_isMaster = 0;
    // With the flags at 0, the packet functions that test them skip their list changes until the
    // flags are set again.
    std::fill(std::begin(m_requested), std::end(m_requested), 0);
    m_positionList.clear();
    m_memberList.clear();
    m_relationList.clear();
    m_banList.clear();
    m_totalInfoList.clear();
    m_positionNames.clear();
    m_memberPositionEdits.clear();
    m_positionEdits.clear();
}

bool CGuildInfo::RemoveMemberByName(const char* name)
{
    // name must not be null, since comparing a std::string with a null pointer is undefined.
    const auto it = std::find_if(m_memberList.begin(), m_memberList.end(),
                                 [name](const GUILD_MEMBER_INFO& m) { return m.m_charName == name; });
    if (it == m_memberList.end())
        return false;
    m_memberList.erase(it);
    RefreshGuildWindows();
    return true;
}

void CGuildInfo::SetMemberOnline(int32_t accountId, int32_t online)
{
    for (GUILD_MEMBER_INFO& member : m_memberList) {
        if (member.m_accountId == accountId) {
            member.m_online = online;
            RefreshGuildWindows();
            return;
        }
    }
}

// The account id is ignored; the character id alone finds the member.
void CGuildInfo::UpdateMemberLook(int32_t, int32_t online, int32_t charId, int16_t sex,
                                  int16_t headStyle, int16_t headColor)
{
    for (GUILD_MEMBER_INFO& member : m_memberList) {
        if (member.m_charId == charId) {
            member.m_sex = sex;
            member.m_headStyle = headStyle;
            member.m_headColor = headColor;
            member.m_online = online;
            RefreshGuildWindows();
            return;
        }
    }
}

void CGuildInfo::SetMemberPosition(int32_t accountId, int32_t charId, int32_t positionId)
{
    for (GUILD_MEMBER_INFO& member : m_memberList) {
        // Both ids must match, so another character of the same account keeps its position.
        if (member.m_accountId == accountId && member.m_charId == charId) {
            member.m_positionId = positionId;
            member.m_positionName = PositionName(positionId);
            RefreshGuildWindows();
            return;
        }
    }
}

void CGuildInfo::UpdateContributions()
{
    // A double sum cannot overflow the way adding up 32-bit values could.
    double sum = 0.0;
    for (const GUILD_MEMBER_INFO& member : m_memberList)
        sum += member.m_tributeExp;
    const auto total = static_cast<float>(sum);
    for (GUILD_MEMBER_INFO& member : m_memberList) {
        // Tributes of 30 and 10 give shares of 75 and 25; a zero sum gives 0 for everyone instead
        // of a division by zero.
        member.m_contribution =
            sum == 0.0 ? 0.0f : static_cast<float>(member.m_tributeExp * 100.0 / total);
        member.m_positionName = PositionName(member.m_positionId);
    }
}

void CGuildInfo::AddBanEntry(const GUILD_BAN_INFO& entry)
{
    m_banList.push_back(entry);
    RefreshGuildWindows();
}

int32_t CGuildInfo::CountRelations(int32_t relation) const
{
    return static_cast<int32_t>(std::count_if(
        m_relationList.begin(), m_relationList.end(),
        [relation](const GUILD_RELATION_INFO& r) { return r.m_relation == relation; }));
}

void CGuildInfo::RemoveRelation(int32_t guildId, int32_t relation)
{
    const auto it = std::find_if(m_relationList.begin(), m_relationList.end(),
                                 [&](const GUILD_RELATION_INFO& r) {
                                     return r.m_guildId == guildId && r.m_relation == relation;
                                 });
    if (it == m_relationList.end())
        return;
    m_relationList.erase(it);
    RefreshGuildWindows();
}

void CGuildInfo::UpdatePosition(GUILD_POSITION_INFO position)
{
    for (GUILD_POSITION_INFO& entry : m_positionList) {
        if (entry.m_positionId == position.m_positionId) {
            // The whole entry is replaced, name included, so the caller must have filled in the
            // name beforehand.
            entry = std::move(position);
            return;
        }
    }
}

void CGuildInfo::SortPositions()
{
    // std::list::sort is a stable merge sort.
    m_positionList.sort([](const GUILD_POSITION_INFO& a, const GUILD_POSITION_INFO& b) {
        // The comparison must stay strict; with <= equal ids would break the ordering that sort
        // requires.
        return a.m_positionId < b.m_positionId;
    });
}
