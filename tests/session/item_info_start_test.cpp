// Start-up's first session call creates the item-information manager; a
// table script that cannot be read is told in a box and start-up goes on.
#include "data/data_test_env.h"
#include "data/items/item_info_mgr.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SessionItemInfo, AMissingTableScriptIsToldAndTheManagerStays) {
    datatest::TempWorkDir folder;
    datatest::BoxRecorder boxes;
    datatest::FakeText text;
    ASSERT_EQ(CItemInfoMgr::GetInstance(), nullptr);
    {
        auto s = std::make_unique<CSession>();
        EXPECT_EQ(CItemInfoMgr::GetInstance(), nullptr) << "construction has no side effects";
        s->CreateItemInfoMgr();
        EXPECT_NE(CItemInfoMgr::GetInstance(), nullptr);
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes.back().caption, "Error");
        EXPECT_EQ(boxes.boxes.back().text, "ItemInfo file Init");
    }
    EXPECT_EQ(CItemInfoMgr::GetInstance(), nullptr) << "the session that made it deletes it";
}

} // namespace
