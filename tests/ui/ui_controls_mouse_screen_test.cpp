// A framed window with a picture button, a check box, two radio buttons and
// a 20-line list box on a real screen, driven only through the manager's
// mouse pass with scripted mouse states; the pictures are the bitmap
// writer's, one colour per state, so one pixel tells which is drawn. Last an
// OK box shows its button and a click on it answers.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bitmaps/control_pictures.h"
#include "files/formats/bitmap_res.h"
#include "render/gl_fixture.h"
#include "scripted_mode.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_list_box.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_folder.h"
#include "fake_window_mgr_input.h"
#include "fake_window_services.h"

namespace {

constexpr int kButtonId = 200, kCheckId = 176, kRadioA = 178, kRadioB = 179, kListId = 147, kPanelId = 120;
constexpr int kLines = 20;

// The controls reach the manager under test, as in the client.
struct ManagerServices : FakeWindowServices {
    // The services keep a reference to the manager, so the fixture declares the manager first and
    // it outlives them.
    explicit ManagerServices(UIWindowMgr& manager) : mgr(manager) {}
    // Capture has to reach the real manager, since it is the manager's mouse pass that sends later
    // moves to the captured control; a thumb drag depends on it.
    void SetCaptureWindow(UIWindow* w) override { mgr.SetCaptureWindow(w); }
    UIWindow* GetCaptureWindow() override { return mgr.GetCaptureWindow(); }
    void ReleaseCaptureWindow() override { mgr.ReleaseCaptureWindow(); }
    void QueueWindowDelete(UIWindow* w) override { mgr.QueueWindowDelete(w); }
    UIWindow* FindWindowById(int id) override { return mgr.FindWindowById(id); }
    void CloseWindowById(int id) override { mgr.CloseWindowById(id); }
    UIWindowMgr& mgr;
};

// The framed window: it records the commands of its controls and keeps one
// of its two radio buttons on.
class ControlsPanel : public UIFrameWnd {
public:
    struct Command {
        intptr_t a, b;
        // Lets the tests compare whole vectors of commands, so a missing, extra or misplaced one
        // fails.
        bool operator==(const Command&) const = default;
    };
    void OnDraw() override { ClearDC(0xFF808080u); }
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        // Commands stop here and are recorded; the other messages go on to the frame window's own
        // handling.
        if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        commands.push_back({a, b});
        // A radio button's click comes in as a command, and the window answers by setting both
        // buttons. For id 179 the first gets 0 and the second 1, so exactly one is on.
        if (a == kRadioA || a == kRadioB)
            for (UIRadioBtn* radio : radios) radio->SendMsg(this, UIRadioBtn::kMsgSetState, radio->m_id == a);
        return 0;
    }
    std::vector<Command> commands;
    std::vector<UIRadioBtn*> radios;
};

uint32_t ColourOf(const char* name) {
    for (const bitmaps::ControlPicture& picture : bitmaps::ControlPictures())
        if (picture.name == name) return picture.colour;
    // An unknown name fails the test but still returns a colour, so the run goes on and the
    // message names the picture.
    ADD_FAILURE() << name;
    return 0;
}

class ControlsMouseScreenTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        shell::Install<IWindowServices>(&services);
        mgr.SetScreenSize(kWidth, kHeight);
        services.screenWidth = kWidth;
        services.screenHeight = kHeight;
        shell::Install<IWindowMgrInputNeighbours>(&input);
        shell::Install<IWindowMgrNeighbours>(&modes);
        // Every writer picture under its name as sized and as drawn.
        for (const bitmaps::ControlPicture& made : bitmaps::ControlPictures()) {
            const std::string path = std::string(QV_UI_FOLDER) + made.name;
            // References into a std::map stay valid while more entries are added, so the addresses
            // handed to the services below hold for the whole test.
            CBitmapRes& picture = pictures[path];
            picture.m_width = made.width;
            picture.m_height = made.height;
            picture.m_pixels.assign(static_cast<size_t>(made.width) * made.height, 0xFF000000u | made.colour);
            services.bitmaps[path] = &picture;
            services.bitmaps[ResolveUIPath(path.c_str())] = &picture;
        }
        // The panel is built last because its controls take their sizes from the pictures as soon
        // as these are named.
        BuildPanel();
    }
    void TearDown() override {
        // The windows go first, while the services and the renderer they may still use are in
        // place.
        mgr.DestroyAllWindows();
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
        shell::Install<IWindowServices>(nullptr);
        GlDeviceTest::TearDown();
    }

    // Compares one screen pixel with the picture's colour, allowing each channel to differ a
    // little, as the screen need not keep the exact value.
    static bool Shows(const std::vector<uint32_t>& px, int x, int y, const char* picture) {
        const uint32_t c = ColourOf(picture);
        return Near(At(px, x, y), c >> 16 & 255, c >> 8 & 255, c & 255, 10);
    }

    void BuildPanel() {
        panel = new ControlsPanel;
        panel->Create(kWidth, kHeight);
        panel->m_id = kPanelId;
        panel->Move(0, 0);
        mgr.AddWindow(panel);

        button = new UIBitmapButton;
        button->SetBitmapName(QV_UI_FOLDER "sml_button_up.bmp", UIBitmapButton::kNormal);
        button->SetBitmapName(QV_UI_FOLDER "sml_button_act.bmp", UIBitmapButton::kHover);
        button->SetBitmapName(QV_UI_FOLDER "sml_button_down.bmp", UIBitmapButton::kPressed);
        // The size comes from the pictures, so Create has to follow the SetBitmapName calls.
        button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
        button->Move(4, 4);
        button->m_id = kButtonId;
        panel->AddChild(button);

        check = new UICheckBox;
        check->SetBitmaps(QV_UI_FOLDER "radiobtn_on1.bmp", QV_UI_FOLDER "radiobtn_off.bmp");
        check->Create(check->m_w, check->m_h);
        check->Move(52, 8);
        panel->AddChild(check);

        for (int id : {kRadioA, kRadioB}) {
            auto* radio = new UIRadioBtn;
            radio->Create(11, 11);
            radio->Move(id == kRadioA ? 70 : 88, 8);
            radio->m_id = id;
            // The first button starts on. Its state is written directly, so no command reaches the
            // panel's record.
            radio->m_state = id == kRadioA;
            panel->AddChild(radio);
            panel->radios.push_back(radio);
        }

        list = new UIListBox;
        list->CreateAt(4, 30, 120, 80, 0);
        // A light background, so that a dark pixel found by TopLineOnScreen can only belong to a
        // line's mark.
        list->m_bgRed = list->m_bgGreen = list->m_bgBlue = 240;
        list->m_id = kListId;
        panel->AddChild(list);
        // Line i: i blanks, then a mark: where the mark starts tells the line.
        for (int i = 0; i < kLines; ++i) list->AddItem((std::string(static_cast<size_t>(i), ' ') + "#").c_str());
    }

    std::vector<uint32_t> Frame() {
        // The old picture is cleared and the scene drawn before the read back, so the pixels
        // belong to this frame alone.
        m_renderer->Clear(true);
        mgr.DrawAllWindows();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }
    // One pass of the mouse pass with this frame's state.
    void Pass(int x, int y, int left = 0, int wheel = 0) {
        // As the tests use it, the left button state is 1 for a press, 3 for a release, 4 for a
        // double click and 0 for no change, so a pass with 0 between press and release is a drag.
        input.Frame(x, y, left, 0, wheel);
        mgr.HandleMouseInput();
    }
    void Click(int x, int y) {
        Pass(x, y, 1);
        Pass(x, y, 3);
    }

    // The line whose mark starts where the first dark pixel of the list's
    // top row lies; -1 when none is near.
    int TopLineOnScreen() {
        const auto px = Frame();
        const int left = list->m_x, top = list->m_y;
        // Stays at INT_MAX when no dark pixel is found. Every distance below is then huge and the
        // result is -1; subtracting the positive start cannot overflow.
        int firstDark = INT_MAX;
        // The rightmost 13 pixels belong to the vertical scroll bar, whose own dark pixels must
        // not count.
        for (int y = top; y < top + 14; ++y)
            for (int x = left; x < left + list->m_w - 13; ++x)
                if (Near(At(px, x, y), 0, 0, 0, 100)) firstDark = std::min(firstDark, x - left);
        // Starting at 3 means a line is taken only when its mark lies within two pixels of the
        // expected place; among those the nearest wins.
        int best = -1, bestDistance = 3;
        for (int i = 0; i < kLines; ++i) {
            const std::string blanks(static_cast<size_t>(i), ' ');
            const int start = 3 + (i ? list->GetTextWidth(blanks.c_str(), 0, 0, 12, false) : 0);
            const int distance = std::abs(firstDark - start);
            if (distance < bestDistance) best = i, bestDistance = distance;
        }
        return best;
    }

    std::map<std::string, CBitmapRes> pictures;
    UIWindowMgr mgr;
    ManagerServices services{mgr};
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    ControlsPanel* panel = nullptr;
    UIBitmapButton* button = nullptr;
    UICheckBox* check = nullptr;
    UIListBox* list = nullptr;
};

TEST_F(ControlsMouseScreenTest, ButtonShowsHoverAndPressedAndItsClickReachesTheWindow) {
    auto px = Frame();
    EXPECT_TRUE(Shows(px, 20, 14, "sml_button_up.bmp")) << std::hex << At(px, 20, 14);
    // The button stands at (4, 4), so this point is 16 pixels right and 10 down inside it. A pass
    // without a button state just hovers.
    Pass(20, 14);
    px = Frame();
    EXPECT_TRUE(Shows(px, 20, 14, "sml_button_act.bmp")) << std::hex << At(px, 20, 14);
    Pass(20, 14, 1);
    px = Frame();
    EXPECT_TRUE(Shows(px, 20, 14, "sml_button_down.bmp")) << std::hex << At(px, 20, 14);
    EXPECT_TRUE(panel->commands.empty()) << "the press alone is no click";
    // The command is sent on the release, with the button's id, and not on the press.
    Pass(20, 14, 3);
    EXPECT_EQ(panel->commands, (std::vector<ControlsPanel::Command>{{kButtonId, 0}}));
    // This point is below the list too, so no control is under the mouse.
    Pass(100, 120);  // away
    px = Frame();
    EXPECT_TRUE(Shows(px, 20, 14, "sml_button_up.bmp")) << std::hex << At(px, 20, 14);
}

TEST_F(ControlsMouseScreenTest, CheckBoxFlipsItsPictureAndRadioButtonsFollowTheWindow) {
    auto px = Frame();
    EXPECT_TRUE(Shows(px, 57, 13, "radiobtn_off.bmp")) << std::hex << At(px, 57, 13);
    EXPECT_TRUE(Shows(px, 75, 13, "radiobtn_on.bmp"));
    EXPECT_TRUE(Shows(px, 93, 13, "radiobtn_off.bmp"));
    // The command's second value is the new state: 1 for this click, 0 for the next one. The check
    // box changes its picture by itself, unlike the radio buttons, which wait for the window.
    Click(57, 13);
    px = Frame();
    EXPECT_TRUE(Shows(px, 57, 13, "radiobtn_on1.bmp")) << std::hex << At(px, 57, 13);
    Click(93, 13);
    px = Frame();
    EXPECT_TRUE(Shows(px, 75, 13, "radiobtn_off.bmp"));
    EXPECT_TRUE(Shows(px, 93, 13, "radiobtn_on.bmp"));
    Click(57, 13);
    px = Frame();
    EXPECT_TRUE(Shows(px, 57, 13, "radiobtn_off.bmp"));
    EXPECT_EQ(panel->commands,
              (std::vector<ControlsPanel::Command>{{kCheckId, 1}, {kRadioB, 0}, {kCheckId, 0}}));
}

TEST_F(ControlsMouseScreenTest, WheelAndThumbDragScrollTheListAndADoubleClickReportsItsLine) {
    ASSERT_EQ(list->Visible(), 5);
    ASSERT_EQ(TopLineOnScreen(), 0);
    Pass(40, 60, 0, -120);  // one notch down: three lines
    EXPECT_EQ(TopLineOnScreen(), 3);
    Pass(40, 60, 0, 120);
    EXPECT_EQ(TopLineOnScreen(), 0);
    Pass(40, 61, 0, -120);
    ASSERT_EQ(TopLineOnScreen(), 3);

    // The thumb of the vertical bar, from its offset for position 3.
    UIScrollBar* bar = list->m_vertBar;
    const int barX = list->m_x + bar->m_x + 6;
    // The middle of the thumb on the screen: the list's top, the arrow above the track, the
    // thumb's offset in the track and half its size.
    const int thumbY = list->m_y + bar->m_arrowSize + bar->GetThumbOffset() + bar->GetThumbSize() / 2;
    Pass(barX, thumbY, 1);
    EXPECT_EQ(mgr.GetCaptureWindow(), bar);
    // The drag starts at position 3, so moving by the full free track goes past the end. The
    // position stops at 15, where the last five of the 20 lines show.
    Pass(barX, thumbY + bar->GetFreeTrackLength());  // all the way down
    Pass(barX, thumbY + bar->GetFreeTrackLength(), 3);
    EXPECT_EQ(mgr.GetCaptureWindow(), nullptr);
    EXPECT_EQ(TopLineOnScreen(), kLines - 5);
    const int trackY = list->m_y + bar->m_arrowSize + 4;  // the track above the thumb: a page up
    Pass(barX, trackY, 1);
    Pass(barX, trackY, 3);
    // A page is one line less than the five in view, so the top line goes from 15 to 11 and one
    // old line stays visible.
    EXPECT_EQ(TopLineOnScreen(), kLines - 5 - 4);

    // Row 1 is line 12: a press selects it, a double click reports it.
    Pass(30, list->m_y + 20, 1);
    Pass(30, list->m_y + 20, 3);
    Pass(30, list->m_y + 20, 4);
    EXPECT_EQ(panel->commands, (std::vector<ControlsPanel::Command>{{kListId, 12}}));
    const auto px = Frame();
    EXPECT_TRUE(Near(At(px, 100, list->m_y + 20), 202, 223, 251)) << "the selected line";
}

TEST_F(ControlsMouseScreenTest, OkBoxShowsItsButtonAndAClickOnItAnswers) {
    std::vector<uint32_t> shown;
    // ErrorMsg does not return until the box is answered, so the clicks are made from inside its
    // loop, one step a frame. The mode has to exist before that call.
    ScriptedMode mode([&](int frame) {
        UIWindow* box = mgr.m_modalWnd;
        if (frame == 1) {
            // The box is moved to a known place first, because the click positions of the later
            // frames are worked out from (4, 4) and the size of 120 by 90.
            box->Move(4, 4);
            shown = Frame();
        }
        // That comes to (98, 80), a point on the OK button near the box's lower right corner.
        if (frame == 2) Pass(4 + 120 - 46 + 20, 4 + 90 - 24 + 10, 1);
        if (frame == 3) Pass(4 + 120 - 46 + 20, 4 + 90 - 24 + 10, 3);
        // Without this way out a click that fails would leave the loop running forever. The extra
        // frame then shows in the count checked below.
        if (frame > 3) box->SendMsg(nullptr, UIWindow::kMsgEsc);  // the click did not answer
    });
    EXPECT_EQ(mgr.ErrorMsg("Saved.", 0, 0, 0, 0, "Note", 120, 90), 147);
    // The release in frame 3 has to end the loop by itself.
    EXPECT_EQ(mode.m_frames, 3);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(Shows(shown, 4 + 120 - 46 + 20, 4 + 90 - 24 + 10, "btn_ok.bmp"))
        << std::hex << At(shown, 98, 80);
}

} // namespace
