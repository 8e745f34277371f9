// A ground item: where message 4 lays it, its fall when just dropped, its
// blink, its label and its pick record.
#include <cmath>
#include <cstring>

#include "../data/data_test_env.h"
#include "actors/ground_item.h"
#include "game_actor_fixture.h"
#include "text/msg_str.h"
#include "world/pick/pick_record.h"

namespace {

// Builds an appear record, hands it to a new item in the fake world, then moves the clock and
// steps that world to check where the item lies, falls, blinks and can be picked. Info fills the
// record, Drop delivers it as a message, and StepAt sets the clock counted from the drop. The
// clock and world in m_res and the ground and picks in m_mode are shared, so tests that step read
// the clock before dropping.
class GroundItemTest : public GameActorTest {
protected:
    GroundItemTest() { LoadMsgStringTable(); }
    ~GroundItemTest() override { ResetMsgStringTable(); }
    datatest::FakeText m_text;  // the item table's texts
    ITEM_APPEAR_INFO Info(const char* idText, int dropped)
    {
        ITEM_APPEAR_INFO info{};
        std::strncpy(info.idText, idText, sizeof info.idText);
        info.objectId = 7001;
        info.cellX = 10;
        info.cellY = 12;
        info.subX = 4;
        info.subY = 12;
        info.dropped = dropped;
        info.amount = 3;
        info.identified = 1;
        info.extraValue = -5;
        return info;
    }
    // Tests keep only a reference and never delete the item. The record travels as a pointer
    // inside an integer, so it must outlive the SendMsg call; a temporary from Info does.
    CItem& Drop(const ITEM_APPEAR_INFO& info)
    {
        auto* item = new CItem;
        m_res.AddWorldObject(item);
        item->SendMsg(nullptr, CItem::kMsgAppear, reinterpret_cast<intptr_t>(&info));
        return *item;
    }
    // Steps the world at `ticks` 24-ms ticks after the drop.
    void StepAt(float ticks, uint32_t dropTime)
    {
        // The time is absolute, not added to the last step, so a test may jump ahead. Quarter
        // ticks are 6 ms, so rounding loses nothing.
        m_res.now = dropTime + uint32_t(std::lround(ticks * 24.0f));
        m_res.StepWorld();
    }
};

TEST_F(GroundItemTest, TheRecordLaysTheItemOnItsSubCell)
{
    const CItem& item = Drop(Info("512", 0));
    float x = 0, z = 0, nextX = 0, nextZ = 0;
    m_mode.CellToWorld(10, 12, x, z);
    m_mode.CellToWorld(11, 13, nextX, nextZ);
    const float cell = nextX - x;
    // Sub-cell 4 gives (4 - 8)/16 of a cell and sub-cell 12 gives (12 - 8)/16, hence the opposite
    // signs.
    EXPECT_FLOAT_EQ(item.m_position[0], x - cell * 4.0f / 16.0f);
    EXPECT_FLOAT_EQ(item.m_position[2], z + cell * 4.0f / 16.0f);
    EXPECT_EQ(item.m_position[1], m_mode.groundHeight);
    EXPECT_EQ(item.m_objectId, 7001);
    EXPECT_EQ(item.m_itemId, 512);
    EXPECT_EQ(item.m_itemIdShort, 512);
    EXPECT_EQ(item.m_identified, 1);
    EXPECT_EQ(item.m_extraValue, -5);
    EXPECT_EQ(item.m_falling, 0);
    // Without this check a shorter label would wrap size() - 3 and make substr throw.
    ASSERT_GE(item.m_label.size(), 3u);  // the name, then the amount
    EXPECT_EQ(item.m_label.substr(item.m_label.size() - 3), ": 3");
}

TEST_F(GroundItemTest, IdTextsAreReadWithinTheirBytes)
{
    ITEM_APPEAR_INFO info = Info("", 0);
    std::memset(info.idText, '9', sizeof info.idText);  // no terminator
    const CItem& unterminated = Drop(info);
    EXPECT_GT(unterminated.m_itemId, 0);  // saturated, read no further than the 32 bytes
    EXPECT_EQ(Drop(Info("potion", 0)).m_itemId, 0);
}

TEST_F(GroundItemTest, ADroppedItemRisesThenLandsAfterAboutSeventeenAndAHalfTicks)
{
    const uint32_t dropTime = m_res.now;
    CItem& item = Drop(Info("512", 1));
    const float ground = m_mode.groundHeight;
    ASSERT_EQ(item.m_falling, 1);
    EXPECT_FLOAT_EQ(item.m_position[1], ground - 15.0f);
    float highest = item.m_position[1];
    float landed = 0;
    // The bound of 40 ends the loop if the item never lands. On landing, landed holds the first
    // quarter tick at which m_falling was seen cleared, which the 0.3 tolerance below allows for.
    for (float t = 0; t < 40 && item.m_falling; t += 0.25f) {
        StepAt(t, dropTime);
        highest = std::min(highest, item.m_position[1]);  // up is a smaller y
        landed = t;
    }
    EXPECT_NEAR(ground - 15.0f - highest, 1.08f, 0.01f);
    EXPECT_NEAR(landed, 17.5f, 0.3f);
    EXPECT_EQ(item.m_position[1], ground);
    StepAt(60, dropTime);
    EXPECT_EQ(item.m_position[1], ground);
}

TEST_F(GroundItemTest, ALyingItemNeverMovesAndBlinksTwoTicksInNinetyTwo)
{
    const uint32_t dropTime = m_res.now;
    CItem& item = Drop(Info("512", 0));
    const float y = item.m_position[1];
    for (int tick = 0; tick < 2 * 92; ++tick) {
        // Sampling mid-tick keeps clear of tick edges: over two periods, ticks 90, 91, 182 and 183
        // blink.
        StepAt(float(tick) + 0.5f, dropTime);
        EXPECT_EQ(item.m_useOverrideColor, tick % 92 >= 90 ? 1 : 0) << tick;
        EXPECT_EQ(item.m_position[1], y);
    }
    EXPECT_EQ(item.m_overrideColor, CItem::kBlinkColor);
}

TEST_F(GroundItemTest, ThePickBoxIsWidenedToTheItemsMinimum)
{
    CItem& item = Drop(Info("512", 0));
    const int small[4] = {110, 200, 100, 210};  // 10 x 10, drawn right to left
    item.RegisterPickBox(small, 105, 205);
    ASSERT_EQ(m_mode.picks.size(), 1u);
    const PICK_RECORD& pick = m_mode.picks.back();
    // The swapped sides are put in order first, then 12 is added on each side, so x runs from 88
    // to 122.
    EXPECT_EQ(pick.left, 100.0f - 12.0f);
    EXPECT_EQ(pick.right, 110.0f + 12.0f);
    EXPECT_EQ(pick.top, 200.0f - 12.0f);
    EXPECT_EQ(pick.bottom, 210.0f + 12.0f);
    EXPECT_EQ(pick.id, 7001);
    EXPECT_EQ(pick.job, CItem::kPickJob);
    EXPECT_EQ(pick.kind, 1);
    EXPECT_EQ(pick.nearDepth, 300.0f);
    EXPECT_EQ(item.m_screenX, 105);

    const int large[4] = {0, 0, 50, 60};
    item.RegisterPickBox(large, 25, 30);
    EXPECT_EQ(m_mode.picks.back().right, 50.0f);
    item.m_pickable = 0;
    item.RegisterPickBox(large, 26, 31);
    // Still two records: the unpickable item added none.
    EXPECT_EQ(m_mode.picks.size(), 2u);
    EXPECT_EQ(item.m_screenX, 26);  // the screen point follows all the same
}

} // namespace
