/*
 * Runs small Lua scripts through CItemInfoMgr and checks the rows it keeps, the answers its script
 * functions give and the boxes it shows on failure. A test writes System/iteminfo.lub into a
 * private working folder, Init runs the script's main, and the rows are then read with GetRows or
 * merged into an ITEM_DESC table with SetItemInfo. The manager is a single shared instance that
 * the fixture creates and destroys around each test, so a test that destroys it has to create it
 * again before it ends.
 */
#include "data/items/item_info_mgr.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include "data/data_test_env.h"
#include "data/lua/table_script.h"
#include "table_writer.h"

using datatest::BoxRecorder;
using datatest::TempWorkDir;

namespace {

// The members are constructed before SetUp and destroyed after TearDown, so the box recorder and
// the private folder are in place for the manager's whole life.
class ItemInfoMgrTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CItemInfoMgr::CreateInstance()); }
    void TearDown() override { CItemInfoMgr::DestroyInstance(); }

    // Runs a script body as the manager's table script.
    bool RunMain(const std::string& body)
    {
        // The path is relative to the working folder that dir has switched to. What the body
        // returns decides Init's result: "return true, 'good'" succeeds, while false and a text
        // make it fail.
        dir.Write("System/iteminfo.lub", "function main() " + body + " end");
        return CItemInfoMgr::GetInstance()->Init();
    }
    const CItemInfoMgr::Rows& Rows() { return CItemInfoMgr::GetInstance()->GetRows(); }

    BoxRecorder shown;
    TempWorkDir dir;
};

TEST_F(ItemInfoMgrTest, SingleInstance)
{
    // SetUp has already made the instance, so a second creation is refused and the first one
    // stays.
    EXPECT_FALSE(CItemInfoMgr::CreateInstance());
    EXPECT_NE(CItemInfoMgr::GetInstance(), nullptr);
}

TEST_F(ItemInfoMgrTest, WriterScriptLoadsAsSourceAndPrecompiled)
{
    const std::vector<tables::ItemInfoRow> rows = {
        {501, "Potion", "potion", "Ember Tonic", "ember_tonic", 0, 0, {"u1"}, {"i1", "i2"}},
        {1101, "Sword", "sword", "Sword", "sword", 3, 2, {}, {}},
    };
    const std::string script = tables::WriteItemInfoScript(rows);
    // The same script is given once as source text and once as a compiled chunk, and both must
    // produce the same rows.
    for (const std::string& bytes : {script, tables::CompileLuaChunk(script)}) {
        dir.Write("System/iteminfo.lub", bytes);
        ASSERT_TRUE(CItemInfoMgr::GetInstance()->Init());
        const auto& r = Rows().at(501);
        EXPECT_EQ(r.m_unidentifiedName, "Potion");
        EXPECT_EQ(r.m_identifiedName, "Ember Tonic");
        EXPECT_EQ(r.m_identifiedResName, "ember_tonic");
        EXPECT_EQ(r.m_unidentifiedDesc, std::vector<std::string>{"u1"});
        EXPECT_EQ(Rows().at(1101).m_slotCount, 3);
        EXPECT_EQ(Rows().at(1101).m_classNumber, 2);
        // Starts the next format with a fresh manager, so rows left from the first pass cannot
        // satisfy its checks. After the last pass it also leaves an instance for TearDown.
        CItemInfoMgr::DestroyInstance();
        ASSERT_TRUE(CItemInfoMgr::CreateInstance());
    }
    EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(ItemInfoMgrTest, AddItemAnswersAndIdConversions)
{
    // A failing assert raises a Lua error, so main never reaches its final return and the test
    // fails. Arguments are checked from the last to the first: the call with tables as both 2nd
    // and 7th argument is answered with the 7th.
    ASSERT_TRUE(RunMain(
        "local ok, msg = AddItem(501, 'Potion', 'potion', 'Ember Tonic', 'ember_tonic', 0, 0) "
        "assert(ok == true and msg == 'good') "
        "ok, msg = AddItem('x', 'a', 'b', 'c', 'd', 0, 0) "
        "assert(ok == false and msg == '1st argment is must number', msg) "
        "ok, msg = AddItem(1, {}, 'b', 'c', 'd', 0, {}) "
        "assert(msg == '7th argment is must number', msg) "
        "ok, msg = AddItem(1, 'a', 'b', 'c', 'd', {}, 0) "
        "assert(msg == '6th argment is must number', msg) "
        "ok, msg = AddItem(1, 'a', 'b', 'c', {}, 0, 0) "
        "assert(msg == '5th argment is must string', msg) "
        "assert(AddItem('600', 'a', 'b', 'c', 'd', 0, 0)) "
        "assert(AddItem(700.9, 'a', 'b', 'c', 'd', '1', 2)) "
        "assert(AddItem(-1.5, 'a', 'b', 'c', 'd', 0, 0)) "
        "return true, 'good'"));
    // The rows are 501, 600, 700 and -1. The text '600' is taken as a number, and fractions are
    // cut towards zero, so 700.9 becomes 700 and -1.5 becomes -1. The refused calls with the ids
    // 'x' and 1 leave no row.
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows().at(501).m_unidentifiedName, "Potion");
    EXPECT_TRUE(Rows().count(600));
    EXPECT_EQ(Rows().at(700).m_slotCount, 1);
    EXPECT_TRUE(Rows().count(-1));
}

TEST_F(ItemInfoMgrTest, RepeatedRowsKeepTheirLinesAndDescriptionsMakeRows)
{
    // The second AddItem for 501 replaces names and numbers but keeps the description line added
    // in between. Row 700 is never given to AddItem and comes from its descriptions alone.
    ASSERT_TRUE(RunMain("AddItem(501, 'a', 'b', 'c', 'd', 1, 1) "
                        "AddItemIdentifiedDesc(501, 'line') "
                        "AddItem(501, 'A', 'B', 'C', 'D', 2, 3) "
                        "AddItemIdentifiedDesc(700, 'only line') "
                        "AddItemUnidentifiedDesc(700, 7) "
                        "local ok, msg = AddItemUnidentifiedDesc(700, {}) "
                        "assert(msg == '2nd argment is must string') "
                        "ok, msg = AddItemUnidentifiedDesc('z', 'q') "
                        "assert(msg == '1st argment is must number') "
                        "return true, 'good'"));
    const auto& r = Rows().at(501);
    EXPECT_EQ(r.m_identifiedName, "C");
    EXPECT_EQ(r.m_slotCount, 2);
    EXPECT_EQ(r.m_classNumber, 3);
    EXPECT_EQ(r.m_identifiedDesc, std::vector<std::string>{"line"});
    // Lua lets a number stand for a string, so 7 is stored as the text "7", while a table is
    // refused.
    EXPECT_EQ(Rows().at(700).m_unidentifiedDesc, std::vector<std::string>{"7"});

    std::map<int32_t, ITEM_DESC> table;
    const char* fromText[] = {"t1", "t2"};
    // The table already holds two lines for 501. SetItemInfo appends the manager's line after
    // them, giving "t1", "t2", "line", and leaves fields it has no value for, such as the location
    // mask, as they were.
    table[501].m_identifiedDesc.assign(fromText, fromText + 2);
    table[501].m_locationMask = 8;
    CItemInfoMgr::GetInstance()->SetItemInfo(table);
    ASSERT_EQ(table[501].m_identifiedDesc.size(), 3u);
    EXPECT_STREQ(table[501].m_identifiedDesc[0], "t1");
    EXPECT_STREQ(table[501].m_identifiedDesc[2], "line");
    EXPECT_EQ(table[501].m_locationMask, 8);
    // A row made by a description alone has empty names, not null ones.
    ASSERT_NE(table[700].m_identifiedName, nullptr);
    EXPECT_STREQ(table[700].m_identifiedName, "");
    EXPECT_STREQ(table[700].m_identifiedDesc.at(0), "only line");
    EXPECT_EQ(table[700].m_slotCount, 0);
}

TEST_F(ItemInfoMgrTest, TooFewArgumentsNeverReadBelowTheCall)
{
    // A missing argument is answered like one of the wrong type: AddItem(501) names the 6th
    // argument and a description call without arguments names the 2nd. Neither call stores a row.
    ASSERT_TRUE(RunMain("local ok, msg = AddItem(501) "
                        "assert(ok == false and msg == '6th argment is must number', msg) "
                        "ok, msg = AddItemIdentifiedDesc() "
                        "assert(ok == false and msg == '2nd argment is must string', msg) "
                        "return true, 'good'"));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ItemInfoMgrTest, FailuresAreCaptionedWithTheManager)
{
    // The text that main returns with false is put after "error found :" in the box.
    EXPECT_FALSE(RunMain("AddItem(1, 'a', 'b', 'c', 'd', 0, 0) return false, 'row 2'"));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].caption, "CItemInfoMgr");
    EXPECT_EQ(shown.boxes[0].text, "error found :row 2");
    EXPECT_EQ(Rows().size(), 1u);  // rows stored before the failure stay
}

TEST_F(ItemInfoMgrTest, TableTextsOutliveTheManager)
{
    ASSERT_TRUE(RunMain("AddItem(1, 'unid', 'b', 'ident', 'd', 0, 0) return true, 'good'"));
    // Kept until the end of the test, because the table's names are plain pointers to texts that
    // have to stay valid after the manager is destroyed.
    auto rows = CItemInfoMgr::GetInstance()->ShareRows();
    std::map<int32_t, ITEM_DESC> table;
    CItemInfoMgr::GetInstance()->SetItemInfo(table);
    // Changing the manager's rows afterwards leaves the handed-out texts alone.
    CItemInfoMgr::GetInstance()->SetIdentifiedNames(1, std::string(100, 'x').c_str(), "r");
    CItemInfoMgr::DestroyInstance();
    EXPECT_STREQ(table[1].m_identifiedName, "ident");
    EXPECT_STREQ(table[1].m_unidentifiedName, "unid");
    // Gives TearDown an instance to destroy again.
    ASSERT_TRUE(CItemInfoMgr::CreateInstance());
}

}  // namespace
