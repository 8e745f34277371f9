// The local world's lantern keeper talked to through the real windows: the
// zone script answers each request the game mode sends, the window manager
// opens the dialogue, the menu and the number input, and the keys go the
// way a person's do (Enter, Down) through the manager's key routing. The
// requests leave byte for byte as the writers make them. The pedlar's
// greeting leads into his shop's choice box; the keeper's crafting, refine
// and repair lists lead to their requests and his answers.
#include <string>
#include <vector>

#include "app/adapters/game/client_game_neighbours.h"
#include "game/mode_messages.h"
#include "game_services_fixture.h"
#include "local_world_zone.h"
#include "packets/character_packets_requests.h"
#include "packets/npc_packets.h"
#include "testserver/zone_appear.h"
#include "testserver/zone_talk.h"
#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_list_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/window_services.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/items/trade/choose_sell_buy_wnd.h"
#include "windows/quest/npc_input_wnds.h"
#include "windows/items/crafting/crafting_windows.h"
#include "windows/items/crafting/list_choice_wnd.h"
#include "windows/items/crafting/make_target_process_wnd.h"
#include "../data/data_test_env.h"
#include "../ui/fake_window_services.h"

using namespace gametest;

namespace {

constexpr uint32_t kKeeper = 110002, kPedlar = 110030;
constexpr int kEnter = 13, kDown = 40;

// The windows' services over the real manager; mode messages go to the
// game mode, as the client's current mode.
struct ManagerServices final : FakeWindowServices {
    explicit ManagerServices(UIWindowMgr& manager) : mgr(manager) {}
    void QueueWindowDelete(UIWindow* w) override { mgr.QueueWindowDelete(w); }
    void SetFocusWindow(UIWindow* w) override { mgr.SetFocusWindow(w); }
    UIWindow* GetFocusWindow() override { return mgr.GetFocusWindow(); }
    UIWindow* OpenWindowById(int id) override { return mgr.OpenWindowById(id); }
    UIWindow* FindWindowById(int id) override { return mgr.FindWindowById(id); }
    void CloseWindowById(int id) override { mgr.CloseWindowById(id); }
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        FakeWindowServices::SendModeMsg(message, a, b);
        if (mode) mode->SendMsg(message, a, b);
    }
    UIWindowMgr& mgr;
    CGameMode* mode = nullptr;
};

class NpcConversationTest : public GameServicesTest {
protected:
    NpcConversationTest() {
        messages.emplace();
        mgr.SetScreenSize(800, 600);
        shell::Install<IWindowServices>(&services);
        RegisterNpcDialogueWindows();
        RegisterNpcInputWindows();
        CDialogueReplyGuard::Reset();
        // The game mode again, with the real windows.
        Leave();
        mode = std::make_unique<RecordingGameMode>(
            game::GameNeighbours{frame, map, gameWindows, client, names, support, input, chat}, connection, clock);
        Enter();
        SetGrid(400, 400);
        services.mode = mode.get();
        std::string error;
        script = LoadLocalWorldZone(&error);
        EXPECT_TRUE(script) << error;
        if (script) talking.emplace(script->talks);
        if (script) Answer(testserver::AppearStream(script->appears));
    }
    ~NpcConversationTest() override {
        Leave();
        mode.reset();
        mgr.SetFocusWindow(nullptr);
        mgr.DestroyAllWindows();
        UnregisterNpcInputWindows();
        UnregisterNpcDialogueWindows();
        CDialogueReplyGuard::Reset();
        shell::Install<IWindowServices>(nullptr);
    }

    // The packets the server sends, received and handled.
    void Answer(const std::vector<uint8_t>& bytes) {
        if (bytes.empty()) return;
        Deliver(bytes);
        mode->PumpPackets();
    }
    // What the client sent since the last call, answered by the zone script.
    std::vector<uint8_t> SendAndAnswer() {
        const std::vector<uint8_t> sent = Sent();
        if (sent.size() < 2 || !talking) return sent;
        for (const std::vector<uint8_t>& packet : talking->Answer(uint16_t(sent[0] | sent[1] << 8), sent))
            Answer(packet);
        mgr.PurgeDeletedWindows();
        return sent;
    }
    // A key pressed, a moment after the last (the window procedure hands
    // the manager key presses).
    void Key(int vk) {
        services.now += 400;
        mgr.HandleKeyInput(vk, 1, true);
    }
    void Contact(uint32_t npc = kKeeper, int job = 60) {
        const game::NpcContact contact{int32_t(npc), job, 1};
        mode->SendMsg(mode_msg::kContactNpc, reinterpret_cast<intptr_t>(&contact));
        SendAndAnswer();
    }
    UISayDialogWnd* Dialogue() { return dynamic_cast<UISayDialogWnd*>(mgr.FindWindowById(window_ids::kNpcDialogueWnd)); }
    UIChooseWnd* Menu() { return dynamic_cast<UIChooseWnd*>(mgr.FindWindowById(window_ids::kNpcChoiceWnd)); }

    struct Messages {
        Messages() { LoadMsgStringTable(); }
        ~Messages() { ResetMsgStringTable(); }
    };
    std::optional<Messages> messages;
    UIWindowMgr mgr;
    ManagerServices services{mgr};
    ClientGameWindows gameWindows{mgr};
    std::optional<testserver::ZoneScript> script;
    std::optional<testserver::ZoneTalking> talking;
};

TEST_F(NpcConversationTest, TheKeeperGreetsTurnsThePageAndPricesThreeLanterns) {
    Contact();
    UISayDialogWnd* say = Dialogue();
    ASSERT_NE(say, nullptr);
    ASSERT_FALSE(say->Lines().empty());
    EXPECT_EQ(say->Lines()[0], "^FF0000Evening^000000, traveller.");
    ASSERT_EQ(say->m_buttons.size(), 1u);  // next

    // Enter turns the page: the next request, then the second page.
    Key(kEnter);
    EXPECT_EQ(SendAndAnswer(), packets::LongRequest(0x00B9, kKeeper));
    ASSERT_EQ(Dialogue(), say);
    std::string page;  // the second page alone, wrapped into lines
    for (const std::string& line : say->Lines()) page += line + " ";
    EXPECT_EQ(page.find("Evening"), std::string::npos);
    EXPECT_NE(page.find("The frogs of the"), std::string::npos);

    // Enter again brings the menu; Down and Enter choose "Buy a lantern".
    Key(kEnter);
    EXPECT_EQ(SendAndAnswer(), packets::LongRequest(0x00B9, kKeeper));
    UIChooseWnd* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_listBox->m_items,
              (std::vector<std::string>{"Ask about the frogs", "Buy a lantern", "Leave", "Make a Reed Torch",
                                        "See to my sword"}));
    Key(kDown);
    Key(kEnter);
    EXPECT_EQ(SendAndAnswer(), packets::NpcMenuChoice(kKeeper, 2));
    EXPECT_EQ(Menu(), nullptr);

    // The number input opens with "0" chosen; 3 and Enter ask the price.
    auto* number = dynamic_cast<UINpcEditDialogWnd*>(mgr.FindWindowById(window_ids::kNpcNumberInputWnd));
    ASSERT_NE(number, nullptr);
    number->m_edit->SetText("3");
    Key(kEnter);
    EXPECT_EQ(SendAndAnswer(), packets::NpcNumber(kKeeper, 3));
    EXPECT_EQ(mgr.FindWindowById(window_ids::kNpcNumberInputWnd), nullptr);
    ASSERT_EQ(Dialogue(), say);
    bool priced = false;
    for (const std::string& line : say->Lines()) priced = priced || line.find("150 Coin") != std::string::npos;
    EXPECT_TRUE(priced);

    // The close button: Enter closes the dialogue (0x0146).
    ASSERT_EQ(say->m_buttons.size(), 1u);
    Key(kEnter);
    EXPECT_EQ(SendAndAnswer(), packets::LongRequest(0x0146, kKeeper));
    EXPECT_EQ(Dialogue(), nullptr);
    EXPECT_EQ(mode->m_actionLocked, 0);
}

TEST_F(NpcConversationTest, LeaveClosesTheDialogue) {
    Contact();
    Key(kEnter);
    SendAndAnswer();
    Key(kEnter);
    SendAndAnswer();
    ASSERT_NE(Menu(), nullptr);
    Key(kDown);
    Key(kDown);
    Key(kEnter);
    EXPECT_EQ(SendAndAnswer(), packets::NpcMenuChoice(kKeeper, 3));
    UISayDialogWnd* say = Dialogue();
    ASSERT_NE(say, nullptr);
    ASSERT_EQ(say->m_buttons.size(), 1u);
    EXPECT_EQ(say->m_defaultId, UISayDialogWnd::kCloseTargetId);
    Key(kEnter);
    EXPECT_EQ(SendAndAnswer(), packets::LongRequest(0x0146, kKeeper));
    EXPECT_EQ(Dialogue(), nullptr);
}

TEST_F(NpcConversationTest, ThePedlarsGreetingLeadsIntoHisShop) {
    RegisterChooseSellBuyWnd();
    Contact(kPedlar, 61);
    UISayDialogWnd* say = Dialogue();
    ASSERT_NE(say, nullptr);
    ASSERT_FALSE(say->Lines().empty());
    EXPECT_EQ(say->Lines()[0].rfind("Brannock Tew : ", 0), 0u);
    UIChooseWnd* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_listBox->m_items, (std::vector<std::string>{"Show me your wares", "Not today"}));
    EXPECT_EQ(mgr.FindWindowById(UIChooseSellBuyWnd::kWindowId), nullptr) << "not before the choice";

    // Enter chooses his wares: the dialogue offers its close button and the
    // buy or sell box opens.
    Key(kEnter);
    EXPECT_EQ(SendAndAnswer(), packets::NpcMenuChoice(kPedlar, 1));
    EXPECT_NE(mgr.FindWindowById(UIChooseSellBuyWnd::kWindowId), nullptr);
    ASSERT_EQ(Dialogue(), say);
    EXPECT_EQ(say->m_defaultId, UISayDialogWnd::kCloseTargetId);
    mgr.DestroyAllWindows();
    UnregisterChooseSellBuyWnd();
}

// "Make a Reed Torch" hands over the two materials and offers the torch;
// its material window takes them from the bag and OK asks for the torch.
// "See to my sword" offers Rowan's Iron Sword to refine or to mend. Each
// request leaves byte for byte and the local world answers it; a second
// refine list joins the first, a second repair list replaces it.
TEST_F(NpcConversationTest, TheKeeperOffersTheTorchAndRowansSword) {
    RegisterCraftingWindows();
    datatest::FakeText texts;  // the item names' texts
    const auto menuChoice = [&](std::vector<int> downs) {
        Contact();
        Key(kEnter);
        SendAndAnswer();
        Key(kEnter);
        SendAndAnswer();
        for (const int steps : downs) {
            EXPECT_NE(Menu(), nullptr);
            for (int i = 0; i < steps; ++i) Key(kDown);
            Key(kEnter);
            SendAndAnswer();
        }
        // The last page's close button has the keys first: Enter closes the talk.
        Key(kEnter);
        EXPECT_EQ(SendAndAnswer(), packets::LongRequest(0x0146, kKeeper));
    };
    // Enter, as a person presses it, on the list or material window left open.
    const auto enter = [&] {
        Sent();
        Key(kEnter);
        mgr.PurgeDeletedWindows();
        return Sent();
    };
    // The ids of the local world's answers to a request, which the client is given.
    const auto answered = [&](const std::vector<uint8_t>& request) {
        std::vector<int> ids;
        for (const std::vector<uint8_t>& packet : testserver::Answers(script->rules, request)) {
            ids.push_back(packet[0] | packet[1] << 8);
            Answer(packet);
        }
        return ids;
    };

    menuChoice({3});
    auto* list = dynamic_cast<UIListChoiceWnd*>(mgr.FindWindowById(window_ids::kMakeTargetListWnd));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_itemIds, std::vector<int>{7103});
    EXPECT_EQ(g_session.FindInventoryItem(7).GetItemId(), 994);
    EXPECT_EQ(g_session.FindInventoryItem(8).GetItemId(), 1000);
    EXPECT_TRUE(enter().empty()) << "the choice opens the material window";
    auto* materials = dynamic_cast<UIMakeTargetProcessWnd*>(mgr.FindWindowById(window_ids::kMakeTargetProcessWnd));
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->m_targetItemId, 7103);
    static const int kDragKey = 0;
    const auto* drag = reinterpret_cast<const DRAG_INFO*>(&kDragKey);
    for (const int32_t index : {7, 8}) {
        services.dragFields[drag] = DragFields{false, 1, index, 0};
        materials->DragAndDrop(10, 10, drag);
    }
    EXPECT_EQ(g_session.FindInventoryItem(7).m_itemIndex, 0) << "the flint lies in its cell";
    const std::vector<uint8_t> make = enter();
    EXPECT_EQ(make, (std::vector<uint8_t>{0x8e, 0x01, 0xbf, 0x1b, 0xe2, 0x03, 0xe8, 0x03, 0x00, 0x00}));
    EXPECT_EQ(mgr.FindWindowById(window_ids::kMakeTargetProcessWnd), nullptr);
    EXPECT_EQ(answered(make), (std::vector<int>{0x018F, 0x0990}));
    EXPECT_EQ(g_session.FindInventoryItem(9).GetItemId(), 7103) << "the torch is in the bag";

    menuChoice({4, 0});
    ASSERT_NE(mgr.FindWindowById(window_ids::kRefineWnd), nullptr);
    const std::vector<uint8_t> refine = enter();
    EXPECT_EQ(refine, (std::vector<uint8_t>{0x22, 0x02, 0x06, 0x00, 0x00, 0x00}));
    EXPECT_EQ(mgr.FindWindowById(window_ids::kRefineWnd), nullptr);
    EXPECT_EQ(answered(refine), (std::vector<int>{0x0223, 0x0188})) << "told upgraded, then the new level";

    menuChoice({4, 1});
    ASSERT_NE(mgr.FindWindowById(window_ids::kRepairWnd), nullptr);
    std::vector<uint8_t> repair = {0xfd, 0x01, 0x06, 0x00, 0xbd, 0x1b};
    repair.resize(15, 0);
    EXPECT_EQ(enter(), repair);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kRepairWnd), nullptr);
    EXPECT_EQ(answered(repair), std::vector<int>{0x01FE});

    // A second refine list joins the open window; a second repair list
    // replaces the first.
    const auto lines = [&](int windowId) {
        auto* window = dynamic_cast<UIListChoiceWnd*>(mgr.FindWindowById(windowId));
        return window ? window->m_itemIds : std::vector<int>{};
    };
    for (const uint16_t id : {uint16_t(0x0221), uint16_t(0x01FC)}) {
        Answer(packets::OfferedItemList(id, {{6, 7101}}));
        Answer(packets::OfferedItemList(id, {{4, 7102}}));
    }
    EXPECT_EQ(lines(window_ids::kRefineWnd), (std::vector<int>{7101, 7102}));
    EXPECT_EQ(lines(window_ids::kRepairWnd), std::vector<int>{7102});
    mgr.PurgeDeletedWindows();
    UnregisterCraftingWindows();
}

} // namespace
