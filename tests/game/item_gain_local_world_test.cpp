// The local world's lantern keeper, talked to, gives the user an Apple
// Tart: the zone script's answer to the contact request reaches the game
// mode, the session holds the tart and the chat says what was obtained.
#include "../data/data_test_env.h"
#include "../session/recording_session_windows.h"
#include "data/items/item_info_mgr.h"
#include "data/items/item_tables.h"
#include "game/mode_messages.h"
#include "game_services_fixture.h"
#include "local_world_zone.h"
#include "testserver/script_rules.h"

using namespace gametest;

namespace {

constexpr int32_t kKeeper = 110002;

class LocalWorldGainTest : public GameServicesTest {
protected:
    LocalWorldGainTest() {
        EXPECT_TRUE(CItemInfoMgr::CreateInstance());
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(7001, "Apple Tart", "apple_tart");
        LoadItemTables();
        shell::Install<ISessionWindows>(&sessionWindows);
        g_session.ClearItemsAndEquipment();
    }
    ~LocalWorldGainTest() override {
        shell::Install<ISessionWindows>(nullptr);
        CItemInfoMgr::DestroyInstance();
        LoadItemTables();
    }
    datatest::FakeText text;
    RecordingSessionWindows sessionWindows;
};

TEST_F(LocalWorldGainTest, TheLanternKeeperGivesAnAppleTart) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;

    client.texts[153] = "%s %d obtained.";
    // The client's contact request for the keeper, as talking to it sends it.
    const game::NpcContact keeper{kKeeper, 60, 1};
    mode->SendMsg(mode_msg::kContactNpc, reinterpret_cast<intptr_t>(&keeper));
    const std::vector<uint8_t> contact = Sent();
    ASSERT_GE(contact.size(), 6u);
    const auto answers = testserver::Answers(script->rules, contact);
    ASSERT_FALSE(answers.empty());
    for (const std::vector<uint8_t>& packet : answers) Deliver(packet);
    mode->PumpPackets();

    const ITEM_INFO tart = g_session.FindInventoryItem(2);
    EXPECT_EQ(tart.m_itemName, "7001");
    EXPECT_EQ(tart.m_num, 1);
    bool told = false;
    for (const ChatUi& ui : chat.ui) told = told || (ui.message == 1 && ui.text == "Apple Tart 1 obtained.");
    EXPECT_TRUE(told);
}

} // namespace
