// The session's job names and file names: the skill use-level vectors sized
// with the job names, and the file names the builder makes from the job
// sprite names.
#include <gtest/gtest.h>

#include "data/data_test_env.h"
#include "data/tables/job_words.h"
#include "data/tables/table_neighbours.h"
#include "data/tables/ui_resource_mgr.h"
#include "session/session.h"

using datatest::BoxRecorder;
using namespace tabletest;

namespace {

// CP949 bytes of the words the cases use.
const std::string kMale = "\xB3\xB2";                                                  // 남
const std::string kBodyFolder = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\";         // 인간족\몸통\ .
const std::string kPaletteFolder = "\xB8\xF6\\";                                       // 몸\ .

}  // namespace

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
