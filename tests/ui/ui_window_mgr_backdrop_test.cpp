// The screen layers behind the windows: the wallpaper, the login backdrop's
// press areas and drags, and the build serial watermark.
#include "ui/manager/ui_window_mgr.h"

#include "fake_window_mgr_input.h"
#include "render/surface.h"
#include "render/tex_mgr.h"
#include "ui/manager/screen_layer_neighbours.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Stretch {
    int x, y, w, h;
    // Lets whole lists of recorded draws be compared in one expectation.
    bool operator==(const Stretch&) const = default;
};

// A wallpaper surface that notes where it would be drawn. It writes to a list owned by the fake,
// so the record remains after the manager has dropped the surface.
class RecordingWallpaper final : public CSurface {
public:
    RecordingWallpaper(int w, int h, std::vector<Stretch>& draws) : CSurface(w, h), m_draws(draws) {}
    void DrawSurfaceStretch(int x, int y, int w, int h) override { m_draws.push_back({x, y, w, h}); }
    std::vector<Stretch>& m_draws;
};

struct Picture {
    std::string name;
    int left, top, width, height;
};

class FakeScreenLayers final : public IScreenLayerNeighbours {
public:
    int DeviceWidth() override { return width; }
    int DeviceHeight() override { return height; }
    std::unique_ptr<CSurface> CreateWallpaperSurface(int w, int h) override {
        ++surfacesMade;
        return std::make_unique<RecordingWallpaper>(w, h, stretches);
    }
    void DrawPicture(const char* name, int left, int top, int w, int h) override {
        pictures.push_back({name, left, top, w, h});
    }
    // Six pixels a byte, so widths can be worked out by hand.
    int MeasureScreenText(const char* text) override { return static_cast<int>(std::strlen(text)) * 6; }
    void DrawScreenTextPasses(const char* text, const ScreenTextPass* passes, int count) override {
        // Passes are kept in the order given, because later ones cover earlier ones.
        for (int i = 0; i < count; ++i) texts.push_back({passes[i].x, passes[i].y, static_cast<int>(passes[i].color)});
        (void)text;
        // Counts calls and not passes, which shows whether the outline and the text arrived in one
        // go.
        ++writes;
    }
    int StartupVariant() override { return variant; }

    int width = 800, height = 600, variant = 1, surfacesMade = 0, writes = 0;
    std::vector<Stretch> stretches;
    std::vector<Picture> pictures;
    std::vector<std::tuple<int, int, int>> texts;
};

class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IScreenLayerNeighbours>(&layers);
        shell::Install<IWindowMgrInputNeighbours>(&input);
        shell::Install<IWindowMgrNeighbours>(&modes);
    }
    void TearDown() override {
        shell::Install<IScreenLayerNeighbours>(nullptr);
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
    }
    // One frame with the primary button in that state (1 pressed, 2 held).
    void Frame(int x, int y, int button, int dx = 0, int dy = 0) {
        input.Frame(x, y, button);
        // The movement has to be in place before the draw, because DrawLoginBackdrop handles
        // presses and drags itself while drawing.
        input.mouse.dx = dx;
        input.mouse.dy = dy;
        mgr.DrawLoginBackdrop();
    }

    FakeScreenLayers layers;
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    // Declared last and so destroyed first, while the fakes it was working with still exist.
    UIWindowMgr mgr;
};

TEST_F(BackdropTest, PressAreasTheLaterTestWins) {
    // 800 x 600: c = 200, b = 200; the grade badge lands at (587, 10).
    struct Case {
        // A gradeY other than 0 moves the grade badge down before the press; drag is the number of
        // the area the press should choose.
        int x, y, gradeY, drag;
    } cases[] = {
        {600, 50, 0, 3},    // grade badge
        {700, 500, 0, 2},   // rating badge
        {100, 100, 0, 1},   // small tiles
        {100, 570, 0, 4},   // tape band
        {600, 570, 500, 4}, // grade badge over the tape band: the tape
        {400, 300, 0, 0},   // nothing
    };
    for (const Case& c : cases) {
        mgr.m_backdrop = {};
        // A first draw after the reset works out where the badges go. Only then can the badge be
        // moved and pressed.
        mgr.DrawLoginBackdrop();
        // At 500 the badge lies over the tape band, which begins at 500 on this screen, so the
        // press falls on both and the later test, the tape's, decides.
        if (c.gradeY) mgr.m_backdrop.grade[1] = c.gradeY;
        Frame(c.x, c.y, 1);
        EXPECT_EQ(mgr.m_backdrop.drag, c.drag) << c.x << "," << c.y;
    }
    EXPECT_EQ(mgr.m_backdrop.grade[0], 587);

    mgr.m_backdrop = {};
    // The press only chooses what is dragged; the movement of the next frame is what shifts it.
    Frame(100, 100, 1);
    Frame(110, 105, 2, 10, 5);  // held: the tiles follow the pointer
    EXPECT_EQ(mgr.m_backdrop.tilesX, 10);
    EXPECT_EQ(mgr.m_backdrop.tilesY, 5);
    input.mouse.swapped = 1;  // the primary button is the right one now
    input.mouse.right = 2;
    input.mouse.left = 0;
    // The movement of 10 is still set from the frame before, so the drag, now held by the right
    // button, goes from 10 to 20.
    mgr.DrawLoginBackdrop();
    EXPECT_EQ(mgr.m_backdrop.tilesX, 20);
}

TEST_F(BackdropTest, TapeStopsAtZeroAndACaptureFreezesEverything) {
    Frame(100, 570, 1);
    const struct {
        int dy, tapeY;
    } moves[] = {{-10, 0}, {20, 20}, {-30, 20}, {-20, 0}};
    for (const auto& move : moves) {
        Frame(100, 570, 2, 0, move.dy);
        EXPECT_EQ(mgr.m_backdrop.tapeY, move.tapeY) << move.dy;
    }
    UIWindow capture;
    mgr.SetCaptureWindow(&capture);
    // This point lies on the small tiles and would choose area 1 if no window held the capture.
    Frame(100, 100, 1);
    EXPECT_EQ(mgr.m_backdrop.drag, 4);  // nothing newly chosen
    Frame(100, 100, 2, 0, 50);
    EXPECT_EQ(mgr.m_backdrop.tapeY, 0);
    // The capture window is local to the test and goes before the manager does, so it is released
    // first.
    mgr.ReleaseCaptureWindow();
}

TEST_F(BackdropTest, PicturesOfTheBackdrop) {
    mgr.DrawLoginBackdrop();
    ASSERT_EQ(layers.pictures.size(), 22u);  // 12 tiles, 4 tape pieces, 2 badges, 4 small tiles
    const Picture& first = layers.pictures[0];
    // The literal is split because a hex escape takes every hex digit that follows: joined
    // together, the 1 would become part of the last escape.
    EXPECT_NE(first.name.find("T_\xB9\xE8\xB0\xE6" "1-1.bmp"), std::string::npos);
    EXPECT_EQ(std::make_tuple(first.left, first.top, first.width, first.height), std::make_tuple(0, 0, 200, 200));
    const Picture& lastTile = layers.pictures[11];
    // Tiles are named by row and column. Row 3, column 4 is the twelfth and starts at (3 * 200, 2
    // * 200).
    EXPECT_NE(lastTile.name.find("3-4.bmp"), std::string::npos);
    EXPECT_EQ(std::make_pair(lastTile.left, lastTile.top), std::make_pair(600, 400));
    const Picture& tape = layers.pictures[12];
    EXPECT_EQ(std::make_tuple(tape.top, tape.height), std::make_tuple(500, 100));
    const Picture& smallBottom = layers.pictures[21];
    EXPECT_EQ(std::make_tuple(smallBottom.left, smallBottom.top, smallBottom.height), std::make_tuple(240, 220, 100));

    // The other service types with start-up variant 0 use the second tile set.
    modes.serviceType = 3;
    layers.variant = 0;
    // Emptied so that index 0 is the first picture of the new draw.
    layers.pictures.clear();
    mgr.DrawLoginBackdrop();
    EXPECT_NE(layers.pictures[0].name.find("T2_"), std::string::npos);
}

TEST_F(BackdropTest, WatermarkOnlyWhenTheTapeIsLowEnough) {
    mgr.DrawLoginBackdrop();
    mgr.DrawSerialWatermark();
    EXPECT_TRUE(layers.texts.empty());  // 500 + 80 < 600
    Frame(100, 570, 1);
    // Dragged down by 20, the tape gives 520 + 80 = 600, which reaches the bottom of the screen,
    // and the watermark appears.
    Frame(100, 570, 2, 0, 20);
    mgr.DrawSerialWatermark();
    const int x = 8, y = 8;  // the top left corner: no log-in window reaches it
    using T = std::tuple<int, int, int>;
    // Four black copies, each one pixel off to a side, come first and the white text goes over
    // them.
    EXPECT_EQ(layers.texts, (std::vector<T>{T{x + 1, y, 0}, T{x - 1, y, 0}, T{x, y + 1, 0}, T{x, y - 1, 0},
                                            T{x, y, 0xFFFFFF}}));
    EXPECT_EQ(layers.writes, 1);  // the outline and the text reach the back buffer together
}

TEST_F(BackdropTest, WallpaperCentredAndMadeOnce) {
    TexBitmap bitmap;
    bitmap.width = 4;
    bitmap.height = 2;
    bitmap.pixels.assign(8, 0xFF102030);
    mgr.SetWallpaper(&bitmap);
    // A second bitmap of the same size reuses the surface already made.
    mgr.SetWallpaper(&bitmap);
    EXPECT_EQ(layers.surfacesMade, 1);
    mgr.SetScreenSize(640, 480);
    // Set by hand so that the draw can be seen to clear it.
    mgr.m_redrawOnceDone = 1;
    mgr.DrawWallpaper();
    EXPECT_EQ(mgr.m_redrawOnceDone, 0);
    // The 640 x 480 screen is centred on the 800 x 600 device: (800 - 640) / 2 = 80 and (600 -
    // 480) / 2 = 60.
    EXPECT_EQ(layers.stretches, (std::vector<Stretch>{Stretch{80, 60, 640, 480}}));
    mgr.SetWallpaper(nullptr);
    mgr.DrawWallpaper();
    // Still the one stretch from before: with the wallpaper removed, the draw adds nothing.
    EXPECT_EQ(layers.stretches.size(), 1u);
}

} // namespace
