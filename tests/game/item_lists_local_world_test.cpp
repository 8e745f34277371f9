// The local world's zone script sends the user's items as the map is
// entered: its timed packets reach the game mode and the session holds the
// Apple Tarts, the Ember Card and the Iron Sword, with the Oak Staff in the
// weapon hand and the Leather Cap on the head; it answers the inventory's
// use, drop and wear requests.
#include <utility>

#include "data/data_test_env.h"
#include "data/items/item_info.h"
#include "fake_move_services.h"
#include "game/mode_messages.h"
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

    ASSERT_EQ(g_session.m_inventoryList.size(), 3u);
    EXPECT_EQ(g_session.m_inventoryList.front().m_itemName, "7001");
    EXPECT_EQ(g_session.m_inventoryList.front().m_num, 5);
    EXPECT_EQ(g_session.FindInventoryItem(3).m_itemName, "7401");
    EXPECT_EQ(g_session.FindInventoryItem(6).m_itemName, "7101");  // the Iron Sword, in the bag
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
    mode->SendMsg(mode_msg::kUnequipItem, 8, 0);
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

// The inventory's requests answered by the zone: a tart eaten, two tarts
// dropped, the Iron Sword worn in the staff's place.
TEST_F(LocalWorldItemsTest, UseDropAndWearAreAnswered) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    const int32_t previousAid = std::exchange(g_session.m_aid, 2000001);  // the local world's account
    EnterZone(*script);
    Sent();
    const auto answer = [&](const std::vector<uint8_t>& request) {
        for (const std::vector<uint8_t>& packet : testserver::Answers(script->rules, request)) Deliver(packet);
        mode->PumpPackets();
    };
    mode->SendMsg(mode_msg::kUseItem, 2);
    answer(Sent());
    EXPECT_EQ(g_session.FindInventoryItem(2).m_num, 4);
    clock.Advance(3000);
    mode->SendMsg(mode_msg::kDropItem, 2, 2);
    answer(Sent());
    EXPECT_EQ(g_session.FindInventoryItem(2).m_num, 2);
    clock.Advance(3000);
    mode->SendMsg(mode_msg::kEquipItem, 6, 2);
    const std::vector<uint8_t> wear = Sent();
    ASSERT_EQ(wear, (std::vector<uint8_t>{0x98, 0x09, 0x06, 0x00, 0x02, 0x00, 0x00, 0x00}));
    answer(wear);
    EXPECT_EQ(g_session.m_equipment[1].m_itemName, "7101");
    g_session.m_aid = previousAid;
    g_session.m_inventoryList.clear();
    for (ITEM_INFO& item : g_session.m_equipment) item.Clear();
}

} // namespace
