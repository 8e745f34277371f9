// Runs the table writer tool and reads its sample set back the way the
// client does: the precompiled item script, then the item text tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/data_test_env.h"
#include "data/items/item_info.h"
#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"

using datatest::BoxRecorder;
using datatest::FakeText;
using datatest::TempWorkDir;

namespace {

TEST(SampleTables, WriterOutputLoads)
{
    BoxRecorder shown;
    TempWorkDir dir;
    FakeText text;  // the default service
    const std::string command = std::string(QV_WRITE_TABLES) + " '" + dir.path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    ASSERT_TRUE(CItemInfoMgr::CreateInstance());
    ASSERT_TRUE(CItemInfoMgr::GetInstance()->Init());
    LoadItemTables();
    CItemInfoMgr::DestroyInstance();
    EXPECT_TRUE(shown.boxes.empty());

    const ITEM_DESC& tart = GetItemTableEntry(7001);
    EXPECT_STREQ(tart.m_identifiedName, "Apple Tart");
    ASSERT_EQ(tart.m_identifiedDesc.size(), 2u);
    EXPECT_STREQ(tart.m_identifiedDesc[1], "Heals a little.");
    EXPECT_EQ(GetItemTableEntry(7101).m_slotCount, 3);
    EXPECT_EQ(GetItemTableEntry(7101).m_locationMask, 2);
    EXPECT_STREQ(GetCardInfo(7401).m_illustName, "ember");

    ITEM_INFO sword;
    sword.SetItemId(7101);
    sword.m_type = 4;
    sword.m_isIdentified = 1;
    sword.m_slot[0] = 7401;
    EXPECT_EQ(sword.GetDisplayName(), "Burning Iron Sword [3]");
    EXPECT_EQ(GetMetalProcessItems(7101).size(), 1u);

    CLuaBridge bridge;
    bridge.Open();
    ASSERT_TRUE(bridge.LoadFile("Lua Files\\SkillInfoz\\SkillInfo_F", true, false));
    SetSkillLookupBridge(&bridge);
    SKILL_INFO strike;
    strike.m_skillId = 5;
    EXPECT_EQ(strike.GetIdName(), "BL_STRIKE");
    EXPECT_EQ(strike.GetName(), "Strike");
    EXPECT_EQ(strike.GetLevelUseSpAmount(6), 15);
    EXPECT_TRUE(IsLevelUseSkill(28));
    EXPECT_FALSE(IsLevelUseSkill(1));
    EXPECT_FALSE(IsLevelUseSkill(999));
    // The festival skills the icon fireworks show are named, so their icons
    // (item\<name>.bmp) can be found; a skill the table lacks has no name.
    for (const int id : {9, 20, 80, 92, 2285}) EXPECT_EQ(GetSkillIdName(id), "QV_FESTIVAL_" + std::to_string(id));
    EXPECT_EQ(GetSkillIdName(21), "");
    SetSkillLookupBridge(nullptr);
    EXPECT_TRUE(shown.boxes.empty());
}

}  // namespace
