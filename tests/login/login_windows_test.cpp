// The wait, loading and e-mail windows in the real window manager: places,
// controls, the loading pictures in turn, the progress bar, Cancel and the
// modal e-mail box's answers.
#include "login/email_wnd.h"
#include "login/loading_wnd.h"
#include "login/login_window_classes.h"
#include "login/wait_wnd.h"

#include "files/formats/bitmap_res.h"
#include "platform/core/project_rand.h"
#include "files/formats/bitmap_source.h"
#include "app/adapters/login/client_login_windows.h"
#include "shell/ui_messages.h"
#include "text/ime_context.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ui_bar_graph.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/fake_window_services.h"
#include "ui/frame_pictures.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/scripted_mode.h"
#include "ui/window/ui_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Plays the source of the loading pictures: a test fills `list` and `random`, and `shown` keeps
// the names in the order they were displayed. The list starts empty.
struct RecordingPictures final : ILoadingPictures {
    std::vector<std::string> list;
    bool random = false;
    std::vector<std::string> shown;
    const std::vector<std::string>& LoadingPictures() override { return list; }
    bool IsRandomLoadingScreen() override { return random; }
    void ShowWallpaper(const std::string& picture) override { shown.push_back(picture); }
};

// Reports nothing composed and no candidates, so the text in the e-mail tests comes only from the
// bytes fed to CLanguage.
class NoIme final : public IImeContext {
public:
    std::u16string GetCompositionString() override { return {}; }
    std::u16string GetResultString() override { return {}; }
    std::vector<uint8_t> GetCandidateList() override { return {}; }
    void CancelComposition() override {}
};

// The test's services with the manager's focus, as the client wires them;
// the texts handed with mode messages are copied as the login mode does.
struct ManagerServices final : FakeWindowServices {
    UIWindowMgr* manager = nullptr;
    std::vector<std::string> addresses;
    void SetFocusWindow(UIWindow* w) override {
        // Focus goes to the real manager once the fixture has set it; without one the base fake
        // keeps it.
        if (manager) manager->SetFocusWindow(w);
        else FakeWindowServices::SetFocusWindow(w);
    }
    UIWindow* GetFocusWindow() override { return manager ? manager->GetFocusWindow() : focus; }
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        FakeWindowServices::SendModeMsg(message, a, b);
        // `a` is read as a C string while the call still runs, so it must not be zero for this
        // message.
        if (message == UIEmailAddressWnd::kModeMsgAddress) addresses.emplace_back(reinterpret_cast<const char*>(a));
    }
};

// Position and size as one tuple in the order x, y, width, height, so a single comparison covers
// all four.
std::tuple<int, int, int, int> Place(const UIWindow& w) { return {w.m_x, w.m_y, w.m_w, w.m_h}; }

// Gives the first child, in m_children order, that is a Control or derives from it; null when
// there is none.
template <class Control>
Control* ChildOf(UIWindow& window) {
    for (UIWindow* child : window.m_children)
        if (auto* control = dynamic_cast<Control*>(child)) return control;
    return nullptr;
}

// Sets up a real window manager on an 800 by 600 screen over fake services. The picture index is a
// global that outlives a test, so it is reset both before and after.
class WaitWindowsTest : public ::testing::Test {
protected:
    WaitWindowsTest() {
        services.manager = &mgr;
        shell::Install<IWindowServices>(&services);
        RegisterLoginWindowClasses(pictures);
        g_loadingPictureIndex = 0;
        mgr.SetScreenSize(800, 600);
        // These 42 by 20 pictures give the buttons the size that the placement checks below
        // expect.
        AddOkCancelButtonPictures(services, buttonPictures, 42, 20);
    }
    ~WaitWindowsTest() override {
        // Windows go first, while their services and classes are still installed; the later lines
        // then take those away.
        mgr.DestroyAllWindows();
        UnregisterLoginWindowClasses();
        shell::Install<IWindowServices>(nullptr);
        g_loadingPictureIndex = 0;
    }

    ManagerServices services;
    RecordingPictures pictures;
    std::map<std::string, CBitmapRes> buttonPictures;
    UIWindowMgr mgr;
};

// --- Loading window ---

TEST_F(WaitWindowsTest, LoadingWindowsShowTheListInTurnThenTheDefaultOnce) {
    // Three names and five openings: the first three take the list in order, the fourth falls back
    // to the default, and the fifth starts the list over.
    pictures.list = {"isle.jpg", "fen.jpg", "keep.jpg"};
    for (int i = 0; i < 5; ++i) {
        UIWindow* loading = mgr.OpenWindowById(UILoadingWnd::kWindowId);
        ASSERT_NE(loading, nullptr);
        // On this screen that is x 300 and y 460.
        EXPECT_EQ(Place(*loading), std::make_tuple(800 / 2 - 100, 600 / 2 + 160, 240, 15));
        EXPECT_TRUE(loading->IsShow());
        mgr.CloseWindowById(UILoadingWnd::kWindowId);
        // Clears the closed window away before the next pass opens one with the same id.
        mgr.PurgeDeletedWindows();
    }
    const std::string fallback = QV_UI_FOLDER "loading00.jpg";
    EXPECT_EQ(pictures.shown, (std::vector<std::string>{"isle.jpg", "fen.jpg", "keep.jpg", fallback, "isle.jpg"}));
}

TEST_F(WaitWindowsTest, RandomLoadingPicturesComeFromTheListOrTheDefault) {
    pictures.random = true;
    // An empty list leaves nothing to draw from, so even the random choice gives the default.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(NextLoadingPicture({}, true), QV_UI_FOLDER "loading00.jpg");
    const std::vector<std::string> list = {"isle.jpg", "fen.jpg", "keep.jpg"};
    // A fixed seed makes the 30 draws the same on each run.
    qv::SeedRand(7);
    std::vector<std::string> drawn;
    for (int i = 0; i < 30; ++i) drawn.push_back(NextLoadingPicture(list, true));
    // Unlike the turn by turn order, random drawing never mixes the default in while the list has
    // names.
    for (const std::string& picture : drawn) EXPECT_NE(std::find(list.begin(), list.end(), picture), list.end());
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn[0]), 30) << "not always the same picture";
    EXPECT_EQ(g_loadingPictureIndex, 0) << "the turn of the list is left alone";
}

TEST_F(WaitWindowsTest, TheLoadingBarFollowsTheMapLoad) {
    auto* loading = dynamic_cast<UILoadingWnd*>(mgr.OpenWindowById(UILoadingWnd::kWindowId));
    ASSERT_NE(loading, nullptr);
    // The member must point at the very bar that hangs in the window, not at a second one.
    ASSERT_EQ(loading->m_progress, ChildOf<UIBarGraph2>(*loading));
    EXPECT_EQ(Place(*loading->m_progress), std::make_tuple(0, 0, 240, 15));
    EXPECT_EQ(loading->m_progress->GetPercent(), 0.0f);
    // The skin's colour chip: (255, 0, 0) without a chip picture.
    EXPECT_EQ(std::make_tuple(loading->m_progress->m_red, loading->m_progress->m_green, loading->m_progress->m_blue),
              std::make_tuple(255, 0, 0));
    // Sent through the manager rather than to the window, so the routing by message is tested too.
    mgr.DispatchUiMessage(ui_msg::kLoadingProgress, 42, 0);
    EXPECT_EQ(loading->m_progress->GetPercent(), 42.0f);
    // Neither the Cancel id nor Esc may move the bar or tell the mode anything: a map load cannot
    // be called off here.
    loading->SendMsg(nullptr, UIWindow::kMsgCommand, 148);
    loading->SendMsg(nullptr, UIWindow::kMsgEsc);
    EXPECT_EQ(loading->m_progress->GetPercent(), 42.0f);
    EXPECT_TRUE(services.modeMessages.empty());
}

// --- Wait window ---

TEST_F(WaitWindowsTest, WaitWindowShowsItsTextAndOnlyCancelActs) {
    auto* wait = dynamic_cast<UIWaitWnd*>(mgr.OpenWindowById(UIWaitWnd::kWindowId));
    ASSERT_NE(wait, nullptr);
    // The x is moved by half the width beyond 640, 185 + 80 = 265; the y is scaled by the height,
    // 300 * 600 / 480 = 375.
    EXPECT_EQ(Place(*wait), std::make_tuple(185 + (800 - 640) / 2, 300 * 600 / 480, 280, 120));
    ASSERT_EQ(wait->m_cancelButton, ChildOf<UIBitmapButton>(*wait));
    EXPECT_EQ(wait->m_cancelButton->m_id, 148);
    EXPECT_EQ(Place(*wait->m_cancelButton), std::make_tuple((280 - 42) / 2, 50, 42, 20));
    EXPECT_EQ(wait->m_cancelButton->m_normalBitmap, QV_UI_FOLDER "btn_cancel.bmp");
    ASSERT_EQ(wait->m_textViewer, ChildOf<UITextViewer>(*wait));
    EXPECT_EQ(Place(*wait->m_textViewer), std::make_tuple(10, 22, 260, 65));
    EXPECT_EQ(wait->m_textViewer->m_bgColor, 0xFF0000FFu);  // red 255 of the default chip

    wait->SetMessage("Waiting for Harrowmere");
    EXPECT_EQ(wait->m_textViewer->m_items, std::vector<std::string>{"Waiting for Harrowmere"});
    // A second message replaces the first, so the viewer holds one line and not two.
    wait->SetMessage("Still waiting");
    EXPECT_EQ(wait->m_textViewer->m_items, std::vector<std::string>{"Still waiting"});

    wait->SendMsg(nullptr, UIWindow::kMsgEnter);
    wait->SendMsg(nullptr, UIWindow::kMsgEsc);
    wait->SendMsg(nullptr, UIWindow::kMsgCommand, 147);
    EXPECT_TRUE(services.modeMessages.empty()) << "Enter, Esc and other buttons do nothing";
    // A click is a press and a release at the same point inside the button.
    wait->m_cancelButton->OnLBtnDown(3, 3);
    wait->m_cancelButton->OnLBtnUp(3, 3);
    // The list is compared whole, so one click must give exactly one message 10021.
    EXPECT_EQ(services.modeMessagesWith, (std::vector<FakeWindowServices::ModeMsg>{{10021, 0, 0}}));

    // Moves the button down from y 50 to 120 - 20 - 5 = 95, while x stays at 119.
    wait->SendMsg(nullptr, UIWaitWnd::kMsgCentreCancel);
    EXPECT_EQ(Place(*wait->m_cancelButton), std::make_tuple((280 - 42) / 2, 120 - 20 - 5, 42, 20));
}

TEST_F(WaitWindowsTest, TheLoginModeOpensTheWaitWindowWithItsText) {
    struct NoPictures final : IBitmapSource {
        // Refuses each picture, which shows that the window opens and takes its text without any.
        bool LoadBitmap(const char*, TexBitmap&) override { return false; }
    } noPictures;
    ClientLoginWindows windows(mgr, noPictures);
    ASSERT_TRUE(windows.OpenWaitWindow("Knocking at the gate"));
    auto* wait = dynamic_cast<UIWaitWnd*>(mgr.FindWindowById(UIWaitWnd::kWindowId));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->m_textViewer->m_items, std::vector<std::string>{"Knocking at the gate"});
    // The fixture's destructor unregisters again, so the call must cope with having nothing left
    // to remove.
    UnregisterLoginWindowClasses();
    EXPECT_FALSE(windows.OpenWaitWindow("no window")) << "without its class none opens";
}

// --- E-mail address box ---

class EmailBoxTest : public WaitWindowsTest {
protected:
    EmailBoxTest() {
        g_codePage = 949;
        shell::Install<IImeContext>(&ime);
        g_language = &language;
    }
    ~EmailBoxTest() override {
        // This destructor runs before the members die and before the base destroys the windows, so
        // the globals never point at a dead `language` or `ime`.
        g_language = nullptr;
        shell::Install<IImeContext>(nullptr);
        g_codePage = 0;
    }
    void Type(const std::string& bytes) {
        // The cast keeps bytes above 0x7F from turning negative on the way to an int.
        for (char c : bytes) language.OnChar(static_cast<unsigned char>(c));
    }
    // Null unless the manager's modal window is the e-mail box.
    UIEmailAddressWnd* Box() { return dynamic_cast<UIEmailAddressWnd*>(mgr.m_modalWnd); }

    NoIme ime;
    CLanguage language{0x0412, 0x0412};
};

TEST_F(EmailBoxTest, TheBoxHasAMaskedFocusedFieldAndAnOkButton) {
    // OpenEmailAddressBox does not return until the box ends, so the checks run in this callback
    // from inside its loop. The mode is not passed on; it only has to exist before the box opens.
    ScriptedMode mode([&](int) {
        UIEmailAddressWnd* box = Box();
        ASSERT_NE(box, nullptr);
        UIEditCtrl* edit = box->m_edit;
        EXPECT_EQ(Place(*edit), std::make_tuple(15, 22, 280 - 77, 16));
        EXPECT_EQ(edit->m_maxLength, 49);
        EXPECT_EQ(edit->m_passwordChar, '*');
        EXPECT_EQ(mgr.GetFocusWindow(), edit);
        UIBitmapButton* ok = ChildOf<UIBitmapButton>(*box);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->m_id, 147);
        // That is x 225 and y 20, just right of the field, which ends at 15 + 203 = 218.
        EXPECT_EQ(Place(*ok), std::make_tuple(280 - 55, 48 - 28, 42, 20));
        EXPECT_EQ(box->m_defaultId, 147);
        // Ends the modal run, and the id of the command becomes the return value checked below.
        box->SendMsg(nullptr, UIWindow::kMsgCommand, 147);
    });
    EXPECT_EQ(mgr.OpenEmailAddressBox(), 147);
}

TEST_F(EmailBoxTest, EscEndsTheRunWithoutAnAddress) {
    ScriptedMode mode([&](int frame) {
        // The first frame types and a later one presses Esc, so the field already holds a full
        // address when it is dropped.
        if (frame == 1) Type("rowan@example.org");
        else Box()->SendMsg(nullptr, UIWindow::kMsgEsc);
    });
    EXPECT_EQ(mgr.OpenEmailAddressBox(), UIWindow::kNoId);
    EXPECT_TRUE(services.addresses.empty()) << "the deletion does not go on";
}

// The 60 typed letters arrive as 49, the field's m_maxLength, while the shorter address passes
// unchanged.
TEST_F(EmailBoxTest, EnterHandsTheAddressToTheModeCutAt49Characters) {
    struct Case {
        std::string typed, handed;
    } cases[] = {
        {"rowan@example.org", "rowan@example.org"},
        {std::string(60, 'q'), std::string(49, 'q')},
    };
    for (const Case& c : cases) {
        // Each case must see only the address it handed over itself.
        services.addresses.clear();
        ScriptedMode mode([&](int frame) {
            // Enter waits for the frame after the typing and acts like the OK button, with the
            // same result 147.
            if (frame == 1) Type(c.typed);
            else Box()->SendMsg(nullptr, UIWindow::kMsgEnter);
        });
        EXPECT_EQ(mgr.OpenEmailAddressBox(), 147);
        EXPECT_EQ(services.addresses, std::vector<std::string>{c.handed});
        mgr.PurgeDeletedWindows();
    }
}

} // namespace
