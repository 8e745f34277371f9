// Push, picture, check and radio buttons driven through their mouse calls,
// with the recording window services, six-pixel fonts and one-colour
// pictures (one pixel tells which picture is drawn).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "render/dc_bitmap.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/skin/ui_path.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"

namespace {

// A parent recording the messages its children send.
class Panel : public UIWindow {
public:
    // Keeps the message and its first two arguments; SendMsg drops the last two, so a test can't
    // see them. The defaulted comparison lets EXPECT_EQ compare whole vectors.
    struct Msg {
        int message;
        intptr_t a, b;
        bool operator==(const Msg&) const = default;
    };
    std::vector<Msg> messages;
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        messages.push_back({message, a, b});
        return 0;
    }
};

constexpr uint32_t kUp = 0xFF0000C0, kHover = 0xFF00C000, kDown = 0xFFC00000, kOff = 0xFF404040;

class ButtonsTest : public ::testing::Test {
protected:
    // The services go in before the panel is created. Id 7 is none of the parent ids the tests
    // treat specially (0, 182 and 203), so moves over a button add no messages unless a test
    // changes it.
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        panel.Create(200, 100);
        panel.Move(50, 60);
        panel.m_id = 7;
    }
    // Takes out the pointer to the fixture's own member before that member is destroyed, which
    // happens after TearDown.
    void TearDown() override {
        shell::Install<IWindowServices>(nullptr);
    }
    // Builds a w by h control at (x, y). With a parent, AddChild hands it over and a test removes
    // it with DeleteChild; without one, orphans owns it until the fixture ends.
    template <typename Control>
    Control* Add(int w, int h, int x, int y, UIWindow* parent) {
        auto* control = new Control;
        control->Create(w, h);
        control->Move(x, y);
        if (parent)
            parent->AddChild(control);
        else
            orphans.emplace_back(control);
        return control;
    }
    // A picture of one colour, found under its name as given and as drawn.
    void Picture(const std::string& name, int w, int h, uint32_t color) {
        // A std::map does not move its elements on insertion, so the addresses stored in
        // services.bitmaps stay valid as more pictures are added. Assigning a new
        // FakeWindowServices to services would lose these entries.
        CBitmapRes& picture = pictures[name];
        picture.m_width = w;
        picture.m_height = h;
        picture.m_pixels.assign(static_cast<size_t>(w * h), color);
        services.bitmaps[name] = &picture;
        services.bitmaps[ResolveUIPath(name.c_str())] = &picture;
    }
    // Reads a surface laid out row by row: at width 12, (1, 1) is index 13. The range is not
    // checked, so the point must lie inside.
    static uint32_t PixelAt(UIWindow& window, int x, int y) {
        return window.GetSurface()->Pixels()[y * window.GetSurface()->Width() + x];
    }

    FixedWidthFonts fonts;
    FakeWindowServices services;
    Panel panel;
    std::map<std::string, CBitmapRes> pictures;
    std::vector<std::unique_ptr<UIWindow>> orphans;
};

// A full click sends the parent message 6 with the button's id and m_commandParam, here {6, 31,
// 9}. An enabled button ends in state 1 when the release is inside and 0 when it is outside,
// whether or not the command went out.
TEST_F(ButtonsTest, ClickPathsAndWhatTheyReport) {
    struct Case {
        const char* name;
        bool parent, replayBlocks, disabled;
        int releaseX;  // the press is at (5, 5); width 20
        int state;
        std::vector<Panel::Msg> messages;
        std::vector<FakeWindowServices::ModeMsg> modeMessages;
    };
    // The button covers x 0 to 19, so a release at 20 is already outside. The playback row still
    // ends in state 1: blocking stops the message, not the button's look.
    const Case cases[] = {
        {"released inside", true, false, false, 5, 1, {{6, 31, 9}}, {}},
        {"dragged out and released", true, false, false, 25, 0, {}, {}},
        {"right edge is outside", true, false, false, 20, 0, {}, {}},
        {"clicks of the window blocked during playback", true, true, false, 5, 1, {}, {}},
        {"disabled", true, false, true, 5, 0, {}, {}},
        {"no parent: the mode hears message 0", false, false, false, 5, 1, {}, {{0, 31, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh value wipes the records of the row before. The object keeps its address, so the
        // installed pointer still points to it.
        services = FakeWindowServices{};
        panel.messages.clear();
        auto* button = Add<UIButton>(20, 10, 3, 4, c.parent ? &panel : nullptr);
        button->m_id = 31;
        button->m_commandParam = 9;
        button->SetDisabled(c.disabled);
        services.replayClicksPass = c.replayBlocks ? 0 : 1;
        button->OnLBtnDown(5, 5);
        // State 2 is pressed. The button also takes the mouse capture, so that it hears a release
        // outside its edges; a disabled one does neither.
        EXPECT_EQ(button->m_state, c.disabled ? 0 : 2);
        EXPECT_EQ(services.capture, c.disabled ? nullptr : button);
        button->OnMouseMove(c.releaseX, 5);
        button->OnLBtnUp(c.releaseX, 5);
        EXPECT_EQ(button->m_state, c.state);
        EXPECT_EQ(services.capture, nullptr);
        EXPECT_EQ(panel.messages, c.messages);
        EXPECT_EQ(services.modeMessagesWith, c.modeMessages);
        if (c.parent) panel.DeleteChild(button);
    }
}

// The OK and Make buttons hand their window to the replay recorder before
// the command; other buttons and blocked clicks hand nothing.
TEST_F(ButtonsTest, OkAndMakeClicksRecordTheWindowsEditTexts) {
    struct Case {
        int id;
        bool replayBlocks;
        bool recorded;
    };
    // 147 and 284 are recorded, 31 is not, and neither is a blocked 147, so the recording depends
    // on both the id and the replay's answer.
    const Case cases[] = {{147, false, true}, {284, false, true}, {31, false, false}, {147, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        services = FakeWindowServices{};
        services.replayClicksPass = c.replayBlocks ? 0 : 1;
        auto* button = Add<UIButton>(20, 10, 3, 4, &panel);
        button->m_id = c.id;
        button->OnLBtnDown(5, 5);
        button->OnLBtnUp(5, 5);
        EXPECT_EQ(services.recordedEditTexts, c.recorded ? std::vector<UIWindow*>{&panel} : std::vector<UIWindow*>{});
        panel.DeleteChild(button);
    }
}

TEST_F(ButtonsTest, ReleaseWithoutThePressIsIgnoredAndMovesShowHoverOrPressed) {
    auto* button = Add<UIButton>(20, 10, 0, 0, &panel);
    button->OnLBtnUp(5, 5);
    EXPECT_TRUE(panel.messages.empty());
    // (19, 9) is the last point inside the 20 by 10 button and gives the hover state 1. Once the
    // double click below has pressed it, a move inside keeps 2 and does not fall back to hover.
    button->OnMouseMove(19, 9);
    EXPECT_EQ(button->m_state, 1);
    button->OnMouseMove(-1, 9);
    EXPECT_EQ(button->m_state, 0);
    button->OnLBtnDblClk(1, 1);  // a double click presses as well
    EXPECT_EQ(button->m_state, 2);
    button->OnMouseMove(1, 1);
    EXPECT_EQ(button->m_state, 2);
}

// Parents with id 0 or 182 get message 6 with 234, then 1 for a move inside or 0 for one outside;
// x = 30 is past the width of 20. Parent 5 gets nothing.
TEST_F(ButtonsTest, InfoWindowAndMenuBarHearEveryMove) {
    for (int parentId : {0, 182, 5}) {
        SCOPED_TRACE(parentId);
        panel.messages.clear();
        panel.m_id = parentId;
        auto* button = Add<UIButton>(20, 10, 0, 0, &panel);
        button->OnMouseMove(3, 3);
        button->OnMouseMove(4, 3);  // unchanged state: told again
        button->OnMouseMove(30, 3);
        const std::vector<Panel::Msg> expected =
            parentId == 5 ? std::vector<Panel::Msg>{} : std::vector<Panel::Msg>{{6, 234, 1}, {6, 234, 1}, {6, 234, 0}};
        EXPECT_EQ(panel.messages, expected);
        panel.DeleteChild(button);
    }
}

TEST_F(ButtonsTest, GlobalMoveLeavesHoverOnlyOutsideTheInclusiveEdges) {
    struct Case {
        int x, y, state;
    };
    // The button covers screen x 100..120 and y 40..50 with both edges in.
    const Case cases[] = {{100, 40, 1}, {120, 50, 1}, {99, 45, 0}, {121, 45, 0}, {110, 39, 0}, {110, 51, 0}};
    // Without a parent, the button's position is its screen position. Here x = 100 + 20 still
    // counts as inside, whereas the click test treats a release at x = 20 as outside.
    auto* button = Add<UIButton>(20, 10, 100, 40, nullptr);
    for (const Case& c : cases) {
        button->m_state = 1;
        button->OnGlobalMouseMove(c.x, c.y);
        EXPECT_EQ(button->m_state, c.state) << c.x << "," << c.y;
    }
}

TEST_F(ButtonsTest, FrameButtonTooltipsComeFromTheWindowBehaviour) {
    struct Case {
        const char* name;
        int buttonId, parentId;
        bool luaAnswers;
        const char* tooltip;
    };
    const Case cases[] = {
        {"close asks the behaviour", 164, 12, true, "Behaviour 12"},
        {"minimise under window 0 asks", 165, 0, true, "Behaviour 0"},
        {"minimise under another window is empty", 165, 12, true, ""},
        {"parent 203 keeps its own", 164, 203, true, "own"},
        {"a failed call keeps the old one", 164, 12, false, "own"},
        {"other buttons keep theirs", 30, 12, true, "own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services = FakeWindowServices{};
        // The text is registered for parent 203 and button 30 as well, so "own" in those rows
        // shows that the behaviour's answer is not used there. In the failed row nothing is
        // registered.
        if (c.luaAnswers) services.behaviorTexts[c.parentId] = "Behaviour " + std::to_string(c.parentId);
        panel.m_id = c.parentId;
        auto* button = Add<UIButton>(20, 10, 4, 30, &panel);
        button->m_id = c.buttonId;
        button->SetToolTip("own");
        button->OnMouseHover(1, 1);
        EXPECT_EQ(button->m_tooltip, c.tooltip);
        // An empty tooltip brings up no balloon. Otherwise it stands at the button's left edge, 20
        // above its top, in screen coordinates: x = 50 + 4 = 54, y = 60 + 30 - 20 = 70.
        if (*c.tooltip) {
            ASSERT_EQ(services.balloons.size(), 1u);
            EXPECT_EQ(services.balloons[0].x, 50 + 4);
            EXPECT_EQ(services.balloons[0].y, 60 + 30 - 20);
        } else {
            EXPECT_TRUE(services.balloons.empty());
        }
        EXPECT_EQ(button->m_state, 1);
        panel.DeleteChild(button);
    }
}

TEST_F(ButtonsTest, ActiveDisabledAndCursor) {
    auto* button = Add<UIButton>(20, 10, 0, 0, &panel);
    button->SetActive(false);
    EXPECT_TRUE(button->m_disabled);
    EXPECT_FALSE(button->IsShow());
    button->OnSetCursor(1, 1);
    button->SetToolTip("tip");
    button->OnMouseHover(1, 1);  // disabled: no hover, no balloon
    EXPECT_EQ(button->m_state, 0);
    EXPECT_TRUE(services.balloons.empty());
    button->SetActive(true);
    EXPECT_FALSE(button->m_disabled);
    EXPECT_TRUE(button->IsShow());
    button->OnSetCursor(1, 1);
    // The first OnSetCursor came while the button was disabled and gave action 0, the second after
    // SetActive(true) and gave 2.
    EXPECT_EQ(services.cursorActions, (std::vector<int>{0, 2}));
}

TEST_F(ButtonsTest, BitmapButtonPicksThePictureByStateAndKeepsOnlyLoadableNames) {
    Picture("b_up.bmp", 10, 6, kUp);
    Picture("b_hover.bmp", 12, 5, kHover);
    Picture("b_down.bmp", 10, 6, kDown);
    Picture("b_off.bmp", 10, 6, kOff);
    auto* button = Add<UIBitmapButton>(12, 6, 0, 0, &panel);
    button->SetBitmapName("b_up.bmp", 0);
    button->SetBitmapName("missing.bmp", 1);
    EXPECT_TRUE(button->m_hoverBitmap.empty());
    EXPECT_EQ(button->m_bitmapWidth, 10);
    button->SetBitmapName("b_hover.bmp", 1);
    button->SetBitmapName("b_down.bmp", 2);
    // Width and height follow the largest picture separately: 12 comes from the hover picture,
    // which is just 5 high, and 6 from the others. The name that failed to load changed neither.
    EXPECT_EQ(button->m_bitmapWidth, 12);
    EXPECT_EQ(button->m_bitmapHeight, 6);
    EXPECT_EQ(button->m_w, 12);  // its own size is the caller's

    // Slots 0, 1 and 2 hold the pictures for the states of the same number, slot 3 the disabled
    // one.
    const uint32_t byState[] = {kUp, kHover, kDown};
    for (int state = 0; state < 3; ++state) {
        button->m_state = state;
        button->OnDraw();
        EXPECT_EQ(PixelAt(*button, 1, 1), byState[state]) << state;
    }
    // Disabled without its own picture: the state's picture, mouse ignored.
    button->SetDisabled(true);
    button->m_state = 0;
    button->OnDraw();
    EXPECT_EQ(PixelAt(*button, 1, 1), kUp);
    button->OnLBtnDown(1, 1);
    EXPECT_EQ(button->m_state, 0);
    button->SetBitmapName("b_off.bmp", 3);
    button->OnDraw();
    EXPECT_EQ(PixelAt(*button, 1, 1), kOff);
}

TEST_F(ButtonsTest, InvisibleButtonClearsToTheKeyAndStillClicks) {
    auto* button = Add<UINoneVisibleButton>(8, 8, 0, 0, &panel);
    button->m_id = 40;
    button->OnDraw();
    EXPECT_EQ(PixelAt(*button, 2, 2), UIWindow::kColorKey);
    button->OnLBtnDown(1, 1);
    button->OnLBtnUp(1, 1);
    EXPECT_EQ(panel.messages, (std::vector<Panel::Msg>{{6, 40, 0}}));
}

TEST_F(ButtonsTest, CheckBoxFlipsTellsItsParentAndFollowsItsPictures) {
    Picture("on.bmp", 9, 9, kDown);
    Picture("off.bmp", 9, 9, kUp);
    auto* box = Add<UICheckBox>(1, 1, 0, 0, &panel);
    EXPECT_EQ(box->m_id, 176);
    EXPECT_EQ(box->m_extraParam, 0);
    box->SetBitmaps("on.bmp", "off.bmp");
    EXPECT_EQ(box->m_w, 9);
    // The box was made 1 by 1 and took the picture's width. Creating it again at that size gives
    // it a surface that holds (4, 4), the point read below.
    box->Create(box->m_w, box->m_h);
    box->OnDraw();
    EXPECT_EQ(PixelAt(*box, 4, 4), kUp);
    box->OnLBtnDown(1, 1);
    box->OnDraw();
    EXPECT_EQ(PixelAt(*box, 4, 4), kDown);
    box->m_extraNotify = 1;
    box->m_extraParam = 77;
    box->OnLBtnDown(1, 1);
    // The first two entries carry the new state, 1 and then 0. With m_extraNotify set, the second
    // click also sends message 2 with m_extraParam and the state.
    EXPECT_EQ(panel.messages, (std::vector<Panel::Msg>{{6, 176, 1}, {6, 176, 0}, {2, 77, 0}}));

    // A replay playing back: the click is ignored.
    services.replayPlaying = true;
    box->OnLBtnDown(1, 1);
    EXPECT_EQ(box->m_state, 0);
    services.replayPlaying = false;

    // Disabled: invisible, ignores clicks and SetCheck.
    box->m_disabled = 1;
    box->OnLBtnDown(1, 1);
    box->SetCheck(1);
    EXPECT_EQ(box->m_state, 0);
    box->OnDraw();
    EXPECT_EQ(PixelAt(*box, 4, 4), UIWindow::kColorKey);
}

TEST_F(ButtonsTest, CheckBoxWithoutPicturesDrawsNothingButToggles) {
    auto* box = Add<UICheckBox>(9, 9, 0, 0, &panel);
    // The grey stands for what was there before. Without pictures OnDraw leaves it untouched,
    // unlike a disabled box, which clears to the key colour.
    box->ClearDC(0xFF505050);
    box->OnLBtnDown(1, 1);
    EXPECT_EQ(box->m_state, 1);
    box->OnDraw();
    EXPECT_EQ(PixelAt(*box, 4, 4), 0xFF505050u);
    box->SetHide(true);
    EXPECT_FALSE(box->IsShow());
}

TEST_F(ButtonsTest, RadioButtonsChangeOnlyWhenTheParentSaysSo) {
    Picture("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\radiobtn_off.bmp", 12, 12, kUp);
    Picture("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\radiobtn_on.bmp", 12, 12, kDown);
    Picture("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\radiobtn_on1.bmp", 12, 12, kHover);
    auto* radio = Add<UIRadioBtn>(40, 12, 0, 0, &panel);
    EXPECT_EQ(radio->m_id, 178);
    // A click just reports {6, 178, 0} and leaves m_state at 0. The state changes when
    // kMsgSetState comes in, so a parent that ignores the message leaves the radio button off.
    radio->OnLBtnDown(1, 1);
    EXPECT_EQ(radio->m_state, 0);
    EXPECT_EQ(panel.messages, (std::vector<Panel::Msg>{{6, 178, 0}}));
    radio->m_enabled = 0;
    radio->OnLBtnDown(1, 1);
    EXPECT_EQ(panel.messages.size(), 1u);

    radio->OnDraw();
    EXPECT_EQ(PixelAt(*radio, 1, 1), kUp);
    EXPECT_EQ(radio->SendMsg(&panel, UIRadioBtn::kMsgSetState, 1), 0);
    radio->OnDraw();
    EXPECT_EQ(PixelAt(*radio, 1, 1), kDown);
    radio->m_alternateOnPicture = 1;
    radio->OnDraw();
    EXPECT_EQ(PixelAt(*radio, 1, 1), kHover);
    // x = 30 is beyond the 12-pixel picture but inside the 40-pixel control, where the key colour
    // is left.
    EXPECT_EQ(PixelAt(*radio, 30, 11), UIWindow::kColorKey);
}

} // namespace
