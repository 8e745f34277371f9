/*
 * Checks the town facility table from three sides: direct adds and lookups, the Lua callback with
 * script loading, and the minimap window that turns rows into buttons. Rows go in through
 * AddTownInfo, its callback or a script's main, and come back through GetTownInfo by map name and
 * row index. They all share the one CTownInfoMgr instance, so the fixture must create it before a
 * row is added.
 */
#include "data/tables/town_info_mgr.h"

#include <gtest/gtest.h>

#include "data/data_test_env.h"
#include "data/tables/lua_call.h"
#include "../../game/fake_route_finder.h"
#include "table_writer.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/hud/minimap_zoom_wnd.h"

using tabletest::CallCallback;

namespace {

// The expected path is converted to code page 949 because the table's icon names are compared byte
// for byte; a failed conversion gives "?", which shows up as a mismatch.
std::string Icon(const char* file)
{
    return tables::ToCp949(std::string("유저인터페이스\\Information\\") + file).value_or("?");
}

// A fatal failure in SetUp skips the test body, so Mgr() is not reached without an instance. A new
// instance per test keeps one test's rows out of the next one's indexes.
class TownInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CTownInfoMgr::CreateInstance()); }
    void TearDown() override { CTownInfoMgr::DestroyInstance(); }
    CTownInfoMgr& Mgr() { return *CTownInfoMgr::GetInstance(); }
};

TEST_F(TownInfoTest, RowsAreFoundByTheWorldNameCutAtItsFirstDot)
{
    Mgr().AddTownInfo("thornvale", "Tool Shop", 10, 20, 0);
    Mgr().AddTownInfo("thornvale", "Forge", 30, 40, 3);
    Mgr().AddTownInfo("thornvale", "Forge", 30, 40, 3);  // both kept
    // The stored name keeps its dot, but a lookup of "odd.map" is cut to "odd", so this row is not
    // reached below.
    Mgr().AddTownInfo("odd.map", "Hidden", 1, 1, 4);

    const TOWN_INFO first = Mgr().GetTownInfo("thornvale.rsw", 0);
    EXPECT_EQ(first.m_name, "Tool Shop");
    EXPECT_EQ(first.m_iconName, Icon("Store.bmp"));
    EXPECT_EQ(Mgr().GetTownInfo("thornvale", 0).m_name, "Tool Shop");
    EXPECT_EQ(Mgr().GetTownInfo("thornvale.a.b", 1).m_x, 30);
    EXPECT_EQ(Mgr().GetTownInfo("thornvale", 2).m_iconName, Icon("Smithy.bmp"));
    // Three rows give indexes 0 to 2, so 3 is just past the end and -1 just before the start.
    for (int index : {3, -1}) {
        const TOWN_INFO none = Mgr().GetTownInfo("thornvale", index);
        EXPECT_TRUE(none.m_name.empty() && none.m_iconName.empty()) << index;
        EXPECT_EQ(none.m_x, -1);
        EXPECT_EQ(none.m_y, -1);
    }
    EXPECT_TRUE(Mgr().GetTownInfo("odd.map", 0).m_iconName.empty());
    EXPECT_TRUE(Mgr().GetTownInfo("nowhere", 0).m_iconName.empty());
}

TEST_F(TownInfoTest, AddTownInfoChecksItsArguments)
{
    struct Case {
        const char* args;
        const char* answer;
    };
    // Lua's own conversions count as valid: the number 5 passes as a string and '3' as a number.
    // With only 1, 2, 3 on the stack they stand for the third to fifth arguments, so the second is
    // the first found absent.
    const Case cases[] = {
        {"'mirefen', 'Armour', 10.9, -3.7, 2", "true good"},
        {"'mirefen', 5, 1, 2, '3'", "true good"},
        {"'mirefen', 'x', 1, 2, 'inn'", "false 5th argment is must number"},
        {"'mirefen', 'x', 1, 'y', 2", "false 4th argment is must number"},
        {"'mirefen', {}, 1, 2, 3", "false 2nd argment is must string"},
        {"nil, 'x', 1, 2, 3", "false 1st argment is must string"},
        {"'mirefen', 'x', 1, 2, 7", "false 5th argment is must be a facility kind from 0 to 6"},
        {"'mirefen', 'x', 1, 2, -1", "false 5th argment is must be a facility kind from 0 to 6"},
        {"1, 2, 3", "false 2nd argment is must string"},  // nothing below the arguments is read
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallCallback(TownInfo_AddTownInfo, c.args), c.answer) << c.args;

    // Fractions are dropped toward zero: 10.9 becomes 10 and -3.7 becomes -3, not -4.
    const TOWN_INFO armour = Mgr().GetTownInfo("mirefen", 0);
    EXPECT_EQ(armour.m_x, 10);
    EXPECT_EQ(armour.m_y, -3);
    EXPECT_EQ(armour.m_iconName, Icon("ArmorShops.bmp"));
    const TOWN_INFO numbered = Mgr().GetTownInfo("mirefen", 1);
    EXPECT_EQ(numbered.m_name, "5");
    EXPECT_EQ(numbered.m_iconName, Icon("Smithy.bmp"));
    // Only the two accepted calls left rows; the refused ones added nothing.
    EXPECT_TRUE(Mgr().GetTownInfo("mirefen", 2).m_iconName.empty());
}

TEST_F(TownInfoTest, InitShowsTheScriptsFailures)
{
    datatest::BoxRecorder shown;
    datatest::TempWorkDir dir;
    dir.Write("System/Towninfo.lub", "function main() AddTownInfo('a', 'b', 1, 2, 5) return true, 'good' end");
    EXPECT_TRUE(Mgr().Init());
    EXPECT_EQ(Mgr().GetTownInfo("a.rsw", 0).m_iconName, Icon("Inn.bmp"));

    dir.Write("System/fail.lub", "function main() return false, 'row 9' end");
    // A true first value is not enough: main must also return a string.
    dir.Write("System/nostring.lub", "function main() return true end");
    EXPECT_FALSE(Mgr().Init("System/fail.lub"));
    EXPECT_FALSE(Mgr().Init("System/nostring.lub"));
    ASSERT_EQ(shown.boxes.size(), 2u);
    EXPECT_EQ(shown.boxes[0].caption, "CTownInfoMgr");
    EXPECT_EQ(shown.boxes[0].text, "error found :row 9");
    EXPECT_EQ(shown.boxes[1].text, "second return value is not string...");
}

TEST_F(TownInfoTest, MinimapFacilityButtonsNavigateToTheirCell)
{
    Mgr().AddTownInfo("thornvale", "Tool Shop", 10, 20, 0);
    Mgr().AddTownInfo("thornvale", "Inn", 55, 66, 5);
    gametest::FakeRouteFinder navi;
    UIMinimapZoomWnd wnd(g_windowMgr, [] { return std::string("thornvale.rsw"); }, navi);
    wnd.Create(145, 128);
    ASSERT_EQ(wnd.m_facilityButtons.size(), 2u);
    EXPECT_EQ(wnd.m_facilityButtons[1]->m_id, 1001);
    EXPECT_EQ(wnd.m_facilityButtons[1]->m_tooltip, "Inn");

    // Command 1001 belongs to the second row, hence the Inn's cell 55, 66. The single request
    // proves that 1002 added none.
    wnd.SendMsg(nullptr, UIWindow::kMsgCommand, 1001);
    wnd.SendMsg(nullptr, UIWindow::kMsgCommand, 1002);  // no facility: nothing
    ASSERT_EQ(navi.m_requests.size(), 1u);
    const NAVI_REQUEST& r = navi.m_requests[0];
    EXPECT_EQ(r.m_mapName, "thornvale");
    EXPECT_EQ(r.m_type, 0);
    EXPECT_EQ(r.m_flags, 5);
    EXPECT_EQ(r.m_flagByte, 1);
    EXPECT_EQ(r.m_x, 55);
    EXPECT_EQ(r.m_y, 66);
    EXPECT_EQ(r.m_id, 1002);
}

}  // namespace
