// The framed windows' system buttons, the clock-driven frame index and the
// fitting of an actor's motion into a box.
#include <gtest/gtest.h>

#include <memory>

#include "files/formats/act_records.h"
#include "files/formats/spr_res.h"
#include "render/dc_bitmap.h"
#include "ui/controls/ui_button.h"
#include "ui/window/ui_frame_wnd.h"
#include "windows/window_harness.h"


namespace {

using windows_test::WindowHarness;

// A framed window that records the commands its children send it.
class CommandRecorder : public UIFrameWnd {
public:
    // Only the first argument of each command is kept, narrowed to int; every message, commands
    // included, still goes on to UIFrameWnd, so the window behaves as it would without the
    // recorder.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        if (message == kMsgCommand) commands.push_back(static_cast<int>(a));
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<int> commands;
};

TEST(FrameSystemButtonsTest, ButtonsSitInTheTitleBarSizedToTheirPictures) {
    // Declared before the window, so it is destroyed after it.
    WindowHarness harness;
    CommandRecorder window;
    window.Create(120, 80);
    // One picture's width serves as the expected width and height of all three buttons, so the
    // test relies on the six pictures being square and of one size.
    const int side = WindowHarness::WidthOf("basic_interface\\sys_close_off.bmp");

    UIBitmapButton* base = window.AddBaseButton();
    UIBitmapButton* close = window.AddCloseButton("Close");
    UIBitmapButton* mini = window.AddMinimizeButton("Minimise", 100);  // laid out for a width of 100

    struct Row {
        UIBitmapButton* button;
        int x, id;
        const char* off;
        const char* on;
        const char* tooltip;
    };
    // Expected places: the base button stands at a fixed 3 from the left, close 14 in from the
    // window's right edge (120 - 14 = 106), and minimise 28 in from the width it was given (100 -
    // 28 = 72), not from the window's own 120.
    const Row rows[] = {
        {base, 3, UIWindow::kNoId, "sys_base_off.bmp", "sys_base_on.bmp", ""},
        {close, 120 - 14, 164, "sys_close_off.bmp", "sys_close_on.bmp", "Close"},
        {mini, 100 - 28, 165, "sys_mini_off.bmp", "sys_mini_on.bmp", "Minimise"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.off);
        // Leaves the test here on a null button, before the lines below dereference it.
        ASSERT_NE(row.button, nullptr);
        EXPECT_EQ(row.button->m_parent, &window);
        EXPECT_EQ(row.button->m_x, row.x);
        EXPECT_EQ(row.button->m_y, 3);
        EXPECT_EQ(row.button->m_w, side);
        EXPECT_EQ(row.button->m_h, side);
        EXPECT_EQ(row.button->m_id, row.id);
        EXPECT_EQ(row.button->m_normalBitmap, WindowHarness::PathOf(std::string("basic_interface\\") + row.off));
        EXPECT_EQ(row.button->m_hoverBitmap, WindowHarness::PathOf(std::string("basic_interface\\") + row.on));
        // There is no third picture: the pressed state shares the hover one.
        EXPECT_EQ(row.button->m_pressedBitmap, row.button->m_hoverBitmap);
        EXPECT_EQ(row.button->m_tooltip, row.tooltip);
    }
    // A click on the close button tells the window 164.
    close->OnLBtnDown(2, 2);
    close->OnLBtnUp(2, 2);
    // Comparing the whole list also proves that press and release together send one command, not
    // one each.
    EXPECT_EQ(window.commands, std::vector<int>{164});
}

TEST(FrameSystemButtonsTest, MissingPicturesLeaveAnEmptyButton) {
    WindowHarness harness;
    // Both pictures have to go before the button is added, since the test looks at what
    // AddCloseButton makes of their absence.
    harness.RemovePicture("basic_interface\\sys_close_off.bmp");
    harness.RemovePicture("basic_interface\\sys_close_on.bmp");
    UIFrameWnd window;
    window.Create(60, 40);
    UIBitmapButton* close = window.AddCloseButton("Close");
    EXPECT_EQ(close->m_w, 0);
    EXPECT_TRUE(close->m_normalBitmap.empty());
    // 60 - 14 = 46: the place comes from the window's width and a fixed offset, so a button of
    // width 0 still lands where a pictured one would.
    EXPECT_EQ(close->m_x, 46);
}

TEST(FrameAnimFrameTest, IndexFollowsTheClock) {
    WindowHarness harness;
    struct Case {
        int count, period;
        uint32_t now;
        int index;
    };
    // The index is (now mod period) x count / period, truncated. With 8 frames in 1000 ms each
    // lasts 125 ms: 124 gives 0.99, so 0, and 999 gives 7.99, so 7. The last row needs an unsigned
    // clock: 95 x 3 / 100 = 2.85, so 2.
    const Case cases[] = {
        {8, 1000, 0, 0},     {8, 1000, 124, 0},  {8, 1000, 125, 1}, {8, 1000, 999, 7},
        {8, 1000, 1125, 1},  // the next pass
        {8, 0, 125, 0},      {8, -5, 700, 0},    // a still picture
        {1, 1000, 900, 0},   {0, 1000, 900, 0},  // a single frame, no frames
        {3, 100, 0xFFFFFFFFu, 2},  // the clock's last tick: 4294967295 mod 100 = 95
    };
    for (const Case& c : cases) {
        harness.SetNowMs(c.now);
        EXPECT_EQ(UIFrameWnd::GetAnimFrameIndex(c.count, c.period), c.index)
            << c.count << " frames, period " << c.period << ", at " << c.now;
    }
}

// A sprite of palette images of the given sizes.
std::unique_ptr<CSprRes> SpriteOf(std::initializer_list<std::pair<int, int>> sizes) {
    // The images get a size and no pixels, which is enough for fitting. The sprite owns them and
    // the caller owns the sprite, so it must outlive the raw pointer the tests pass on.
    auto sprite = std::make_unique<CSprRes>();
    for (auto [w, h] : sizes) {
        auto image = std::make_unique<CSprImage>();
        image->m_width = static_cast<int16_t>(w);
        image->m_height = static_cast<int16_t>(h);
        sprite->m_paletteImages.push_back(std::move(image));
    }
    return sprite;
}

// x and y are the picture's top left corner relative to the motion's origin, and image counts into
// the sprite's palette images, with -1 for no picture.
CActLayer Layer(int x, int y, int image) {
    CActLayer layer;
    layer.x = x;
    layer.y = y;
    layer.imageIndex = image;
    return layer;
}

TEST(FrameMotionFitTest, WideMotionShrinksToTheBoxWidthAndCentresVertically) {
    auto sprite = SpriteOf({{80, 20}, {40, 30}});
    CActMotion motion;
    // The third layer has no picture and must not stretch the bounds, though its point (5, 5) lies
    // below the others.
    motion.layers = {Layer(-40, -20, 0), Layer(0, -30, 1), Layer(5, 5, -1)};  // covers -40..40 x -30..0
    int x = 0, y = 0;
    float scale = 0;
    // The fit is asserted because x, y and scale are only worth checking after a success.
    ASSERT_TRUE(UIFrameWnd::FitMotionToBox(&motion, sprite.get(), 40, 40, &x, &y, &scale));
    // The tighter side decides: 40 / 80 = 0.5 across against 40 / 30 down.
    EXPECT_FLOAT_EQ(scale, 0.5f);
    EXPECT_EQ(x, 20);                     // 0.5 x 40
    EXPECT_EQ(y, 15 + (40 - 15) / 2);     // 0.5 x 30, then (40 - 30 x 0.5) / 2 truncated
}

TEST(FrameMotionFitTest, TallMotionShrinksToTheBoxHeightAndCentresAcross) {
    auto sprite = SpriteOf({{10, 100}});
    CActMotion motion;
    motion.layers = {Layer(-5, -100, 0)};
    int x = 0, y = 0;
    float scale = 0;
    ASSERT_TRUE(UIFrameWnd::FitMotionToBox(&motion, sprite.get(), 50, 50, &x, &y, &scale));
    EXPECT_FLOAT_EQ(scale, 0.5f);
    EXPECT_EQ(y, 50);
    // The two parts are truncated separately: 2.5 becomes 2 and 22.5 becomes 22, so x is 24, where
    // truncating the sum would give 25.
    EXPECT_EQ(x, 2 + static_cast<int>((50 - 5.0f) * 0.5f));
}

TEST(FrameMotionFitTest, SmallMotionIsCentredAtItsOwnSize) {
    auto sprite = SpriteOf({{10, 6}});
    CActMotion motion;
    motion.layers = {Layer(-5, -6, 0)};
    int x = 0, y = 0;
    float scale = 0;
    ASSERT_TRUE(UIFrameWnd::FitMotionToBox(&motion, sprite.get(), 31, 20, &x, &y, &scale));
    // The box would allow a factor of 3.1, but the scale stops at 1: a motion is shrunk, not
    // enlarged.
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_EQ(x, 5 + 10);  // (31 - 10) / 2 truncated
    EXPECT_EQ(y, 6 + 7);
}

TEST(FrameMotionFitTest, NothingToFit) {
    auto sprite = SpriteOf({{10, 6}});
    CActMotion pictured, noFirstPicture, empty;
    pictured.layers = {Layer(0, 0, 0)};
    // The first layer decides: without a picture there the fit fails, even though the second layer
    // has one.
    noFirstPicture.layers = {Layer(0, 0, -1), Layer(0, 0, 0)};
    CActMotion missingImage;
    // Index 3 is past the end of a sprite with one image.
    missingImage.layers = {Layer(0, 0, 3)};
    int x = 0, y = 0;
    float scale = 0;
    // From here each call breaks one condition, and only the return value is checked, not what
    // becomes of x, y and scale.
    EXPECT_FALSE(UIFrameWnd::FitMotionToBox(&pictured, sprite.get(), 0, 20, &x, &y, &scale));
    EXPECT_FALSE(UIFrameWnd::FitMotionToBox(&pictured, sprite.get(), 20, 0, &x, &y, &scale));
    EXPECT_FALSE(UIFrameWnd::FitMotionToBox(&pictured, nullptr, 20, 20, &x, &y, &scale));
    EXPECT_FALSE(UIFrameWnd::FitMotionToBox(nullptr, sprite.get(), 20, 20, &x, &y, &scale));
    EXPECT_FALSE(UIFrameWnd::FitMotionToBox(&empty, sprite.get(), 20, 20, &x, &y, &scale));
    EXPECT_FALSE(UIFrameWnd::FitMotionToBox(&noFirstPicture, sprite.get(), 20, 20, &x, &y, &scale));
    EXPECT_FALSE(UIFrameWnd::FitMotionToBox(&missingImage, sprite.get(), 20, 20, &x, &y, &scale));
}

TEST(FrameMotionFitTest, DrawingWithoutResourcesDrawsNothing) {
    WindowHarness harness;
    UIFrameWnd window;
    window.Create(20, 20);
    // Fills the surface with a known colour first, so that the pixel read at the end can show
    // whether anything was drawn over it.
    window.ClearDC(UIWindow::kColorKey);
    auto sprite = SpriteOf({{10, 6}});
    window.DrawActMotion({.sprite = sprite.get(), .action = nullptr, .boxWidth = 20, .boxHeight = 20});
    window.DrawActMotion({.sprite = nullptr, .action = nullptr, .boxWidth = 20, .boxHeight = 20});
    EXPECT_EQ(window.GetSurface()->Pixels()[0], UIWindow::kColorKey);
}

} // namespace
