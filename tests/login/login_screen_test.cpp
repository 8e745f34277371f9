// The login mode against the scripted account server on 127.0.0.1, on a
// real screen: the accept script leaves it on the server list; each refusal
// script's box is drawn over the screen, and after Enter the mode ends.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "login_fakes.h"
#include "login_window_fakes.h"
#include "login/login_windows.h"
#include "login/login_wnd.h"
#include "login/server_select_wnd.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_list_box_forms.h"
#include "ui/controls/ui_text_viewer.h"
#include "net/reassembly_packet_mgr.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "files/formats/bitmap_source.h"
#include "render/gl_fixture.h"
#include "session/session.h"
#include "app/adapters/login/client_login_windows.h"
#include "shell/mode_mgr.h"
#include "testserver/account_script.h"
#include "ui/fixed_width_fonts.h"
#include "ui/frame_pictures.h"
#include "render/device.h"
#include "render/surface.h"
#include "ui/manager/screen_layer_neighbours.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"

namespace {

// Yellow inside the body box, white for its frame.
struct BodyChips final : ISkinResources {
    void UnloadBitmaps() override {}
    // The pixels are opaque ARGB. The yellow returned for (2, 2) is the colour the refusal test
    // later looks for inside the box at (80, 70).
    uint32_t ColorChipPixel(int x, int y) override { return x == 2 && y == 2 ? 0xFFFFFF00 : 0xFFFFFFFF; }
};

// Every picture is a plain blue one of 64 x 48; the names asked are kept.
struct BluePictures final : IBitmapSource {
    bool LoadBitmap(const char* name, TexBitmap& out) override {
        // Recorded before the missing check, so a test can tell that a picture was asked for even
        // when loading it fails.
        names.push_back(name);
        if (missing) return false;
        out.width = 64, out.height = 48;
        out.pixels.assign(size_t(out.width * out.height), 0xFF0000FF);
        return true;
    }
    std::vector<std::string> names;
    bool missing = false;
};

// The layers over the test's device: a real wallpaper surface, backdrop
// pictures only named.
struct DeviceLayers final : IScreenLayerNeighbours {
    DeviceLayers(int w, int h) : width(w), height(h) {}
    int DeviceWidth() override { return width; }
    int DeviceHeight() override { return height; }
    // The parameters hide the members of the same name, so the surface gets the size the caller
    // asks for. The device returns a raw pointer, and the unique_ptr makes the caller its owner.
    std::unique_ptr<CSurface> CreateWallpaperSurface(int width, int height) override {
        return std::unique_ptr<CSurface>(g_3dDevice->CreateWallpaperSurface(width, height));
    }
    // Nothing is painted, so a backdrop can never turn the probed pixel blue; a test sees it by
    // its name alone.
    void DrawPicture(const char* name, int, int, int, int) override { backdrop.push_back(name); }
    int MeasureScreenText(const char*) override { return 0; }
    void DrawScreenTextPasses(const char*, const ScreenTextPass*, int) override {}
    int StartupVariant() override { return 0; }
    int width, height;
    std::vector<std::string> backdrop;
};

// The client's frame drawing, without the main window's messages and mouse.
class DrawingFrame final : public login::ILoginFrame {
public:
    explicit DrawingFrame(UIWindowMgr& mgr) : m_real(mgr) {}
    void PumpMessages() override {}
    void MousePass() override {}
    bool IsQuitRequested() override { return false; }
    bool IsReplayPlaying() override { return false; }
    bool RestoreLostSurfaces() override { return m_real.RestoreLostSurfaces(); }
    bool IsDrawingPaused() override { return m_real.IsDrawingPaused(); }
    // Drawing, lost surfaces and the paused check go to the client's real frame. The message and
    // mouse passes stay empty because the wallpaper test calls OnUpdate itself and never enters
    // Run.
    void DrawFrame(CMode& mode, login::LoginLayers layers, bool watermark) override {
        m_real.DrawFrame(mode, layers, watermark);
    }

private:
    ClientLoginFrame m_real;
};

// The frame of the test: steps the server, moves an open box into view,
// answers it with Enter on its second frame, and draws the screen.
class ScreenFrame final : public login::ILoginFrame {
public:
    ScreenFrame(UIWindowMgr& mgr, CRenderer& renderer, std::function<std::vector<uint32_t>()> readBack)
        : m_mgr(mgr), m_renderer(renderer), m_readBack(std::move(readBack)) {}
    // The server runs on the test's own thread, one step per pass, so client and server take
    // turns. The short sleep lets real time move on between passes.
    void PumpMessages() override {
        if (server) server->Step();
        platform::SleepMs(1);
        if (!m_mgr.m_modalWnd) return;
        // boxFrames counts passes with a box open. On the first, the box moves to the corner and
        // DrawFrame, seeing 1, takes its picture; on the second it gets Enter. The counter is not
        // reset when a box closes, so a later box would be answered unseen unless the test sets it
        // back to 0.
        if (++boxFrames == 1) m_mgr.m_modalWnd->Move(0, 0);
        else m_mgr.m_modalWnd->SendMsg(nullptr, UIWindow::kMsgEnter);  // as the key pass sends Enter
    }
    // Closed windows are only queued for deletion; this pass frees them, outside of the calls that
    // closed them.
    void MousePass() override { m_mgr.PurgeDeletedWindows(); }
    // The 10 s limit ends a run whose mode would never stop by itself. It counts from the
    // construction of this object, so the runs of one test share it.
    bool IsQuitRequested() override { return stop || platform::NowMs() - m_start > 10000; }
    bool IsReplayPlaying() override { return false; }
    bool RestoreLostSurfaces() override { return false; }
    bool IsDrawingPaused() override { return false; }
    void DrawFrame(CMode& mode, login::LoginLayers, bool) override {
        // The order matters: the windows are drawn into a cleared scene, and DrawScene has to
        // finish before the pixels are read back.
        m_renderer.Clear(true);
        m_mgr.DrawAllWindows();
        EXPECT_TRUE(m_renderer.DrawScene());
        if (m_mgr.m_modalWnd && boxFrames == 1) {
            withBox = m_readBack();
            // Null when the modal window is something other than a message box; the viewer and the
            // lines then stay empty.
            auto* box = dynamic_cast<UIMessageBox*>(m_mgr.m_modalWnd);
            // The box is deleted after Enter, so later code may compare this pointer with null but
            // not follow it. The lines are copied because they must outlast the box.
            boxViewer = box ? box->m_textViewer : nullptr;
            boxLines = box ? box->ShownLines() : std::vector<std::string>{};
        }
        // Called after the drawing, so a ReadBack inside shows the windows as they were before the
        // callback changes them.
        if (onFrame) onFrame(mode);  // what a person would do in front of this frame
        if (mode.m_subMode == stopInState) stop = true;
    }
    std::function<void(CMode&)> onFrame;

    testserver::AccountServer* server = nullptr;
    int boxFrames = 0;
    // -1 asks for no stop, and the mode then runs until it ends by itself or the time limit is
    // reached.
    int stopInState = -1;
    // Once set, it is not cleared again, so a fixture is good for one run that stops in a chosen
    // state.
    bool stop = false;
    std::vector<uint32_t> withBox;
    UITextViewer* boxViewer = nullptr;  // the box's text viewer, as drawn
    std::vector<std::string> boxLines;

private:
    UIWindowMgr& m_mgr;
    CRenderer& m_renderer;
    std::function<std::vector<uint32_t>()> m_readBack;
    uint32_t m_start = platform::NowMs();
};

// --- Window services that hand the login windows' mode messages and
// deletions on, as the client's do (only once a mode is given) ---
struct ForwardingServices final : FakeWindowServices {
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        // The base records the message first, so a test sees it even when no mode is attached.
        FakeWindowServices::SendModeMsg(message, a, b);
        if (mode) mode->SendMsg(message, a, b);
    }
    void QueueWindowDelete(UIWindow* w) override {
        FakeWindowServices::QueueWindowDelete(w);
        // mode decides whether mgr is used, so mgr must be set before mode is.
        if (mode) mgr->QueueWindowDelete(w);
    }
    CMode* mode = nullptr;
    UIWindowMgr* mgr = nullptr;
};
// --- end of the forwarding services ---

class LoginScreenTest : public GlDeviceTest {
protected:
    // The device comes first, since the later steps build on it. The services and chips must be
    // installed before a window is made or drawn.
    void SetUp() override {
        GlDeviceTest::SetUp();
        CReassemblyPacketMgr::CreateInstance();
        shell::Install<IWindowServices>(&services);
        mgr.SetScreenSize(kWidth, kHeight);
        services.screenWidth = kWidth;
        services.screenHeight = kHeight;
        shell::Install<ISkinResources>(&chips);
        // The three title bar pieces are solid red, which is how the tests recognise a title bar
        // at (5, 5).
        for (const char* piece : {"titlebar_left.bmp", "titlebar_mid.bmp", "titlebar_right.bmp"})
            AddPicture(services, kBasicFolder + piece, 8, 17, 0xFFFF0000);
    }
    void TearDown() override {
        // The global pointer is cleared first, as the mode it names dies with the fixture. The
        // windows are destroyed while the services and the skin are still installed, so whatever
        // they ask for on their way out is there, and the device goes last.
        g_modeMgr.m_curMode = nullptr;
        connection.Disconnect();
        mgr.DestroyAllWindows();
        shell::Install<ISkinResources>(nullptr);
        shell::Install<IWindowServices>(nullptr);
        CReassemblyPacketMgr::DestroyInstance();
        GlDeviceTest::TearDown();
    }

    // Runs the login mode from the launcher log-in against the script.
    void RunAgainst(const char* scriptName, int stopInState = -1, bool launcher = true) {
        // Without the variable the scripts are looked up from the current directory. This helper
        // has to return void, because gtest's ASSERT macros leave it with a plain return.
        const char* source = std::getenv("QV_SOURCE_DIR");
        const std::string path = std::string(source ? source : ".") + "/tools/testserver/scripts/" + scriptName;
        auto text = platform::ReadTextFile(path);
        ASSERT_TRUE(text) << path;
        std::string error;
        auto script = testserver::ParseAccountScript(*text, &error);
        ASSERT_TRUE(script) << error;
        server = std::make_unique<testserver::AccountServer>(std::move(*script));
        ASSERT_TRUE(server->Start());
        // The port is read after Start, and the client has to know it before the mode runs and
        // connects.
        rec.client.port = server->Port();
        rec.client.launcherPending = launcher;
        rec.client.startState = CLoginMode::kLauncherLogin;
        frame.server = server.get();
        frame.stopInState = stopInState;
        // A second run in the same test replaces the mode of the first. The pointers in rec.client
        // and g_modeMgr must be set again each time, or they would keep naming the old one.
        mode = std::make_unique<CLoginMode>(login::LoginNeighbours{windows, frame, rec.client}, connection,
                                            platform::SystemClock());
        rec.client.mode = mode.get();
        g_modeMgr.m_curMode = mode.get();
        mode->OnInit("login.rsw");
        // Returns when the mode stops looping or when the frame reports a quit request.
        mode->Run();
    }
    bool TextDrawn(const std::string& text) const {
        // Widens byte by byte, which is right for the plain ASCII texts compared here.
        const std::u16string wide(text.begin(), text.end());
        for (const TextRun& run : fonts.runs)
            if (run.text == wide) return true;
        return false;
    }

    // Members are destroyed from last to first, so the mode goes before the connection, recorders,
    // frame and windows it refers to. The windows and the frame in turn stand after the window
    // manager they hold.
    ForwardingServices services;
    BodyChips chips;
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
    BluePictures pictures;
    ClientLoginWindows windows{mgr, pictures};
    // s_renderer is dereferenced while the fixture is being constructed, before SetUp, so it must
    // already exist by then.
    ScreenFrame frame{mgr, *s_renderer, [] { return ReadBack(); }};
    LoginRecorders rec;
    CQvnConnection connection;
    std::unique_ptr<testserver::AccountServer> server;
    std::unique_ptr<CLoginMode> mode;
};

TEST_F(LoginScreenTest, TheWallpaperAndBackdropAreDrawnBehindTheModeByServiceType) {
    // Service 0 has a backdrop and service 7 has none. Only the notice state lays a wallpaper, so
    // its blue shows in the middle of the screen there and not at the server choice.
    struct Case {
        int service, state;
        bool missingPicture, backdrop, blue;
    } cases[] = {
        {7, CLoginMode::kNotice, false, false, true},   // the wallpaper alone
        {0, CLoginMode::kNotice, false, true, true},    // backdrop, then the notice's wallpaper
        {0, CLoginMode::kServerChoice, false, true, false},  // backdrop only
        {7, CLoginMode::kNotice, true, false, false},   // an unreadable picture removes the wallpaper
    };
    DeviceLayers layers{kWidth, kHeight};
    shell::Install<IScreenLayerNeighbours>(&layers);
    DrawingFrame drawing{mgr};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "service " << c.service << " state " << c.state);
        // The window manager is kept between cases; without this the wallpaper of one case would
        // still be there in the next.
        mgr.SetWallpaper(nullptr);
        layers.backdrop.clear();
        pictures.names.clear();
        pictures.missing = c.missingPicture;
        rec.client.serviceType = c.service;
        rec.client.startState = c.state;
        mode = std::make_unique<CLoginMode>(login::LoginNeighbours{windows, drawing, rec.client}, connection,
                                            platform::SystemClock());
        mode->OnInit("login.rsw");
        if (c.state == CLoginMode::kNotice) EXPECT_FALSE(pictures.names.empty());
        // One update draws the whole screen, with no need for Run or a server.
        mode->OnUpdate();
        const auto px = ReadBack();
        EXPECT_EQ(!layers.backdrop.empty(), c.backdrop);
        EXPECT_EQ(Near(At(px, kWidth / 2, kHeight / 2), 0, 0, 255), c.blue) << std::hex << At(px, kWidth / 2, kHeight / 2);
        mode.reset();
    }
    // layers is a local object that made the wallpaper's surface, so the surface is dropped and
    // the neighbour uninstalled before it goes out of scope.
    mgr.SetWallpaper(nullptr);
    shell::Install<IScreenLayerNeighbours>(nullptr);
}

TEST_F(LoginScreenTest, AcceptScriptLeavesTheModeOnTheServerList) {
    // The launcher log-in is the default here, so the first packet is the token log-in 0x825 and
    // no window waits for input.
    RunAgainst("accept.txt", CLoginMode::kServerChoice);
    EXPECT_EQ(mode->m_subMode, CLoginMode::kServerChoice);
    ASSERT_EQ(mode->Servers().size(), 2u);
    EXPECT_EQ(mode->Servers()[1].name, "Brackenmoor");
    EXPECT_TRUE(server->Failures().empty());
    ASSERT_FALSE(server->Received().empty());
    EXPECT_EQ(server->Received()[0].id, 0x825);
    EXPECT_EQ(rec.client.quits, 0);
    EXPECT_EQ(frame.boxFrames, 0);
}

TEST_F(LoginScreenTest, EachRefusalScriptDrawsItsBoxAndEndsTheModeAfterEnter) {
    struct Case {
        const char* script;
        const char* box;  // null: the code has no text and no box opens
    } cases[] = {
        {"refuse-6a.txt", "T310(5)"},     {"refuse-83e.txt", "T1840(5015)"}, {"refuse-9a5.txt", "T368(99)"},
        {"disconnect-81.txt", "T241(3)"}, {"refuse-6a-no-text.txt", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The frame and the fonts serve all the scripts. Left uncleared, the counter would skip
        // the picture of the next box, and an old text run could satisfy the check for a new one.
        frame.boxFrames = 0;
        frame.withBox.clear();
        fonts.runs.clear();
        rec.client.quits = 0;
        // No stop state is given: the refusal itself must end the mode, also when its code has no
        // text and no box opens.
        RunAgainst(c.script);
        EXPECT_EQ(rec.client.quits, 1);
        EXPECT_EQ(mode->m_isLooping, 0);
        EXPECT_TRUE(server->Failures().empty());
        if (!c.box) {
            EXPECT_EQ(frame.boxFrames, 0);
            continue;
        }
        EXPECT_EQ(frame.boxFrames, 2);  // drawn, then answered by Enter
        ASSERT_FALSE(frame.withBox.empty());
        EXPECT_TRUE(Near(At(frame.withBox, 5, 5), 255, 0, 0)) << std::hex << At(frame.withBox, 5, 5);     // title bar
        EXPECT_TRUE(Near(At(frame.withBox, 80, 70), 255, 255, 0)) << std::hex << At(frame.withBox, 80, 70);  // body
        EXPECT_TRUE(TextDrawn(c.box));
        EXPECT_NE(frame.boxViewer, nullptr) << "the box's text is in its text viewer";
        EXPECT_EQ(frame.boxLines, std::vector<std::string>{c.box});
        // Enter only queues the box for deletion, so the queue is emptied before checking that no
        // modal window is left.
        mgr.PurgeDeletedWindows();
        EXPECT_EQ(mgr.m_modalWnd, nullptr);
    }
}

// --- The log-in and list windows walked through on the screen ---
// Without a launcher log-in the log-in window opens; the typed account goes
// out as 0x64 and, accepted, the list of servers follows; the chosen row
// goes on to its character server.
TEST_F(LoginScreenTest, TypedLogInWalksFromTheLogInWindowToTheChosenServer) {
    RecordingWindowClient windowClient{"login_walk_settings.reg"};
    windowClient.service = 18;
    login::RegisterLoginWindows(windowClient);
    // A plain green picture stands in the log-in window's place, so the pixel at (10, 10) tells
    // whether that window was drawn.
    AddPicture(services, kUIFolder + "login_interface\\win_login.bmp", 280, 120, 0xFF00FF00);
    services.mgr = &mgr;
    std::vector<uint32_t> loginShot, listShot;
    int shown = 0;
    frame.onFrame = [&](CMode& current) {
        // The mode is created inside RunAgainst, so the first frame is the earliest moment it can
        // be attached.
        services.mode = &current;
        if (current.m_subMode == CLoginMode::kLauncherLogin) {
            auto* login = dynamic_cast<login::UILoginWnd*>(mgr.FindWindowById(window_ids::kLoginWnd));
            if (!login) return;
            // Each window takes two frames: the first moves it after that frame was already drawn,
            // the second photographs it in its new place and acts on it.
            if (shown++ == 0) {
                login->Move(0, 0);  // into the small screen's view
                login->Invalidate();
                return;
            }
            loginShot = ReadBack();
            login->m_account->SetText("wenlow");
            login->m_password->SetText("harbourfog");
            // Sends the same command as the connect button, so the typed texts take the window's
            // own way to the mode.
            login->SendMsg(nullptr, UIWindow::kMsgCommand, login::UILoginWnd::kConnect);
            // Back to 0 so that the server list also gets its frame for moving before its picture
            // is taken.
            shown = 0;
        } else if (current.m_subMode == CLoginMode::kServerChoice) {
            auto* list = dynamic_cast<login::UISelectServerWnd*>(mgr.FindWindowById(window_ids::kSelectServerWnd));
            // The window can exist before its rows do, and a Down key sent to an empty list would
            // select nothing.
            if (!list || list->m_list->GetItemCount() == 0) return;
            if (shown++ == 0) {
                list->Move(0, 0);
                list->SendMsg(nullptr, UIListBox::kMsgDown);  // the first row
                return;
            }
            listShot = ReadBack();
            list->SendMsg(nullptr, UIWindow::kMsgCommand, login::UISelectServerWnd::kOk);
        }
    };
    rec.client.startState = CLoginMode::kLauncherLogin;
    RunAgainst("accept.txt", CLoginMode::kCharServer, /*launcher=*/false);
    // The callback refers to locals of this test, and the services to a mode about to go, so both
    // are detached first. The windows are unregistered while windowClient is still alive.
    frame.onFrame = nullptr;
    services.mode = nullptr;
    login::UnregisterLoginWindows();

    EXPECT_EQ(mode->m_subMode, CLoginMode::kCharServer);
    EXPECT_TRUE(server->Failures().empty());
    ASSERT_FALSE(server->Received().empty());
    // A typed account goes out as 0x64, unlike the launcher's 0x825.
    EXPECT_EQ(server->Received()[0].id, 0x64);
    EXPECT_EQ(g_session.m_serverName, "Tarnwick");
    EXPECT_EQ(windowClient.store.GetNumber(windowClient.key, "NUMSERVER"), 0u);
    ASSERT_FALSE(loginShot.empty());
    EXPECT_TRUE(Near(At(loginShot, 10, 10), 0, 255, 0)) << std::hex << At(loginShot, 10, 10);
    ASSERT_FALSE(listShot.empty());
    EXPECT_TRUE(Near(At(listShot, 5, 5), 255, 0, 0)) << std::hex << At(listShot, 5, 5);        // title bar
    // The two probes are 17 pixels apart and land on neighbouring rows; their different colours
    // show that Down marked the first one.
    EXPECT_TRUE(Near(At(listShot, 30, 25), 202, 223, 251)) << std::hex << At(listShot, 30, 25);  // chosen row
    EXPECT_TRUE(Near(At(listShot, 30, 42), 240, 240, 240)) << std::hex << At(listShot, 30, 42);  // the other
}
// --- end of the walk through the log-in and list windows ---

} // namespace
