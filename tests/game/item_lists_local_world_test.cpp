// The local world's zone script sends the user's items as the map is
// entered: its timed packets reach the game mode and the session holds the
// Apple Tarts and the Ember Card, with the Iron Sword in the weapon hand.
#include "data/data_test_env.h"
#include "data/items/item_info.h"
#include "fake_move_services.h"
#include "game_services_fixture.h"
#include "local_world_zone.h"

using namespace gametest;

namespace {

class LocalWorldItemsTest : public GameServicesTest {
protected:
    datatest::FakeText text;
    FakeMoveServices moves;  // the parameter lines sent beside the items
};

TEST_F(LocalWorldItemsTest, TheZoneSendsTheInventoryAtEntry) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;

    g_session.m_inventoryList.clear();
    for (ITEM_INFO& item : g_session.m_equipment) item.Clear();
    testserver::ScriptClock clock(script->rules.timed);
    clock.Start(0);
    for (const std::vector<uint8_t>& packet : clock.Due(0)) Deliver(packet);
    mode->PumpPackets();

    ASSERT_EQ(g_session.m_inventoryList.size(), 2u);
    EXPECT_EQ(g_session.m_inventoryList.front().m_itemName, "7001");
    EXPECT_EQ(g_session.m_inventoryList.front().m_num, 5);
    EXPECT_EQ(g_session.m_inventoryList.back().m_itemName, "7401");
    EXPECT_EQ(g_session.m_equipment[1].m_itemName, "7101");
    g_session.m_inventoryList.clear();
    for (ITEM_INFO& item : g_session.m_equipment) item.Clear();
}

} // namespace
