// The session's small helpers: the ignored whisper names, the guild-name
// tests, the attack action choice, id codes, extra skills and the skill
// levels that rise while the skill window shows them.
#include <gtest/gtest.h>

#include <string>

#include "data/tables/guild_info.h"
#include "session/session.h"

namespace {

TEST(SessionHelpers, IgnoredNamesAreAddedAndRemovedOneAtATime) {
    CSession session;
    session.AddIgnoredWhisperName("Brisk Owl");
    session.AddIgnoredWhisperName("Brisk Owl");
    session.AddIgnoredWhisperName("Dun Mare");
    session.RemoveIgnoredWhisperName("Brisk Owl");
    EXPECT_TRUE(session.IsWhisperNameIgnored("Brisk Owl"));
    session.RemoveIgnoredWhisperName("brisk owl");  // names match byte for byte
    EXPECT_EQ(session.GetIgnoredWhisperNames().size(), 2u);
    session.RemoveIgnoredWhisperName("Brisk Owl");
    EXPECT_FALSE(session.IsWhisperNameIgnored("Brisk Owl"));
    session.ClearIgnoredWhisperNames();
    EXPECT_TRUE(session.GetIgnoredWhisperNames().empty());
}

TEST(SessionHelpers, GuildMembersAndLookAlikes) {
    CSession session;
    g_guildInfo.ClearMembers();
    g_guildInfo.m_masterName.clear();
    EXPECT_FALSE(session.IsGuildMember(""));  // no guild, no master
    GUILD_MEMBER_INFO member;
    member.m_charName = "Ivo Thatch";
    g_guildInfo.AddMember(member);
    g_guildInfo.m_masterName = "Maren Toll";
    const struct {
        const char* name;
        bool member, lookAlike;
    } cases[] = {{"Ivo Thatch", true, true},
                 {"lvo Thatch", false, true},  // a small L for the capital i
                 {"Maren Toll", true, false},  // the master is a member, not tested for look-alikes
                 {"Quill Ashby", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(session.IsGuildMember(c.name), c.member) << c.name;
        EXPECT_EQ(session.IsGuildMemberLookAlike(c.name), c.lookAlike) << c.name;
    }
    g_guildInfo.ClearMembers();
    g_guildInfo.m_masterName.clear();
}

TEST(SessionHelpers, SecondAttackActionByJobValueAndClass) {
    CSession session;  // no scripts: a class is its own real weapon id
    const struct {
        int job, v, weapon;
        bool second;
    } cases[] = {
        {0, 0, 1, true},    {0, 1, 1, false},  {0, 2, 1, false},  {0, 1, 23, true}, {4001, 0, 1, true},
        {2, 5, 1, true},    {1, 0, 4, true},   {4090, 0, 5, true}, {4087, 0, 5, false},
        {3, 0, 11, false},  {3, 0, 2, true},   {6, 0, 11, true},  {8, 0, 15, true},
        {9, 1, 1, true},    {9, 0, 1, false},  {9, 0, 10, true},  {10, 0, 8, true},
        {12, 0, 27, true},  {15, 0, 0, true},  {16, 0, 23, true}, {24, 0, 20, true},
        {25, 0, 22, true},  {26, 0, 1, false}, {4046, 0, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(session.IsAttack2Motion(c.job, c.v, c.weapon), c.second) << c.job << " " << c.v << " " << c.weapon;
}

TEST(SessionHelpers, IdCodes) {
    // One code a digit, a "-" before the hundreds once anything stands.
    const std::string k1 = CSession::GetIdCodeText(1), k0 = CSession::GetIdCodeText(1000).substr(2, 1);
    const std::string k9 = CSession::GetIdCodeText(9);
    ASSERT_EQ(k1.size(), 1u);
    EXPECT_EQ(CSession::GetIdCodeText(999), k9 + k9 + k9);
    EXPECT_EQ(CSession::GetIdCodeText(1000), k1 + "-" + k0 + k0 + k0);
    EXPECT_EQ(CSession::GetIdCodeText(0), "");
    EXPECT_EQ(CSession::GetIdCodeText(4294967295u).size(), 11u);
    // Every digit has its own code.
    std::string codes;
    for (uint32_t d = 0; d < 10; ++d) codes += CSession::GetIdCodeText(1000 + d).back();
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes.find(codes[i]), i) << codes;
    for (uint32_t d = 0; d < 10; ++d) EXPECT_EQ(CSession::IdCodeLetter(d), codes[d]) << d;
    // As a player reads it: the code says what it is.
    EXPECT_EQ(CSession::GetIdCodeLabel(1000), "ID " + CSession::GetIdCodeText(1000));
    EXPECT_EQ(CSession::GetIdCodeLabel(0), "");
}

TEST(SessionHelpers, ExtraSkillsAndRisingLevels) {
    CSession session;
    SKILL_INFO record;
    record.m_skillId = 44;
    record.m_level = 2;
    EXPECT_TRUE(session.SetExtraSkill(record));
    record.m_level = 5;
    EXPECT_FALSE(session.SetExtraSkill(record));
    EXPECT_EQ(session.FindExtraSkill(44).m_level, 5);
    EXPECT_EQ(session.FindExtraSkill(45).m_skillId, -1);

    SKILL_INFO tree;
    tree.m_skillId = 44;
    tree.m_level = 1;
    session.m_skillTreeTabs[1].push_back(tree);
    session.NoteSkillLevelRise(record);  // 1 rises towards 5
    ASSERT_EQ(session.m_skillLevelMap.count(44), 1u);
    int level = 0;
    session.ApplySkillLevelRise(level, 44, 44);
    EXPECT_EQ(level, 1);
    level = 0;
    session.ApplySkillLevelRise(level, 44, 44);  // the flag was used up
    EXPECT_EQ(level, 0);

    SKILL_INFO shown = record;
    shown.m_level = 3;  // between stored and upper: shown at the upper level
    session.UpdateSkillLevelMap(shown);
    EXPECT_EQ(shown.m_level, 5);
    EXPECT_EQ(session.m_skillLevelMap[44].first, 3);
    shown.m_level = 3;  // equal to the stored level: forgotten
    session.UpdateSkillLevelMap(shown);
    EXPECT_EQ(session.m_skillLevelMap.count(44), 0u);
}

} // namespace
