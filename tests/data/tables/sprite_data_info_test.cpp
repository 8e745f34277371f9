/*
 * Checks how many motions the sprite data manager reports for a sprite file name and an action
 * number. The fixture creates the single manager and fills it with Init before each test. Names
 * are written in UTF-8 here and pass through Cp949 first, because the lookup compares bytes.
 */
#include "data/tables/sprite_data_info_mgr.h"

#include <gtest/gtest.h>

#include "table_writer.h"

namespace {

// A name in the data's code page, made by the table writer's converter.
std::string Cp949(const char* utf8) { return tables::ToCp949(utf8).value_or("?"); }

class SpriteDataInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
        ASSERT_TRUE(Mgr().Init());
    }
    void TearDown() override { CSpriteDataInfoMgr::DestroyInstance(); }
    CSpriteDataInfoMgr& Mgr() { return *CSpriteDataInfoMgr::GetInstance(); }
};

TEST_F(SpriteDataInfoTest, CountsByNameAndAction)
{
    struct Case {
        const char* name;
        int action;
        int count;
    };
    // Each name has its own range of actions, and outside it the count is 0: the first name ends
    // after action 103, the one with two quote marks after 111. Counts also differ by sex, as with
    // action 7 of the pair that gives 8 and 3.
    const Case cases[] = {
        {"검사_남.act", 8, 8},
        {"검사_남.act", 103, 6},
        {"검사_남.act", 104, 0},
        {"검사_남.act", -1, 0},
        {"오르나이트_남''.act", 104, 8},
        {"오르나이트_남''.act", 96, 12},
        {"오르나이트_남''.act", 111, 8},
        {"오르나이트_남''.act", 112, 0},
        {"오르나이트_남.act", 96, 6},
        {"미케닉_남.act", 0, 3},
        {"미케닉_남.act", 6, 3},
        {"미케닉_남.act", 7, 8},
        {"미케닉_여.act", 7, 3},
        {"베레융합_여.act", 31, 4},
        {"베레융합_남.act", 31, 3},
        {"로그_여.act", 96, 5},
        {"위저드_여.act", 40, 4},
        {"팔라딘_남.act", 72, 2},
        {"하이위저드_남.act", 79, 3},
        {"궁수_남.act", 0, 0},  // one sex only
        {"인간족\\몸통\\남\\검사_남.act", 8, 0},  // folders are not cut
        {"TOVASEN_남.act", 0, 0},  // case counts
        {"tovasen_남.act", 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mgr().GetMotionCount(Cp949(c.name), c.action), c.count) << c.name << " " << c.action;
}

TEST_F(SpriteDataInfoTest, KeysAreDataCodePageBytes)
{
    // The same name in UTF-8 is another byte string and is not found.
    EXPECT_EQ(Mgr().GetMotionCount("검사_남.act", 8), 0);
    // One row can carry several names that share its counts, so the names are added up rather than
    // the rows.
    size_t keys = 0;
    for (const MotionCountRow& row : MotionCountRows())
        keys += row.names.size();
    EXPECT_EQ(keys, 175u);
}

// SetUp has already created the manager, so this call is the second.
TEST_F(SpriteDataInfoTest, ASecondInstanceIsRefused) { EXPECT_FALSE(CSpriteDataInfoMgr::CreateInstance()); }

}  // namespace
