// Job names and job sprite names: the built-in rows, the service-type
// variants, the data scripts' answers (copied out of Lua), the bounds of
// every table, and the file names the builder makes from them.
#include <gtest/gtest.h>
#include <lua.hpp>

#include "data/data_test_env.h"
#include "data/tables/table_neighbours.h"
#include "data/tables/ui_resource_mgr.h"
#include "session/session.h"

using datatest::BoxRecorder;

namespace {

// CP949 bytes of the words the cases use.
const std::string kOrkibu = "\xBF\xC0\xB8\xA3\xC5\xB0\xBA\xCE";                       // 오르키부
const std::string kKibuKnight = "\xC5\xB0\xBA\xCE\xC5\xB0\xBA\xCE\x5F\xB1\xE2\xBB\xE7";  // 키부키부_기사
const std::string kKru = "\xC5\xA9\xB7\xE7";                                           // 크루
const std::string kKnight = "\xB1\xE2\xBB\xE7";                                        // 기사
const std::string kBeginner = "\xC3\xCA\xBA\xB8\xC0\xDA";                              // 초보자
const std::string kMale = "\xB3\xB2";                                                  // 남
const std::string kBodyFolder = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\";         // 인간족\몸통\ .
const std::string kPaletteFolder = "\xB8\xF6\\";                                       // 몸\ .

void RunLua(CSession& session, const char* source)
{
    if (!session.m_luaBridge.IsOpen())
        session.m_luaBridge.Open();
    lua_State* L = session.m_luaBridge.GetState();
    ASSERT_EQ(luaL_dostring(L, source), 0) << lua_tostring(L, -1);
    lua_settop(L, 0);
}

}  // namespace

TEST(JobNameTest, NamesByServiceType)
{
    const struct {
        int job;
        int serviceType;
        const char* name;
    } cases[] = {
        {4008, 0, "Orth Knight"}, {4018, 0, "Stalker"}, {4018, 2, "Chaser"},
        {2, 0, "Magician"},       {2, 1, "Mage"},       {4047, 1, "Halmund Master"},
        {21, 6, "Defender"},      {4011, 7, "Pardenholme"}, {4092, 0, "Kelv Knight"},
        {3999, 0, "Vudazu"},      {-1, 0, "Vudazu"},    {25018, 0, "Vudazu"},
        {6017, 0, "\xBF\xA9\\\xC8\xB0\xBF\xEB\xBA\xB4"},  // 여\활용병
    };
    for (const auto& c : cases) {
        CSession session;
        session.InitJobNames(c.serviceType);
        EXPECT_EQ(session.GetJobName(c.job), c.name) << c.job << " type " << c.serviceType;
    }
}

TEST(JobNameTest, ScriptAnswersAreCopiedAndSurviveTheCollector)
{
    BoxRecorder shown;
    CSession session;
    RunLua(session, "function ReqJobName(id) if id == 1002 then return 'MOSSLING_' .. id end end\n"
                    "function ReqAccName(id) if id == 7 then return '_cap' .. id end end");
    session.InitJobSpriteNames(0);
    session.InitJobNames(0);
    RunLua(session, "ReqJobName = nil ReqAccName = nil collectgarbage('collect')");
    EXPECT_EQ(session.GetJobName(1002), "MOSSLING_1002");
    EXPECT_EQ(session.GetJobName(1003), "Vudazu");  // answered nil: the default stays
    EXPECT_EQ(session.AccessoryWord(7), "_cap7");
    EXPECT_EQ(session.AccessoryWord(8), "");
    EXPECT_EQ(session.GetJobName(45), "Vudazu");
    EXPECT_TRUE(shown.boxes.empty());
}

TEST(JobNameTest, MissingScriptFunctionsLeaveTheDefaultsWithoutAMessagePerId)
{
    BoxRecorder shown;
    CSession session;
    RunLua(session, "x = 1");
    session.InitJobSpriteNames(0);
    session.InitJobNames(0);
    EXPECT_EQ(session.GetJobName(1002), "Vudazu");
    EXPECT_TRUE(shown.boxes.empty());
    EXPECT_EQ(session.m_skillUseLevels.size(), 5301u);
    EXPECT_EQ(session.m_merSkillUseLevels.size(), 243u);
}

TEST(JobSpriteNameTest, TablesHoldCp949WordsAndTheirDefaultsOutsideTheirBounds)
{
    CSession session;
    session.InitJobSpriteNames(0);
    EXPECT_EQ(session.JobSprWord(64), kOrkibu);
    EXPECT_EQ(session.JobSprWord(13), kKibuKnight);
    EXPECT_EQ(session.JobSprWord(241), session.JobSprWord(23));  // a range row
    EXPECT_EQ(session.JobSprWord(-1), kBeginner);
    EXPECT_EQ(session.JobSprWord(21068), kBeginner);
    EXPECT_EQ(session.ImfJobWord(21068), kBeginner);
    EXPECT_EQ(session.JobPathWord(4), "\xBC\xBA\xC1\xF7\xC0\xDA\\\xBC\xBA\xC1\xF7\xC0\xDA");
    EXPECT_EQ(session.JobPathWord(21068), kBeginner + "\\" + kBeginner);
    EXPECT_EQ(session.BodyPaletteJobWord(-5), kBeginner);

    const struct {
        int head;
        const char* female;
        const char* male;
    } heads[] = {{1, "2", "2"}, {4, "5", "1"}, {29, "29", "29"}, {30, "2", "2"}, {99, "2", "2"},
                 {100, "2", "2"}, {-1, "2", "2"}};
    for (const auto& h : heads) {
        EXPECT_EQ(session.HeadWord(0, h.head), h.female) << h.head;
        EXPECT_EQ(session.HeadWord(1, h.head), h.male) << h.head;
    }
    EXPECT_EQ(session.AccessoryWord(2000), "");
    EXPECT_EQ(session.AccessoryWord(-1), "");
    EXPECT_EQ(session.WeaponWord(31), "");
    EXPECT_EQ(session.ShieldWord(4), "_\xB9\xCC\xB7\xAF\xBD\xAF\xB5\xE5");  // _미러쉴드
    EXPECT_EQ(session.ShieldWord(5), "");
    EXPECT_EQ(session.ShieldWord(0), "");
}

TEST(JobSpriteNameTest, BodyPaletteFourteenFollowsTheServiceType)
{
    CSession korea, other;
    korea.InitJobSpriteNames(0);
    other.InitJobSpriteNames(3);
    EXPECT_EQ(korea.BodyPaletteJobWord(14), kKru);
    EXPECT_EQ(other.BodyPaletteJobWord(14), kKnight);
    EXPECT_EQ(korea.BodyPaletteJobWord(4), other.BodyPaletteJobWord(4));
}

TEST(JobSpriteNameTest, FileNamesThroughTheBuilderFollowTheSession)
{
    CSession session;
    session.InitJobSpriteNames(0);
    ASSERT_TRUE(CUIResourceMgr::CreateInstance());
    shell::Install<ISessionWords>(&session);

    EXPECT_EQ(session.GetBodySprName(4014, 1), kBodyFolder + kMale + "\\" + kOrkibu + "_" + kMale + ".spr");
    EXPECT_EQ(session.GetBodyActName(13, 1), kBodyFolder + kMale + "\\" + kKibuKnight + "_" + kMale + ".act");
    session.m_sex = 1;
    session.m_bodyPalette = 3;
    session.m_job = 14;
    EXPECT_EQ(session.GetMyBodyPaletteName(), kPaletteFolder + kKru + "_" + kMale + "_3.pal");
    session.m_job = 7;
    EXPECT_EQ(session.GetMyBodyPaletteName(), kPaletteFolder + kKnight + "_" + kMale + "_3.pal");
    EXPECT_EQ(session.GetMyImfName(), kKnight + "_" + kMale + ".imf");
    EXPECT_EQ(session.GetImfJobName(7), kKnight);
    // Job 1 shows shields 1..4 only: the builder asks the session's table.
    EXPECT_EQ(session.GetShieldSprName(1, 1, 5), "");
    EXPECT_NE(session.GetShieldSprName(1, 1, 4), "");

    shell::Install<ISessionWords>(nullptr);
    CUIResourceMgr::DestroyInstance();
}
