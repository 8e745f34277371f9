// Map music and indoor maps by normalised name, world file names, item
// sprite names, the greeting to all friends, the round-trip average, the
// rising skill levels and underscores in two-byte texts.
#include "render/text/language_values.h"
#include "session_items_fixture.h"

namespace {

using MapHelpersTest = SessionItemsTest;

// The word may be left out, because the indoor table is asked only whether a key is there.
TEXT_TABLE_ROW Row(const std::string& key, const std::string& word = "")
{
    TEXT_TABLE_ROW row;
    row.m_key = key;
    row.m_words[0] = word;
    return row;
}

TEST_F(MapHelpersTest, MusicAndIndoorMapsByNormalisedName)
{
    EXPECT_EQ(session.GetMapBgmName("orvel01.rsw"), "bgm\\01.mp3") << "no table loaded";
    session.m_mp3NameTable = {Row("1@tarn.rsw", "bgm\\12.mp3"), Row("orvel01.rsw", "bgm\\07.mp3")};
    session.m_indoorMapTable = {Row("1@tarn.rsw"), Row("inn_02.rsw")};
    const struct {
        const char* map;
        const char* music;
        bool indoor;
    } cases[] = {
        {"orvel01.rsw", "bgm\\07.mp3", false},
        {"1@tarn.rsw", "bgm\\12.mp3", true},     // "@" at index 1: searched as it is
        {"0071@tarn.rsw", "bgm\\12.mp3", true},  // an instance: three bytes before the "@" part go
        {"orvel02.rsw", "bgm\\01.mp3", false},
        {"inn_02.rsw", "bgm\\01.mp3", true},
        {"", "bgm\\01.mp3", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session.GetMapBgmName(c.map), c.music) << c.map;
        EXPECT_EQ(session.IsIndoorMap(c.map), c.indoor) << c.map;
    }
}

TEST_F(MapHelpersTest, WorldFileNamesAndItemSprites)
{
    EXPECT_EQ(CSession::GetRswFileName("fens"), "fens");
    EXPECT_EQ(CSession::GetRswFileName("a.gat"), "a.rsw");
    EXPECT_EQ(CSession::GetRswFileName("harbor_1.gat"), "harbor_1.rsw");
    EXPECT_EQ(CSession::GetRswFileName(""), "");

    // Hex escapes keep the expected bytes the same whatever encoding this source is saved in.
    const std::string folder = "\xBE\xC6\xC0\xCC\xC5\xDB\\";
    EXPECT_EQ(session.GetItemSpriteName("7001", true), folder + "apple_tart");
    EXPECT_EQ(session.GetItemSpriteName("7001", false), folder + "tart");
    EXPECT_EQ(session.GetItemSpriteName("7401", false), folder + "\xBB\xE7\xB0\xFA");  // no picture of its own
    EXPECT_EQ(session.GetItemSpriteName(nullptr, true), folder + "\xBB\xE7\xB0\xFA");
    EXPECT_EQ(session.GetWeaponNameByItemId(7101), "") << "no data scripts";
}

TEST_F(MapHelpersTest, GreetingGoesToEveryFriendAndThePendingCountStopsAt40)
{
    // Five friends more than the count's limit of 40, so that the number of greetings sent and the
    // pending count must differ.
    for (int i = 0; i < 45; ++i) {
        MEMBER_INFO pal;
        pal.m_name = "Pal" + std::to_string(i);
        session.m_friendList.push_back(pal);
    }
    // A null text selects the default greeting, "*^_^*".
    session.GreetFriends(nullptr);
    EXPECT_EQ(mode.calls.size(), 45u);
    EXPECT_EQ(mode.calls.front(), "11 Pal0");
    EXPECT_EQ(mode.calls.back(), "11 Pal44");
    EXPECT_EQ(windows.calls.size(), 45u);
    EXPECT_EQ(windows.calls.front(), "chat (Hi) *^_^*");
    EXPECT_EQ(session.m_pendingWhisperCount, 40);

    // The window calls are cleared so that the comparison sees the second greeting alone. The
    // count is left at its limit to show that one more greeting does not push it past 40.
    session.m_friendList.resize(1);
    windows.calls.clear();
    session.GreetFriends("evening all");
    EXPECT_EQ(windows.calls, std::vector<std::string>{"chat (Hi) evening all"});
    EXPECT_EQ(session.m_pendingWhisperCount, 40);
}

TEST_F(MapHelpersTest, RoundTripAverageOfTheLastThree)
{
    // The fourth sample pushes out the first: 100 goes, and (200 + 300 + 400) / 3 is 300.
    for (uint32_t ms : {100u, 200u, 300u, 400u})
        session.AddPingSample(ms);
    EXPECT_EQ(std::vector<int32_t>(session.m_pingSamples.begin(), session.m_pingSamples.end()),
              (std::vector<int32_t>{200, 300, 400}));
    EXPECT_EQ(session.m_averagePing, 300u);
    // The samples are now 300, 400 and 4294967295. Their sum is 4294967995 and the average
    // 1431655998; a sum kept in 32 bits would wrap to 699 and give 233.
    session.AddPingSample(0xFFFFFFFFu);  // no overflow of the sum
    EXPECT_EQ(session.m_averagePing, uint32_t((300ull + 400 + 0xFFFFFFFFull) / 3));
}

TEST_F(MapHelpersTest, RisingSkillLevels)
{
    // Each id maps to a lower and an upper level. Id 30 is written first, so the smallest id is
    // not simply the first one listed.
    session.m_skillLevelMap = {{30, {2, 5}}, {12, {1, 3}}};
    session.m_skillLevelFlags = {{30, false}, {12, false}};
    SKILL_INFO a, b;
    a.m_skillId = 12;
    a.m_level = 3;
    b.m_skillId = 30;
    b.m_level = 4;
    // b's level drops from 4 to 2, the lower level of its own id 30.
    session.SyncSkillLevelRecord(a, b);
    EXPECT_EQ(b.m_level, 2);
    EXPECT_TRUE(session.m_skillLevelQueue.empty()) << "a's level is not 30's upper level";
    // Level 5 equals the upper level of b's id 30, so this time a's id, 12, is queued.
    a.m_level = 5;
    session.SyncSkillLevelRecord(a, b);
    EXPECT_EQ(session.m_skillLevelQueue, std::vector<int32_t>{12});

    session.SetAllSkillLevelFlags();
    EXPECT_TRUE(session.m_skillLevelFlags[12] && session.m_skillLevelFlags[30]);
    session.ResetFirstSkillLevel();
    EXPECT_EQ(session.m_skillLevelMap[12].first, 0);  // the smallest id
    EXPECT_EQ(session.m_skillLevelMap[30].first, 2);
    session.ClearSkillLevelTables();
    EXPECT_TRUE(session.m_skillLevelMap.empty() && session.m_skillLevelFlags.empty() &&
                session.m_skillLevelQueue.empty());
    // No check follows: the call only has to return without touching an entry.
    session.ResetFirstSkillLevel();  // an empty table is left alone
}

TEST_F(MapHelpersTest, UnderscoresAreReplacedCharacterByCharacter)
{
    // The code page is global to the process. The checks below are EXPECT, not ASSERT, so a
    // failure still reaches the line that restores it.
    const int saved = g_codePage;
    g_codePage = 949;
    // 0xB0 0x5F is one two-byte character whose trail byte is '_'.
    EXPECT_EQ(session.ReplaceUnderscores("\xB0\x5F_a_"), "\xB0\x5F a ");
    EXPECT_EQ(session.ReplaceUnderscores("_\xB0"), " \xB0");  // a lead byte at the end stands alone
    // In a single-byte code page the same two bytes are two characters, so the 0x5F is now a real
    // underscore and is replaced.
    g_codePage = 1252;
    EXPECT_EQ(session.ReplaceUnderscores("\xB0\x5F"), "\xB0 ");
    g_codePage = saved;
}

}  // namespace
