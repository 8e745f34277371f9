// The actor menu reached as a person reaches it: the secondary button
// pressed and released over another player as platform events into the main
// window, read by the client's mouse into the game mode's input pass, which
// opens the real pop-up menu through the client's game windows. A click on
// an entry is the current mode's message 24.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../game/game_input_fixture.h"
#include "app/adapters/game/client_game_input.h"
#include "app/adapters/game/client_game_neighbours.h"
#include "world/pick/actor_pick_node.h"
#include "windows/client_input_fixture.h"
#include "windows/hud/menu_wnd.h"
#include "windows/window_harness.h"

namespace {

using platform::Event;
using platform::EventType;

constexpr int32_t kOther = 2000050;

// The client's mouse and the window manager's mouse pass; what lies under
// the pointer and the rest of the world come from the scripted input.
class ClientMouseInput final : public game::IGameInput {
public:
    ClientMouseInput(game::IGameInput& client, game::IGameInput& world) : m_client(client), m_world(world) {}
    game::MouseInput ReadMouse() override { return m_client.ReadMouse(); }
    int HandleWindowMouse() override { return m_client.HandleWindowMouse(); }
    void UpdateAllWindows() override { m_client.UpdateAllWindows(); }
    game::ModifierKeys ReadModifiers() override { return m_world.ReadModifiers(); }
    std::optional<PICK_RECORD> PickAt(int x, int y) override { return m_world.PickAt(x, y); }
    bool PointerRay(const CView& view, int x, int y, C3dRay& ray) override { return m_world.PointerRay(view, x, y, ray); }
    CPathFinder& PathFinder() override { return m_world.PathFinder(); }
    game::MapRules CurrentMapRules() override { return m_world.CurrentMapRules(); }
    game::InputOptions Options() override { return m_world.Options(); }
    bool IsReplayPlaying() override { return m_world.IsReplayPlaying(); }
    void TurnSoundListener(float longitude) override { m_world.TurnSoundListener(longitude); }
    game::PlayerWalkState PlayerWalk() override { return m_world.PlayerWalk(); }
    int ActorTeam(int32_t id) override { return m_world.ActorTeam(id); }
    void SetWhisperName(const std::string& name) override { m_world.SetWhisperName(name); }

private:
    game::IGameInput& m_client;
    game::IGameInput& m_world;
};

class MenuInputTest : public gametest::GameInputTest {
protected:
    MenuInputTest() {
        EXPECT_TRUE(clientInput.Open(harness));
        RegisterMenuWnd();
        // The game mode again, on the client's mouse and windows; the user's
        // character and the ground as the input fixture made them.
        Leave();
        mode = std::make_unique<gametest::RecordingGameMode>(
            game::GameNeighbours{frame, map, gameWindows, client, names, support, mouseInput, chat}, connection, clock);
        Enter();
        SetGrid(kSize, kSize);
        BuildQuadTree();
        player = new gametest::InputRecordingPlayer;
        mode->World()->m_objects.push_back(player);
        mode->World()->m_player = player;
        PlacePlayer(kPlayerCell, kPlayerCell);
    }
    ~MenuInputTest() override {
        Leave();
        clientInput.Close();
        UnregisterMenuWnd();
    }
    // One frame: the event, then the game mode's two input passes.
    void Frame(const Event& e) {
        clientInput.backend.lastWindow->PushEvent(e);
        PumpWindowMessages();
        mode->ProcessInput();
        mode->ProcessInput();
        harness.AdvanceMs(40);
    }
    static Event Secondary(EventType type, int x, int y) {
        Event e = windows_test::ClientInput::Mouse(type, x, y);
        e.button = platform::MouseButton::Right;
        return e;
    }
    UIMenuWnd* Menu() { return dynamic_cast<UIMenuWnd*>(g_windowMgr.FindWindowById(UIMenuWnd::kWindowId)); }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ClientInput clientInput;
    CActorPickNode noPicks;  // the pick comes from the scripted input
    ClientGameInput realInput{g_windowMgr, noPicks};
    ClientMouseInput mouseInput{realInput, input};
    ClientGameWindows gameWindows{g_windowMgr};
};

TEST_F(MenuInputTest, ASecondaryClickOnAPlayerOpensTheActorMenuAtTheMouse) {
    PlaceActor(kOther, 0, 22, 22, "Quillan");
    PickOver(kOther, 0, 0);  // the player drawn under (300, 200)
    Frame(windows_test::ClientInput::Mouse(EventType::MouseMove, 300, 200));
    Frame(Secondary(EventType::MouseDown, 300, 200));
    EXPECT_EQ(Menu(), nullptr) << "the menu waits for the release";
    Frame(Secondary(EventType::MouseUp, 300, 200));

    UIMenuWnd* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(mode->m_menuTargetId, kOther);
    ASSERT_FALSE(mode->m_menuItems.empty());
    // One item per menu entry, each two strings; the separators apart.
    const auto separators = std::count(menu->m_entries.begin(), menu->m_entries.end(), UIMenuWnd::kSeparator);
    EXPECT_EQ(menu->m_entries.size() - size_t(separators), 2 * mode->m_menuItems.size());
    EXPECT_EQ(menu->m_h, int(menu->m_entries.size()) * 7);
    EXPECT_EQ(menu->m_x, 301);
    EXPECT_EQ(menu->m_y, 201);
    EXPECT_EQ(menu->m_targetWindowId, UIMenuWnd::kModeTarget);

    // A primary click on the first entry: the choice goes to the current
    // mode as message 24, and the menu closes.
    harness.services.modeMessagesWith.clear();
    Frame(windows_test::ClientInput::Mouse(EventType::MouseMove, 310, 205));
    Frame(windows_test::ClientInput::Mouse(EventType::MouseDown, 310, 205));
    Frame(windows_test::ClientInput::Mouse(EventType::MouseUp, 310, 205));
    using ModeMsg = FakeWindowServices::ModeMsg;
    EXPECT_EQ(harness.services.modeMessagesWith, (std::vector<ModeMsg>{{24, 0, 0}}));
    EXPECT_EQ(Menu(), nullptr);
}

} // namespace
