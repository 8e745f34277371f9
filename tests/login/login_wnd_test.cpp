// The log-in window (3) and the list window (2): typed account and password
// to the login mode, the remembered account name, the buttons by service
// type, the remembered list row and the choices outside the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "login/login_window_parts.h"
#include "login/login_wnd.h"
#include "login/server_select_wnd.h"
#include "login_window_fakes.h"
#include "platform/core/fs.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_list_box_forms.h"
#include "ui/frame_pictures.h"

namespace {

using Msg = FakeWindowServices::ModeMsg;

// One fixture serves every case of a table test, so what a case leaves in the services, the client
// or the store is still there for the next one, and the loops clear what they compare. The windows
// are locals of the test bodies, so they are gone before TearDown takes the services away.
class LoginWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        // The settings file has a fixed name and outlasts a test, so it is removed before the body
        // runs.
        platform::RemoveFile(client.store.Path());
    }
    // The installed pointer leads into this fixture and has to be withdrawn before the members are
    // destroyed.
    void TearDown() override { shell::Install<IWindowServices>(nullptr); }

    // The test owns the window. A request to delete it is only recorded in services.deleted, which
    // is why a test can still read its fields after a successful Connect.
    std::unique_ptr<login::UILoginWnd> OpenLogin() {
        services.focus = nullptr;  // the last window's edits are gone
        auto window = std::make_unique<login::UILoginWnd>(client);
        window->Create(280, 120);
        return window;
    }
    // The rows go in between the two messages. Message 80 hands over what a choice does: the mode
    // message it sends and the settings name its row is kept under. The name travels as a pointer
    // inside an integer, and the callers pass literals, which live as long as the program.
    std::unique_ptr<login::UISelectServerWnd> OpenList(int rows, int choiceMsg = 10003, const char* name = "NUMSERVER") {
        auto window = std::make_unique<login::UISelectServerWnd>(client);
        window->Create(280, 200);
        window->SendMsg(nullptr, 80, choiceMsg, reinterpret_cast<intptr_t>(name));
        for (int i = 0; i < rows; ++i) window->AddItem("Server " + std::to_string(i), "");
        window->SendMsg(nullptr, 40);
        return window;
    }
    // The command goes straight to the window by id, so neither the button's place nor its
    // presence matters to the result.
    void Press(UIWindow& window, int id) { window.SendMsg(nullptr, UIWindow::kMsgCommand, id); }
    // Looks at direct children only, not at children of children.
    bool HasChild(UIWindow& window, int id) {
        return std::ranges::any_of(window.m_children, [id](UIWindow* child) { return child->m_id == id; });
    }
    // Number and Text read the client's store in memory; SavedFile below shows what reached the
    // disk.
    std::optional<uint32_t> Number(const char* name) { return client.store.GetNumber(client.key, name); }
    std::optional<std::string> Text(const char* name) { return client.store.GetString(client.key, name); }
    // The settings file as saved.
    std::string SavedFile() {
        // A second store on the same path sees only what was written out, not values the client
        // still holds in memory.
        platform::SettingsStore reread(client.store.Path());
        reread.Load();
        return reread.Serialize();
    }

    TextKeepingServices services;
    RecordingWindowClient client{"login_windows_settings.reg"};
};

// Four characters is the boundary, tried for each field alone: "abc" fails on the password, "wen"
// on the account, and "wenl" with "harb" just passes.
TEST_F(LoginWindowsTest, ConnectNeedsFourCharactersInEachFieldAndSendsThemOnce) {
    struct Case {
        const char *account, *password;
        bool sent;
    } cases[] = {
        {"wenlow", "abc", false}, {"wen", "harbourfog", false}, {"", "", false}, {"wenl", "harb", true},
        {"wenlow", "harbourfog", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + "/" + c.password);
        // The sounds are not cleared, because only the latest one is looked at.
        services.modeMessagesWith.clear(), services.texts.clear(), services.deleted.clear(), client.boxes.clear();
        auto window = OpenLogin();
        window->m_account->SetText(c.account);
        window->m_password->SetText(c.password);
        Press(*window, login::UILoginWnd::kConnect);
        // The sound is expected on a refused press as well as on an accepted one.
        EXPECT_EQ(client.sounds.back(), login::kButtonSound);
        if (!c.sent) {
            // A refusal shows one box and leaves the window open: nothing goes to the mode and no
            // deletion is asked for.
            EXPECT_EQ(client.boxes, std::vector<std::string>{"T18"});
            EXPECT_TRUE(services.modeMessagesWith.empty());
            EXPECT_TRUE(services.deleted.empty());
            continue;
        }
        EXPECT_TRUE(client.boxes.empty());
        EXPECT_EQ(services.texts, (std::vector<TextKeepingServices::Text>{{10007, c.password}, {10008, c.account}}));
        // The password and the account make two messages, and 10000 with 4 comes last, at index 2,
        // when both texts have been handed over.
        ASSERT_EQ(services.modeMessagesWith.size(), 3u);
        EXPECT_EQ(services.modeMessagesWith[2], (Msg{10000, 4, 0}));
        EXPECT_EQ(services.deleted, std::vector<UIWindow*>{window.get()});
        // The password does not stay in the window once it went to the mode.
        EXPECT_STREQ(window->m_password->GetText(), "");
    }
}

// The flag has to equal 1 exactly; the case with 2 shows that being non-zero is not enough.
TEST_F(LoginWindowsTest, OnlyACheckSaveOfOneFillsTheRememberedAccount) {
    struct Case {
        std::optional<uint32_t> checkSave;
        bool filled;
    } cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkSave ? int(*c.checkSave) : -1);
        client.store.Clear();
        // The name is stored in every case, so an empty account box is due to the flag and not to
        // a missing name.
        client.store.SetString(client.key, "ID", "wenlow");
        if (c.checkSave) client.store.SetNumber(client.key, "CHECKSAVE", *c.checkSave);
        auto window = OpenLogin();
        EXPECT_STREQ(window->m_account->GetText(), c.filled ? "wenlow" : "");
        EXPECT_EQ(window->m_checkSave->m_state, c.filled ? 1 : 0);
        // The typing starts where it is needed.
        EXPECT_EQ(services.focus, c.filled ? static_cast<UIWindow*>(window->m_password)
                                           : static_cast<UIWindow*>(window->m_account));
    }
}

// The tick takes effect at once: the three values are checked before Connect is pressed.
TEST_F(LoginWindowsTest, TheCheckBoxDecidesWhetherTheAccountIsKeptAndThePasswordNeverIs) {
    auto window = OpenLogin();
    window->m_account->SetText("wenlow");
    window->m_password->SetText("harbourfog");
    window->SendMsg(nullptr, UIWindow::kMsgCommand, login::UILoginWnd::kCheck, 1);
    EXPECT_EQ(Text("ID"), "wenlow");
    EXPECT_EQ(Number("CHECKSAVE"), 1u);
    EXPECT_EQ(Number("BITWISE"), 1u);
    Press(*window, login::UILoginWnd::kConnect);
    // The whole file is searched, so a password kept under any name would be found. The next check
    // proves that the file was written at all, without which this one would pass on an empty file.
    EXPECT_EQ(SavedFile().find("harbourfog"), std::string::npos);
    EXPECT_NE(SavedFile().find("wenlow"), std::string::npos);

    // Clearing the tick leaves ID in place as an empty text instead of removing it, and the old
    // name has to be gone from the disk too.
    window->SendMsg(nullptr, UIWindow::kMsgCommand, login::UILoginWnd::kCheck, 0);
    EXPECT_EQ(Text("ID"), "");
    EXPECT_EQ(Number("CHECKSAVE"), 0u);
    EXPECT_EQ(SavedFile().find("wenlow"), std::string::npos);
}

// The intro button needs both a fitting service type and a movie: type 0 without a movie keeps
// sign-up alone, while types 1 and 5 show neither button although there is a movie.
TEST_F(LoginWindowsTest, SignUpAndIntroButtonsDependOnTheServiceTypeAndTheMovie) {
    struct Case {
        int service;
        bool movie, signUp, intro;
    } cases[] = {
        {0, true, true, true},   {0, false, true, false}, {3, true, true, true},    {14, true, true, true},
        {1, true, false, false}, {5, true, false, false}, {18, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        client.service = c.service;
        client.movie = c.movie;
        auto window = OpenLogin();
        EXPECT_EQ(HasChild(*window, login::UILoginWnd::kSignUp), c.signUp);
        EXPECT_EQ(HasChild(*window, login::UILoginWnd::kIntro), c.intro);
        // These three buttons do not depend on the case.
        for (int id : {149, 184, 148}) EXPECT_TRUE(HasChild(*window, id)) << id;
    }
}

TEST_F(LoginWindowsTest, ExitCancelSignUpAndIntroAskTheModeOrTheClient) {
    auto window = OpenLogin();
    // No answer is queued here, and the question then counts as declined. The queued 150 below is
    // the answer that lets the exit go through.
    Press(*window, login::UILoginWnd::kExit);  // No
    EXPECT_EQ(client.boxes, std::vector<std::string>{"T17"});
    EXPECT_TRUE(services.modeMessagesWith.empty());
    client.answers = {150};
    Press(*window, login::UILoginWnd::kExit);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{2, 0, 0}}));
    // One deletion in all, so the declined exit asked for none.
    EXPECT_EQ(services.deleted.size(), 1u);

    services.modeMessagesWith.clear();
    Press(*window, login::UILoginWnd::kCancel);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{10018, 2, 0}}));

    Press(*window, login::UILoginWnd::kIntro);
    EXPECT_EQ(client.moviesPlayed, 1);

    // Types 1 and 0 with site 1 open their page without asking. Type 0 with site 0 asks first: 151
    // opens nothing, 150 opens the page.
    struct Case {
        int service, site;
        std::deque<int> answers;
        std::vector<std::string> pages;
    } cases[] = {
        {1, 0, {}, {"https://quorvane.example/register"}},
        {0, 1, {}, {"https://publisher.example/join"}},
        {0, 0, {151}, {}},
        {0, 0, {150}, {"https://quorvane.example/register"}},
    };
    for (const Case& c : cases) {
        client.pages.clear();
        // The window stays open while these values change, so it has to read them at the press and
        // not when it was created.
        client.service = c.service, client.siteChoice = c.site, client.answers = c.answers;
        Press(*window, login::UILoginWnd::kSignUp);
        EXPECT_EQ(client.pages, c.pages) << c.service << " " << c.site;
    }
}

// A stored row wins over the service type, even when the list is too short for it: 7 with three
// rows selects nothing and does not fall back to row 1. Without a stored row the service type is
// the index, so 1 selects row 1 and 5 selects none.
TEST_F(LoginWindowsTest, TheListSelectsTheRememberedRowOnlyWhenTheListHasIt) {
    struct Case {
        std::optional<uint32_t> stored;
        int service, rows, selected;
    } cases[] = {
        {std::nullopt, 1, 3, 1},  // the row of the service type's index
        {std::nullopt, 5, 3, -1}, // none has it
        {2, 1, 3, 2},
        {7, 1, 3, -1},            // remembered past the end: nothing chosen
        {std::nullopt, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        client.store.Clear();
        if (c.stored) client.store.SetNumber(client.key, "NUMSERVER", *c.stored);
        client.service = c.service;
        auto window = OpenList(c.rows);
        EXPECT_EQ(window->SelectedRow(), c.selected);
        services.modeMessagesWith.clear(), services.deleted.clear();
        Press(*window, login::UISelectServerWnd::kOk);
        // OK with nothing selected is ignored: no message is sent and the window stays.
        if (c.selected < 0) {
            EXPECT_TRUE(services.modeMessagesWith.empty());
            EXPECT_TRUE(services.deleted.empty());
            continue;
        }
        EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{10003, c.selected, 0}}));
        EXPECT_EQ(services.deleted, std::vector<UIWindow*>{window.get()});
        // The chosen row is written back, so a row that came from the service type is a remembered
        // one from now on.
        EXPECT_EQ(Number("NUMSERVER"), uint32_t(c.selected));
    }
}

// The list is opened with another message and another settings name than the default, which shows
// that the window uses what it was handed and no fixed pair.
TEST_F(LoginWindowsTest, TheListsOtherButtonsAndKeys) {
    auto window = OpenList(2, 10019, "NUMACCOUNT");
    window->SendMsg(nullptr, UIListBox::kMsgDown);
    window->SendMsg(nullptr, UIWindow::kMsgEnter);  // the default button: OK
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{10019, 1, 0}}));
    EXPECT_EQ(Number("NUMACCOUNT"), 1u);

    services.modeMessagesWith.clear();
    Press(*window, login::UISelectServerWnd::kCancel);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{10006, 0, 0}}));
    services.modeMessagesWith.clear();
    Press(*window, login::UISelectServerWnd::kExit);  // No
    EXPECT_TRUE(services.modeMessagesWith.empty());
    client.answers = {150};
    Press(*window, login::UISelectServerWnd::kExit);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{2, 0, 0}}));
    services.modeMessagesWith.clear();
    Press(*window, login::UISelectServerWnd::kReplay);
    // Replay does two things: it calls the client for the list and it tells the mode.
    EXPECT_EQ(client.replayLists, 1);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{10026, 0, 0}}));

    EXPECT_EQ(window->m_exitButton->m_x, 434);
    // Message 89 moves the exit button 200 to the left, from 434 to 234.
    window->SendMsg(nullptr, 89);
    EXPECT_EQ(window->m_exitButton->m_x, 234);
}

// Names and balloon texts are two parallel lists. An empty text still takes its place, or later
// rows would show the balloon of another row.
TEST_F(LoginWindowsTest, TheListKeepsEachRowsBalloonText) {
    auto window = std::make_unique<login::UISelectServerWnd>(client);
    window->Create(280, 200);
    window->AddItem("Tarnwick", "west");
    window->AddItem("Saltreach", "");
    EXPECT_EQ(window->m_list->m_items, (std::vector<std::string>{"Tarnwick", "Saltreach"}));
    EXPECT_EQ(window->m_list->m_descriptions, (std::vector<std::string>{"west", ""}));
}

} // namespace
