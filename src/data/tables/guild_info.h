#pragma once
// The player's own guild as the zone server reports it: its identity and
// numbers, the player's rights, the notice, the lists of positions,
// members, related guilds and expelled members, the position names, and the
// edits the guild windows hand to the game mode for sending.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

struct GUILD_MEMBER_INFO {
    int32_t m_accountId = 0;
    int32_t m_charId = 0;
    std::string m_charName;
    int32_t m_headStyle = 0;
    int32_t m_headColor = 0;
    int32_t m_job = 0;
    int32_t m_sex = 0;
    int32_t m_positionId = 0;
    std::string m_positionName;
    int32_t m_level = 0;
    std::string m_memo;
    float m_contribution = 0.0f;
    int32_t m_tributeExp = 0;
    int32_t m_online = 0;
};

struct GUILD_POSITION_INFO {
    int32_t m_ranking = 0;
    int32_t m_positionId = 0;
    std::string m_positionName;
    int32_t m_canInvite = 0;
    int32_t m_canPunish = 0;
    int32_t m_tributePercent = 0;
    int32_t m_canUseStorage = 0;
};

struct GUILD_RELATION_INFO {
    int32_t m_guildId = 0;
    int32_t m_relation = 0;  // 0 allied, 1 hostile
    std::string m_guildName;
};

struct GUILD_BAN_INFO {
    std::string m_charName;
    std::string m_account;  // always empty
    std::string m_reason;
};

struct GUILD_MEMBER_POSITION {
    int32_t m_accountId = 0;
    int32_t m_charId = 0;
    int32_t m_positionId = 0;
};

struct GUILD_TOTAL_INFO {
    int32_t m_id = 0;
    std::string m_text;
    int32_t m_values[4] = {};
};

class CGuildInfo {
public:
    CGuildInfo() { Clear(); }

    // Empties everything: texts and numbers, the tab mask -1, the request
    // flags, the lists and maps. No refresh.
    void Clear();
    void ClearMembers() { m_memberList.clear(); }
    void AddMember(const GUILD_MEMBER_INFO& member) { m_memberList.push_back(member); }
    // Removes the first member of that name and refreshes; false when none.
    bool RemoveMemberByName(const char* name);
    void SetMemberOnline(int32_t accountId, int32_t online);
    void UpdateMemberLook(int32_t accountId, int32_t online, int32_t charId, int16_t sex,
                          int16_t headStyle, int16_t headColor);
    void SetMemberPosition(int32_t accountId, int32_t charId, int32_t positionId);
    // Each member's share of the tribute experience in percent, and its
    // position name. No refresh.
    void UpdateContributions();
    void AddBanEntry(const GUILD_BAN_INFO& entry);
    int32_t CountRelations(int32_t relation) const;
    void RemoveRelation(int32_t guildId, int32_t relation);
    // Replaces the position of the same id; adds nothing. No refresh.
    void UpdatePosition(GUILD_POSITION_INFO position);
    // Sorts the positions by id, keeping the order of equal ids.
    void SortPositions();
    // The name under a position id (an empty name is put in for an id the
    // server never named).
    const std::string& PositionName(int32_t positionId) { return m_positionNames[positionId]; }

    std::string m_guildName;
    std::string m_masterName;
    std::string m_noticeSubject;
    std::string m_noticeText;
    int32_t m_level;
    int32_t m_memberCount;
    int32_t m_onlineCount;
    int32_t m_maxMember;
    int32_t m_averageLevel;
    std::string m_territory;
    int32_t m_exp;
    int32_t m_expExtra;
    int32_t m_tributePoints;
    int32_t m_tendencyX;
    int32_t m_tendencyY;
    int32_t m_money;
    int32_t m_tabMask;
    int32_t m_guildId;
    int32_t m_emblemVersion;
    int32_t m_canInvite;
    int32_t m_canPunish;
    int32_t m_isMaster;
    int32_t m_requested[6];
    std::list<GUILD_POSITION_INFO> m_positionList;
    std::list<GUILD_MEMBER_INFO> m_memberList;
    std::list<GUILD_RELATION_INFO> m_relationList;
    std::list<GUILD_BAN_INFO> m_banList;
    std::list<GUILD_TOTAL_INFO> m_totalInfoList;
    std::map<int32_t, std::string> m_positionNames;
    std::map<int32_t, GUILD_MEMBER_POSITION> m_memberPositionEdits;
    std::map<int32_t, GUILD_POSITION_INFO> m_positionEdits;
};

// The one guild record of the run: a static object, cleared when the
// program starts.
extern CGuildInfo g_guildInfo;
