// Bar graphs and gauges on memory surfaces: the pictures and colours each
// class draws for a value and its maximum, the captions (six-pixel fonts),
// the hover text, and that no gauge takes the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bitmaps/control_pictures.h"
#include "files/formats/bitmap_res.h"
#include "render/dc_bitmap.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_bar_graph.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/skin/skin_mgr.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_folder.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"

namespace {

constexpr uint32_t kNothing = UIWindow::kColorKey;  // a surface nothing was drawn on

// Surface pixels are 0xAARRGGBB.
constexpr uint32_t Argb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Takes the expected colour from the same table that the fixture builds its pictures from, so
// changing a colour there needs no change here. An unknown name is reported with ADD_FAILURE
// because ASSERT macros cannot be used in a function that returns a value.
uint32_t Writer(const char* name) {
    for (const bitmaps::ControlPicture& picture : bitmaps::ControlPictures())
        if (picture.name == std::string("basic_interface\\") + name) return 0xFF000000u | picture.colour;
    ADD_FAILURE() << name;
    return 0;
}

// Every chip a colour of its own: (column, row) in red and green.
struct ChipColours final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int x, int y) override { return Chip(x, y); }
    // The chip's place can be read back from a failed check: Chip(26, 2) is 0xFF1A0240, with the
    // column in red and the row in green.
    static uint32_t Chip(int x, int y) { return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x40; }
};

// A hit- or spell-point bar bound to `value` and `maximum`, set to v and m.
template <typename Bar>
std::function<UIWindow*()> ValueBar(int& value, int& maximum, int v, int m) {
    // The two variables are captured by reference and set when the bar is made, not when the table
    // is built. The cases share them, so setting them earlier would leave each bar with the last
    // case's numbers. They must outlive the bar, which keeps their addresses.
    return [&value, &maximum, v, m] {
        value = v, maximum = m;
        auto* bar = new Bar;
        bar->SetValuePtrs(&value, &maximum);
        return bar;
    };
}

class GaugesTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        shell::Install<ISkinResources>(&chips);
        for (const bitmaps::ControlPicture& made : bitmaps::ControlPictures()) {
            const std::string path = std::string(QV_UI_FOLDER) + made.name;
            // A std::map does not move its elements when others are added, so the address stored
            // in services.bitmaps below stays good while the loop goes on filling the map.
            CBitmapRes& picture = pictures[path];
            picture.m_width = made.width;
            picture.m_height = made.height;
            // One solid colour per picture, so a single pixel tells which picture was drawn there.
            picture.m_pixels.assign(static_cast<size_t>(made.width) * made.height, 0xFF000000u | made.colour);
            // Registered under the resolved path, not under the raw one used as the key of the
            // local map.
            services.bitmaps[ResolveUIPath(path.c_str())] = &picture;
        }
    }
    void TearDown() override {
        // The fakes are members and die after TearDown, so the slots must be emptied here or they
        // would point at destroyed objects.
        shell::Install<ISkinResources>(nullptr);
        shell::Install<IWindowServices>(nullptr);
    }
    static uint32_t Pixel(UIWindow& w, int x, int y) { return w.GetSurface()->Pixels()[y * w.m_w + x]; }
    // Copies a whole row, so that a test can compare it with an expected one in a single check.
    static std::vector<uint32_t> Row(UIWindow& w, int y) {
        const uint32_t* row = w.GetSurface()->Pixels() + y * w.m_w;
        return {row, row + w.m_w};
    }

    FixedWidthFonts fonts;
    FakeWindowServices services;
    ChipColours chips;
    std::map<std::string, CBitmapRes> pictures;
};

// --- Bar graphs ---

// The picture bars: red pieces under a quarter, blue from it; n middle
// pixels after the 4-pixel left piece; the caption of the value bars.
TEST_F(GaugesTest, PictureBarsByPercent) {
    int value = 0, maximum = 0;
    struct Case {
        const char* name;
        std::function<UIWindow*()> make;
        int w;
        uint32_t background;  // at the right end; kNothing: nothing drawn
        const char* colour;   // "red", "blue" or null for no pieces
        // The bar's width less 8 for the two end pieces, times the percentage cut to a whole
        // number: 24.9 at width 120 gives 112 * 24 / 100 = 26, and 60 of 120 at width 135 gives
        // 127 * 50 / 100 = 63.
        int n;                // middle pixels
        std::u16string caption;
    };
    auto bar = [](float percent) {
        return [percent] {
            auto* b = new UIBarGraph;
            b->SetPercent(percent);
            return b;
        };
    };
    auto hp = [&](int v, int m) { return ValueBar<UIBarGraphPlayerHp>(value, maximum, v, m); };
    auto sp = [&](int v, int m) { return ValueBar<UIBarGraphPlayerSp>(value, maximum, v, m); };
    const uint32_t bg = Writer("gze_bg.bmp"), bg1 = Writer("gze_bg1.bmp");
    // The two ways of going over the top differ: a percentage of 250 is held at 100, but a value
    // of 150 out of 120 draws nothing, not even the background. A maximum of 0 still gets the
    // background and no pieces.
    const Case cases[] = {
        {"24.9 % red", bar(24.9f), 120, bg, "red", 112 * 24 / 100, u""},
        {"25 % blue", bar(25.0f), 120, bg, "blue", 112 * 25 / 100, u""},
        {"0 % background only", bar(0.0f), 120, bg, nullptr, 0, u""},
        {"above 100 held at 100", bar(250.0f), 120, bg, "blue", 112, u""},
        {"HP half", hp(60, 120), 135, bg1, "blue", 127 * 50 / 100, u" 60  /  120"},
        {"HP 24.9 % red", hp(249, 1000), 135, bg1, "red", 127 * 24 / 100, u"249  /  1000"},
        {"SP red too", sp(10, 100), 135, bg1, "red", 127 * 10 / 100, u" 10  /  100"},
        {"HP above its maximum: nothing", hp(150, 120), 135, kNothing, nullptr, 0, u""},
        {"HP 0: background, no caption", hp(0, 120), 135, bg1, nullptr, 0, u""},
        {"HP maximum 0: background", hp(0, 0), 135, bg1, nullptr, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fonts.runs.clear();
        std::unique_ptr<UIWindow> w(c.make());
        w->Create(c.w, 9);
        w->OnDraw();
        // At 100 percent the pieces fill the width, 112 + 8 = 120, and the last column belongs to
        // the right piece, so there is no background left to check.
        if (!c.colour || c.n + 8 < c.w) EXPECT_EQ(Pixel(*w, c.w - 1, 4), c.background);
        if (c.colour) {
            const std::string k = std::string("gze") + c.colour;
            EXPECT_EQ(Pixel(*w, 0, 4), Writer((k + "_left.bmp").c_str()));
            // With n = 26 the middle ends at x = 29, the right piece takes 30 to 33 and the
            // background resumes at 34. These checks and the next ones sit on both sides of those
            // borders.
            if (c.n > 0) EXPECT_EQ(Pixel(*w, 4 + c.n - 1, 4), Writer((k + "_mid.bmp").c_str()));
            EXPECT_EQ(Pixel(*w, c.n + 4, 4), Writer((k + "_right.bmp").c_str()));
            if (c.n + 8 < c.w) EXPECT_EQ(Pixel(*w, c.n + 8, 4), c.background);
        } else {
            EXPECT_EQ(Pixel(*w, 0, 4), c.background);
        }
        if (c.caption.empty()) {
            EXPECT_TRUE(fonts.runs.empty());
        } else {
            ASSERT_EQ(fonts.runs.size(), 1u);
            // The caption is centred by its measured width: " 60  /  120" has 11 characters, 66
            // pixels, so it starts at (135 - 66) / 2 = 34. The padding spaces count too.
            const int width = int(c.caption.size()) * FixedWidthFonts::kCharWidth;
            EXPECT_EQ(fonts.runs[0], (TextRun{(c.w - width) / 2, -2, c.caption, 0}));
        }
    }
}

TEST_F(GaugesTest, FlatBarCaptionIsTruncatedAndRightAligned) {
    UIBarGraph2 bar;
    bar.Create(240, 15);
    bar.m_red = 10, bar.m_green = 20, bar.m_blue = 30;
    bar.SetPercent(57.9f);
    bar.OnDraw();
    EXPECT_EQ(Pixel(bar, 0, 0), Argb(0, 255, 255));  // the frame
    // The frame takes a pixel on each side, leaving 238. 57.9 percent of that is 137.8, cut to
    // 137, so x = 137 is the last filled column and 138 the first empty one.
    const int filled = int(238 * 57.9f / 100.0f);
    EXPECT_EQ(Pixel(bar, filled, 7), Argb(10, 20, 30));
    EXPECT_EQ(Pixel(bar, filled + 1, 7), Argb(142, 142, 142));
    ASSERT_EQ(fonts.runs.size(), 1u);
    // The number is cut to 57, not rounded to 58, and padded to three places, which is where the
    // leading space comes from.
    EXPECT_EQ(fonts.runs[0], (TextRun{100, 0, u" 57%", 0x00FFFF}));

    // The vertical style grows upwards and writes nothing.
    fonts.runs.clear();
    // Height 15 leaves 13 rows inside the frame, and half of them is 6.5, cut to 6. Counted up
    // from row 13 that fills rows 8 to 13 and leaves row 7 in the empty colour.
    bar.m_vertical = 1;
    bar.SetPercent(50);
    bar.OnDraw();
    EXPECT_EQ(Pixel(bar, 5, 15 - 7), Argb(10, 20, 30));
    EXPECT_EQ(Pixel(bar, 5, 15 - 8), Argb(142, 142, 142));
    EXPECT_TRUE(fonts.runs.empty());
}

TEST_F(GaugesTest, ExperienceBarWarnsUnderAQuarterAndShowsTenths) {
    int value = 1, maximum = 8;
    struct Case {
        const char* name;
        int v, m;
        bool noWarning;
        // Two special values keep apart two kinds of absence: with kNothing the gauge has its
        // frame and inside but no bar, while 0 means that the surface was not touched.
        uint32_t bar;  // kNothing: no bar; 0: nothing drawn at all
        // Measured on the 100 pixels between the side frames of a 102 wide bar, and cut: 1/8 gives
        // 12 and 2/3 gives 66.
        int width;
        // Tenths are cut as well, so 2/3 reads 66.6 and not 66.7. A value of 0 still has a
        // balloon; a maximum of 0 and a value above the maximum have none.
        const char* hover;  // null: no balloon
    };
    const uint32_t plain = ChipColours::Chip(2, 6), inside = ChipColours::Chip(30, 2);
    const Case cases[] = {
        {"1/8 red", 1, 8, false, Argb(255, 0, 0), 100 / 8, "12.5 %"},
        {"1/8 without the warning", 1, 8, true, plain, 100 / 8, "12.5 %"},
        {"2/3 in tenths, truncated", 2, 3, false, plain, 66, "66.6 %"},
        {"0 of 8: inside only", 0, 8, false, kNothing, 0, "0.0 %"},
        {"maximum 0: no bar, no hover", 0, 0, false, kNothing, 0, nullptr},
        {"above the maximum: nothing", 9, 8, false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.balloons.clear();
        value = c.v, maximum = c.m;
        UIBarGraph4 bar;
        bar.m_noLowWarning = c.noWarning;
        bar.Create(102, 6);
        bar.Move(30, 40);
        bar.SetValuePtrs(&value, &maximum);
        bar.OnDraw();
        if (c.bar == 0) {
            EXPECT_EQ(Pixel(bar, 0, 0), kNothing);
        } else {
            EXPECT_EQ(Pixel(bar, 0, 0), ChipColours::Chip(26, 2));
            if (c.bar != kNothing) EXPECT_EQ(Pixel(bar, c.width, 2), c.bar);
            // The inside starts at x = 1, so the bar's last column is x = width and the next must
            // show the inside. With no bar this is x = 1 itself.
            EXPECT_EQ(Pixel(bar, c.width + 1, 2), inside);
        }
        // The balloon's place comes from the window, at (30, 40) and 16 pixels up, not from the
        // mouse position given here.
        bar.OnMouseHover(5, 5);
        if (!c.hover) {
            EXPECT_TRUE(services.balloons.empty());
        } else {
            ASSERT_EQ(services.balloons.size(), 1u);
            EXPECT_EQ(services.balloons[0], (FakeWindowServices::Balloon{c.hover, 30, 40 - 16, 0xFFFFFFFFu}));
        }
    }
    // A bar without value pointers has nothing to measure. Drawing and hovering must both cope
    // with that, and the surface keeps its key colour.
    UIBarGraph4 unbound;
    unbound.Create(10, 6);
    unbound.OnDraw();
    unbound.OnMouseHover(0, 0);
    EXPECT_EQ(Pixel(unbound, 0, 0), kNothing);
}

// --- Gauges ---

TEST_F(GaugesTest, GaugeColoursByValue) {
    const GageColors& pc = UIGage::kColors;
    const GageColors& monster = UIMonsterGage::kColors;
    // One array serves every player gauge in the table; each case fills it again just before its
    // gauge is made.
    int32_t values[6] = {};
    struct Case {
        const char* name;
        std::function<UIWindow*()> make;
        int w, h, x, y;  // the pixel looked at
        uint32_t colour;   // as filled (0xAABBGGRR); 0: nothing drawn
    };
    // The numbers are captured by copy, because the gauge is made later, when the loop reaches its
    // case.
    auto pcGage = [](int hp, int max, int showSp, int sp, int maxSp) {
        return [=] {
            auto* g = new UIPcGage;
            g->SetShowSp(showSp);
            g->SetHp(hp, max);
            g->SetSp(sp, maxSp);
            return g;
        };
    };
    auto monsterGage = [](int hp, int max) {
        return [=] {
            auto* g = new UIMonsterGage;
            g->SetHp(hp, max);
            return g;
        };
    };
    // The player's gauge over values[]: hp, max, sp, max, third, max.
    auto player = [&values](std::vector<int32_t> v, int kind, bool bindSp = true) {
        return [&values, v, kind, bindSp] {
            // Copies without checking the length, so a case must give at most six numbers. The
            // pairs are value then maximum, for hit points, spell points and the third row.
            std::copy(v.begin(), v.end(), values);
            auto* g = new UIPlayerGage;
            g->SetHpPtrs(&values[0], &values[1]);
            // Skipping this leaves the spell point pointers unset. An ordinary gauge then draws
            // nothing at all, while kind 7 still works because it needs just the third pair.
            if (bindSp) g->SetSpPtrs(&values[2], &values[3]);
            g->SetThirdPtrs(&values[4], &values[5]);
            g->SetGaugeKind(kind);
            return g;
        };
    };
    auto recharge = [](int value, int max) {
        return [=] {
            auto* g = new UIRechargeGage;
            g->SetValue(value, max);
            return g;
        };
    };
    // Worked through, 24 percent is 14 - 2 = 12 pixels, so x = 12 is bar and x = 13 background. A
    // full bar has 58, which is why the cases of a full gauge look at x = 58. The second row of a
    // 9 high gauge is read at 9 / 2 + 1 = 5, the third of a 13 high one at 13 / 3 + 5 = 9.
    const Case cases[] = {
        // 60 wide: a bar of p is p x 60 / 100 - 2 pixels from x = 1.
        {"pc 24/100 low", pcGage(24, 100, 0, 0, 0), 60, 5, 1 + 12 - 1, 2, pc.lowBar},
        {"pc 24/100 ends", pcGage(24, 100, 0, 0, 0), 60, 5, 1 + 12, 2, pc.background},
        {"pc 25/100 bar", pcGage(25, 100, 0, 0, 0), 60, 5, 1, 2, pc.bar},
        {"pc frame", pcGage(25, 100, 0, 0, 0), 60, 5, 0, 0, pc.frame},
        {"pc maximum 0: background", pcGage(5, 0, 0, 0, 0), 60, 5, 1, 2, pc.background},
        {"pc with SP: hp row", pcGage(50, 100, 1, 30, 100), 60, 9, 1, 1, pc.bar},
        {"pc with SP: sp row", pcGage(50, 100, 1, 30, 100), 60, 9, 1, 9 / 2 + 1, pc.secondBar},
        {"pc SP maximum 0: no hp bar", pcGage(50, 100, 1, 30, 0), 60, 9, 1, 1, pc.background},
        {"pc SP maximum 0: no sp bar", pcGage(50, 100, 1, 30, 0), 60, 9, 1, 9 / 2 + 1, pc.background},
        {"monster 24.5 % yellow", monsterGage(245, 1000), 60, 5, 1, 2, monster.lowBar},
        {"monster 25 % bar", monsterGage(250, 1000), 60, 5, 1, 2, monster.bar},
        {"monster maximum 0", monsterGage(0, 0), 60, 5, 1, 2, monster.background},
        {"recharge half", recharge(50, 100), 60, 6, 27, 2, pc.bar},
        {"recharge maximum 0", recharge(50, 0), 60, 6, 1, 2, pc.background},
        {"player hp", player({30, 100, 80, 100, 0, 0}, 0), 60, 9, 1, 1, pc.bar},
        {"player low hp", player({20, 100, 80, 100, 0, 0}, 0), 60, 9, 1, 1, pc.lowBar},
        {"player sp", player({30, 100, 80, 100, 0, 0}, 0), 60, 9, 1, 5, pc.secondBar},
        {"player maximum 0 shows full", player({50, 0, 0, 0, 0, 0}, 0), 60, 9, 58, 1, pc.bar},
        {"player negative maximum full", player({7, -3, 0, 0, 0, 0}, 0), 60, 9, 58, 1, pc.bar},
        {"player above the maximum full", player({90, 60, 0, 0, 0, 0}, 0), 60, 9, 58, 1, pc.bar},
        {"player null pointer: nothing", player({30, 100, 80, 100, 0, 0}, 0, false), 60, 9, 0, 0, 0},
        {"kind 8 third row", player({30, 100, 80, 100, 50, 100}, 8), 60, 13, 1, 13 / 3 + 5, pc.thirdBar},
        {"kind 8 low third", player({30, 100, 80, 100, 10, 100}, 8), 60, 13, 1, 13 / 3 + 5, pc.thirdLowBar},
        {"kind 7 third only, full height", player({0, 0, 0, 0, 60, 100}, 7, false), 60, 5, 1, 3, pc.thirdBar},
        {"kind 7 without its pair", [&] {
             // Kind 7 reads the third pair, and with that unset not even the frame is drawn.
             auto* g = new UIPlayerGage;
             g->SetGaugeKind(7);
             return g;
         }, 60, 5, 0, 0, 0},
    };
    // Fill colours hold red in the low byte and surface pixels hold it in the high one, so the two
    // ends are swapped and the alpha is set: 0x00FF8040 becomes 0xFF4080FF. Zero is turned into
    // the key colour of an untouched surface.
    auto argb = [](uint32_t fill) {
        return fill == 0 ? kNothing : 0xFF000000u | (fill & 0xFF) << 16 | (fill & 0xFF00) | (fill >> 16 & 0xFF);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<UIWindow> w(c.make());
        w->Create(c.w, c.h);
        w->OnDraw();
        EXPECT_EQ(Pixel(*w, c.x, c.y), argb(c.colour));
    }
}

TEST_F(GaugesTest, MonsterGaugeRowsAtThirtyAndTwentyPercent) {
    const GageColors& colours = UIMonsterGage::kColors;
    auto argb = [](uint32_t fill) { return 0xFF000000u | (fill & 0xFF) << 16 | (fill & 0xFF00) | (fill >> 16 & 0xFF); };
    // Here the filled length is hp * 60 / 100 - 1: 18 - 1 = 17 and 12 - 1 = 11. That is one pixel
    // more than the rule given for the player's gauges, so the two kinds need separate numbers. 30
    // is above the quarter where the colour changes and 20 below it.
    for (auto [hp, bar, filled] : {std::tuple{30, colours.bar, 17}, std::tuple{20, colours.lowBar, 11}}) {
        SCOPED_TRACE(hp);
        UIMonsterGage gauge;
        gauge.Create(60, 5);
        gauge.SetHp(hp, 100);
        gauge.OnDraw();
        // Built in layers: background across, a frame pixel at each end, then the bar from x = 1
        // up to and including the filled count.
        std::vector<uint32_t> expected(60, argb(colours.background));
        expected[0] = expected[59] = argb(colours.frame);
        for (int x = 1; x <= filled; ++x) expected[size_t(x)] = argb(bar);
        // Comparing the full row catches a bar that is a pixel too long or short, as well as a
        // damaged frame, which a single pixel could miss.
        EXPECT_EQ(Row(gauge, 2), expected);
        EXPECT_EQ(Row(gauge, 0), std::vector<uint32_t>(60, argb(colours.frame)));
    }
}

TEST_F(GaugesTest, ClicksPassThroughEveryGauge) {
    std::vector<std::unique_ptr<UIWindow>> gauges;
    gauges.emplace_back(new UIRechargeGage);
    gauges.emplace_back(new UIPcGage);
    gauges.emplace_back(new UIMonsterGage);
    gauges.emplace_back(new UIPlayerGage);
    for (auto& gauge : gauges) {
        // A fresh window for each gauge, so that the hit test meets one gauge at a time.
        UIWindow below;
        below.Create(100, 100);
        // Released from its unique_ptr before it becomes a child, so the vector will not delete it
        // as well.
        UIWindow* g = gauge.release();
        g->Create(60, 5);
        g->Move(10, 10);
        below.AddChild(g);
        EXPECT_FALSE(g->CanHitTest());
        // The gauge covers x 10 to 69 and y 10 to 14, so (12, 12) lies on it, yet the window below
        // has to be the one found.
        EXPECT_EQ(below.HitTest(12, 12), &below);
    }
}

} // namespace
