/*
 * Checks the resource file names that CUIResourceMgr builds for bodies, heads, accessories,
 * shields, weapons, palettes and robes. The manager asks the installed ISessionWords for its
 * words, and FakeWords answers with text that carries the index it was given, so the expected path
 * reveals any job, head or sex correction made on the way. Robe names come from a Lua function
 * instead, and BoxRecorder catches the message shown when that function fails.
 */
#include "data/tables/ui_resource_mgr.h"

#include <gtest/gtest.h>

#include "data/data_test_env.h"
#include "data/tables/table_test_env.h"
#include "table_writer.h"

using tabletest::ScopedTableNeighbour;
using tabletest::SessionBridge;

namespace {

std::string Cp949(const std::string& utf8) { return tables::ToCp949(utf8).value_or("?"); }

// Words that name their table and index, so a name shows what was asked.
class FakeWords final : public ISessionWords {
public:
    // Installs this object as the session's words until it is destroyed, when the previous one is
    // put back.
    FakeWords() : m_installed(*this) {}
    std::string JobSprWord(int i) override { return "job" + std::to_string(i); }
    std::string SexWord(int sex) override { return sex == 0 ? Cp949("여") : sex == 1 ? Cp949("남") : ""; }
    std::string AccessoryWord(int id) override { return id == 9 ? "" : "_acc" + std::to_string(id); }
    std::string ShieldWord(int c) override { return "_shield" + std::to_string(c); }
    std::string WeaponWord(int c) override { return "_weapon" + std::to_string(c); }
    std::string WeaponNameByItem(int id) override { return "_item" + std::to_string(id); }
    std::string ImfJobWord(int i) override { return "imf" + std::to_string(i); }
    std::string HeadWord(int sex, int head) override
    {
        return (sex == 1 ? "m" : sex == 0 ? "f" : "?") + std::to_string(head);
    }
    std::string JobPathWord(int i) override { return "path" + std::to_string(i); }
    std::string BodyPaletteJobWord(int i) override { return "pal" + std::to_string(i); }
    void FixHeadNumber(int& head, int job) override
    {
        // Head 0 means none was given: job 3 yields 4, while job 12, outside 1 to 6, yields 1.
        if (head == 0)
            head = job >= 1 && job <= 6 ? job + 1 : 1;
    }
    bool CanShowShield(int, int c) override { return c >= 1 && c <= 4; }
    int RiddenJob(int job) override { return job == 7 ? 13 : job; }
    int UnriddenJob(int job) override { return job == 4014 ? 4008 : job; }

private:
    ScopedTableNeighbour<ISessionWords> m_installed;
};

// The words are a member, so they are installed before SetUp creates the manager and removed only
// after TearDown has destroyed it.
class UIResourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CUIResourceMgr::CreateInstance()); }
    void TearDown() override { CUIResourceMgr::DestroyInstance(); }
    const CUIResourceMgr& Mgr() { return *CUIResourceMgr::GetInstance(); }

    FakeWords words;
    datatest::BoxRecorder shown;
};

TEST_F(UIResourceTest, BuildersFillTheirFormats)
{
    // The first argument picks the ending, 0 for .act and 1 for .spr. Job 4008 is asked for as
    // word 58, that is 4008 - 3950; the weapon names below keep 4001 as it is.
    EXPECT_EQ(Mgr().GetBodyName(0, 4008, 1), Cp949("인간족\\몸통\\남\\job58_남.act"));
    EXPECT_EQ(Mgr().GetImfName(4001, 1), Cp949("imf51_남.imf"));
    EXPECT_EQ(Mgr().GetAccessoryNameByWord(1, 0, ""), Cp949("sprite\\악세사리\\여\\여.spr"));
    EXPECT_EQ(Mgr().GetShieldName(1, 4001, 0, 2), Cp949("방패\\path51_여_shield2.spr"));
    EXPECT_EQ(Mgr().GetShieldName(1, 4001, 0, 0), "");
    EXPECT_EQ(Mgr().GetShieldName(1, 4001, 0, 5), "");  // refused by the session
    EXPECT_EQ(Mgr().GetWeaponName(0, 4001, 1, 3, -1), Cp949("인간족\\path4001_남_weapon3.act"));
    // An item id replaces the weapon class word; with -1 above, class 3 names the weapon.
    EXPECT_EQ(Mgr().GetWeaponName(0, 12, 1, 3, 1201), Cp949("인간족\\path12_남_item1201.act"));
    EXPECT_EQ(Mgr().GetWeaponGlowName(1, 12, 0, 3, -1, 1), Cp949("인간족\\path12_여_weapon3_발광.spr"));
    EXPECT_EQ(Mgr().GetWeaponGlowName(1, 12, 0, 3, -1, 0), Cp949("인간족\\path12_여_weapon3_검광.spr"));
}

TEST_F(UIResourceTest, HeadNumbersAreCorrected)
{
    // Both out-of-range heads become 13, and the correction is written back through the reference.
    for (int given : {35, -1}) {
        int head = given;
        EXPECT_EQ(Mgr().GetHeadName(0, 0, head), Cp949("인간족\\머리통\\여\\f13_여.act"));
        EXPECT_EQ(head, 13);
    }
    int head = 4;
    EXPECT_EQ(Mgr().GetHeadName(1, 5, head), Cp949("인간족\\머리통\\남\\m4_남.spr"));
    // Head 0 goes through FixHeadNumber: job 3 gives head 4, and job 12 gives head 1.
    EXPECT_EQ(Mgr().GetHeadPaletteName(0, 3, 1, 2), Cp949("머리\\머리m4_남_2.pal"));
    EXPECT_EQ(Mgr().GetHeadPaletteName(0, 12, 0, 0), Cp949("머리\\머리f1_여_0.pal"));
}

TEST_F(UIResourceTest, AccessoriesAndBodyPalettes)
{
    EXPECT_EQ(Mgr().GetAccessoryName(1, 1, 3, 0), "");
    EXPECT_EQ(Mgr().GetAccessoryName(1, 1, 28, 185), "");
    // Accessory 185 has a word of its own followed by the head word, and is named for head 27 but
    // not for 28.
    EXPECT_EQ(Mgr().GetAccessoryName(1, 1, 27, 185), Cp949("악세사리\\남\\남_배틀온라인m27.spr"));
    EXPECT_EQ(Mgr().GetAccessoryName(1, 1, 27, 9), "");  // no headgear word
    EXPECT_EQ(Mgr().GetAccessoryName(0, 0, 3, 17), Cp949("악세사리\\여\\여_acc17.act"));

    struct Case {
        int job, palette, used;
    };
    // Palettes 0 and 1 are corrected by job: 4002 turns 0 into 1 and 4014 turns 1 into 0, while 3
    // passes unchanged.
    const Case cases[] = {{4002, 0, 1}, {4010, 0, 0}, {7, 0, 0}, {4014, 1, 0}, {4002, 3, 3}, {7, 3, 3}};
    for (const Case& c : cases) {
        const std::string name = Mgr().GetBodyPaletteName(c.job, 1, c.palette);
        EXPECT_NE(name.find("_" + std::to_string(c.used) + ".pal"), std::string::npos) << c.job;
    }
    // Job 4014 is first unridden to 4008, which gives word 58.
    EXPECT_EQ(Mgr().GetBodyPaletteName(4014, 0, 2), Cp949("몸\\pal58_여_2.pal"));
}

TEST_F(UIResourceTest, RobeNamesAskLua)
{
    SessionBridge lua;
    ASSERT_TRUE(lua.Run("function ReqRobSprName(n) if n == 2 then return 'wings' end end"));
    // The last argument asks for the ridden job, so 7 becomes 13.
    EXPECT_EQ(Mgr().GetRobeName(1, 7, 1, 2, true), Cp949("sprite\\로브\\wings\\남\\job13_남.spr"));
    EXPECT_EQ(Mgr().GetRobeName(1, 7, 1, 3, false), "");  // no text
    EXPECT_EQ(Mgr().GetRobeName(1, 7, 1, 0, false), "");
    EXPECT_TRUE(shown.boxes.empty());

    // Redefining the global replaces the earlier function. A Lua error also gives an empty name,
    // but unlike a nil answer it shows a box.
    ASSERT_TRUE(lua.Run("function ReqRobSprName(n) error('broken') end"));
    EXPECT_EQ(Mgr().GetRobeName(1, 7, 1, 2, false), "");
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "ReqRobSprName");
}

}  // namespace
