// The local world's zone script sends the user's items as the map is
// entered: its timed packets reach the game mode and the session holds the
// Apple Tarts and the Ember Card, with the Oak Staff in the weapon hand and
// the Leather Cap on the head.
#include "data/data_test_env.h"
#include "data/items/item_info.h"
#include "fake_move_services.h"
#include "game_services_fixture.h"
#include "local_world_zone.h"

using namespace gametest;

namespace {

class LocalWorldItemsTest : public GameServicesTest {
protected:
    // The map is entered with nothing held: the zone's packets at entry
    // reach the game mode.
    void EnterZone(const testserver::ZoneScript& script) {
        g_session.m_inventoryList.clear();
        for (ITEM_INFO& item : g_session.m_equipment) item.Clear();
        testserver::ScriptClock clock(script.rules.timed);
        clock.Start(0);
        for (const std::vector<uint8_t>& packet : clock.Due(0)) Deliver(packet);
        mode->PumpPackets();
    }

    datatest::FakeText text;
    FakeMoveServices moves;  // the parameter lines sent beside the items
};

TEST_F(LocalWorldItemsTest, TheZoneSendsTheInventoryAtEntry) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;

    EnterZone(*script);

    ASSERT_EQ(g_session.m_inventoryList.size(), 2u);
    EXPECT_EQ(g_session.m_inventoryList.front().m_itemName, "7001");
    EXPECT_EQ(g_session.m_inventoryList.front().m_num, 5);
    EXPECT_EQ(g_session.m_inventoryList.back().m_itemName, "7401");
    EXPECT_EQ(g_session.m_equipment[1].m_itemName, "7102");
    EXPECT_EQ(g_session.m_equipment[8].m_itemName, "7201");
    EXPECT_EQ(g_session.m_equipment[8].m_equipValue, 7);  // the sample headgear
    g_session.m_inventoryList.clear();
    for (ITEM_INFO& item : g_session.m_equipment) item.Clear();
}

TEST_F(LocalWorldItemsTest, TakingTheCapOffIsAnsweredAndTheCapGoesToTheBag) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    EnterZone(*script);
    ASSERT_EQ(g_session.m_equipment[8].m_itemIndex, 5);
    Sent();

    // The equipment window's double click on the cap: take off slot 8.
    mode->SendMsg(20, 8, 0);
    const std::vector<uint8_t> request = Sent();
    ASSERT_EQ(request, (std::vector<uint8_t>{0xAB, 0x00, 0x05, 0x00}));
    const auto answers = testserver::Answers(script->rules, request);
    ASSERT_EQ(answers.size(), 2u);  // 0x00AC, then the bag and the worn lists together
    EXPECT_EQ(answers[0], (std::vector<uint8_t>{0xAC, 0x00, 0x05, 0x00, 0x00, 0x01, 0x01}));
    for (const std::vector<uint8_t>& packet : answers) Deliver(packet);
    mode->PumpPackets();
    EXPECT_EQ(g_session.m_equipment[8].m_itemIndex, 0);
    EXPECT_EQ(g_session.m_equipment[1].m_itemName, "7102");
    EXPECT_EQ(g_session.FindInventoryItem(5).m_itemName, "7201");
    g_session.m_inventoryList.clear();
    for (ITEM_INFO& item : g_session.m_equipment) item.Clear();
}

} // namespace
