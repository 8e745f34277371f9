// The sprite button over the recording GPU's renderer: writer-made sprite
// and action files, layers placed on the button's surface against golden
// pixels (palette images through the renderer's sprite atlases), the frame
// stepping of the animate flag, and presses handed to the top window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "render/dc_bitmap.h"
#include "render/recording_fixture.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "ui/controls/ui_sprite_button.h"
#include "fake_window_services.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Channels that survive the atlases' five bits each.
constexpr uint32_t kRed = 0xFFF80000, kGreen = 0xFF00F800, kBlue = 0xFF0000F8, kYellow = 0xFFF8F800;
constexpr uint32_t kKey = UIWindow::kColorKey;

class NoSpriteImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

// Image 0: 4 x 4 red; 1: 2 x 2 green; 2: 6 x 2, three blue columns then
// three yellow ones.
Bytes SampleSprite() {
    sprites::SprFile f;
    f.paletteImages.push_back({4, 4, std::vector<uint8_t>(16, 1)});
    f.paletteImages.push_back({2, 2, std::vector<uint8_t>(4, 2)});
    f.paletteImages.push_back({6, 2, {3, 3, 3, 4, 4, 4, 3, 3, 3, 4, 4, 4}});
    sprites::SetPaletteColour(f, 1, kRed);
    sprites::SetPaletteColour(f, 2, kGreen);
    sprites::SetPaletteColour(f, 3, kBlue);
    sprites::SetPaletteColour(f, 4, kYellow);
    return sprites::WriteSpr(f);
}

// A layer whose image centre is (cx, cy) from the motion's origin.
sprites::ActLayerData Layer(int32_t image, int32_t cx, int32_t cy, int w, int h, uint32_t flags = 0) {
    sprites::ActLayerData layer;
    layer.imageIndex = image;
    layer.x = cx;
    layer.y = cy;
    layer.flags = flags;
    layer.imageWidth = w;
    layer.imageHeight = h;
    return layer;
}

// Action 0, motion 0: the red square centred at the origin, the green one
// with its top-left 6 right of and 2 above the red one's, the blue and
// yellow bar 9 left of and 9 below it. Motion 1: the same with the bar
// mirrored. Motion 2: an image the sprite does not hold first. Action 1:
// one motion whose first layer has no image.
Bytes SampleAction() {
    sprites::ActData act;
    std::vector<sprites::ActMotionData> motions(3);
    motions[0].layers = {Layer(0, 0, 0, 4, 4), Layer(1, 5, -3, 2, 2), Layer(2, -8, 8, 6, 2)};
    motions[1].layers = {Layer(0, 0, 0, 4, 4), Layer(1, 5, -3, 2, 2), Layer(2, -8, 8, 6, 2, 1)};
    motions[2].layers = {Layer(9, 0, 0, 4, 4), Layer(1, 5, -3, 2, 2)};
    std::vector<sprites::ActMotionData> stop(1);
    stop[0].layers = {Layer(-1, 0, 0, 0, 0), Layer(0, 0, 0, 4, 4)};
    act.actions = {motions, stop};
    return sprites::WriteAct(act);
}

void Quiet(const std::string&) {}

struct Pixel {
    int x, y;
    uint32_t color;
};

// The pixels of a 20 x 20 button, row by row.
std::vector<uint32_t> Surface(UIWindow& button) {
    const uint32_t* p = button.GetSurface()->Pixels();
    return {p, p + 400};
}

class SpriteButtonTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        previous = SetFileErrorHandler(&Quiet);
        Load(sprite);
        const Bytes act = SampleAction();
        ASSERT_TRUE(action.ReadFrom(act.data(), act.size(), "sprite\\mote.act"));
        services.sprites["mote.spr"] = &sprite;
        services.actions["mote.act"] = &action;
        shell::Install<IWindowServices>(&services);
        button.Create(20, 20);
        button.SetSprActName("mote.spr");
    }
    void TearDown() override {
        shell::Install<IWindowServices>(nullptr);
        SetFileErrorHandler(previous);
    }
    void Load(CSprRes& into) {
        const Bytes spr = SampleSprite();
        ASSERT_TRUE(into.LoadFromMemory(spr.data(), spr.size(), "mote.spr"));
    }
    // The surface after drawing that motion onto the key.
    std::vector<uint32_t> Draw(int actionIndex, int frame) {
        button.ClearDC(kKey);
        button.m_actionIndex = actionIndex;
        button.m_frameIndex = frame;
        button.OnDraw();
        return Surface(button);
    }
    static std::vector<uint32_t> Golden(const std::vector<Pixel>& pixels) {
        std::vector<uint32_t> golden(400, kKey);
        for (const Pixel& p : pixels) golden[size_t(p.y * 20 + p.x)] = p.color;
        return golden;
    }
    // The red square at (8, 8) and the green one at (14, 6).
    static std::vector<Pixel> Squares() {
        std::vector<Pixel> pixels;
        for (int y = 8; y < 12; ++y)
            for (int x = 8; x < 12; ++x) pixels.push_back({x, y, kRed});
        for (int y = 6; y < 8; ++y)
            for (int x = 14; x < 16; ++x) pixels.push_back({x, y, kGreen});
        return pixels;
    }

    FakeWindowServices services;
    CSprRes sprite;
    NoSpriteImages images;
    CActRes action{images};
    UISpriteButton button;
    FileErrorHandler previous = nullptr;
};

TEST_F(SpriteButtonTest, LayersPlacedAroundTheCentredFirstOneAndClippedToTheButton) {
    // The bar's top-left is (10 - 11 + 2 - 2, 10 + 7 + 2 - 2) = (-1, 17):
    // its first column is cut off.
    struct Case {
        const char* name;
        int motion;
        uint32_t bar[5];  // columns 0..4 of rows 17 and 18
    };
    const Case cases[] = {
        {"plain", 0, {kBlue, kBlue, kYellow, kYellow, kYellow}},
        {"mirrored bar", 1, {kYellow, kYellow, kBlue, kBlue, kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pixel> pixels = Squares();
        for (int y = 17; y < 19; ++y)
            for (int x = 0; x < 5; ++x) pixels.push_back({x, y, c.bar[x]});
        EXPECT_EQ(Draw(0, c.motion), Golden(pixels));
    }
}

TEST_F(SpriteButtonTest, HalvedImagesAreDrawnAtTheirFullSize) {
    g_spriteHalfWidth = 1;
    CSprRes halved;
    Load(halved);
    g_spriteHalfWidth = 0;
    ASSERT_EQ(halved.GetImage(0, 0)->m_width, 2);
    services.sprites["mote.spr"] = &halved;
    const std::vector<uint32_t> pixels = Draw(0, 0);
    for (const Pixel& p : Squares()) EXPECT_EQ(pixels[size_t(p.y * 20 + p.x)], p.color) << p.x << "," << p.y;
    EXPECT_EQ(pixels[8 * 20 + 7], kKey);
    EXPECT_EQ(pixels[8 * 20 + 12], kKey);
}

TEST_F(SpriteButtonTest, WhatIsDrawnAndHowTheAnimateFlagSteps) {
    struct Case {
        const char* name;
        int action, frame, animate;
        bool draws;
        int nextAction, nextFrame;
    };
    const Case cases[] = {
        {"still", 0, 0, 0, true, 0, 0},
        {"steps one frame", 0, 0, 1, true, 0, 1},
        {"the last frame returns to 0", 0, 2, 1, true, 0, 0},
        {"an action past the file: nothing, then action 0 frame 0", 5, 1, 1, false, 0, 0},
        {"a negative action: nothing", -1, 0, 0, false, -1, 0},
        {"a frame past the action: nothing, then frame 0", 0, 7, 1, false, 0, 0},
        {"a negative frame: nothing, then the next", 0, -1, 1, false, 0, 0},
        {"a layer without an image ends the motion unstepped", 1, 0, 1, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.m_animate = c.animate;
        const std::vector<uint32_t> pixels = Draw(c.action, c.frame);
        EXPECT_EQ(pixels != std::vector<uint32_t>(400, kKey), c.draws);
        EXPECT_EQ(button.m_actionIndex, c.nextAction);
        EXPECT_EQ(button.m_frameIndex, c.nextFrame);
    }
}

TEST_F(SpriteButtonTest, AnImageTheSpriteLacksDrawsNothingAndStillAnchorsTheRest) {
    // Motion 2: the missing first image counts as an empty one with its
    // corner at (-2, -2) and no half sizes; the green square keeps its place
    // relative to it: (10 + 4 + 2, 10 - 4 + 2).
    std::vector<Pixel> pixels;
    for (int y = 8; y < 10; ++y)
        for (int x = 16; x < 18; ++x) pixels.push_back({x, y, kGreen});
    EXPECT_EQ(Draw(0, 2), Golden(pixels));
}

TEST_F(SpriteButtonTest, NothingWithoutBothFiles) {
    button.m_animate = 1;
    button.SetActName("other.act");
    EXPECT_EQ(Draw(0, 0), std::vector<uint32_t>(400, kKey));
    EXPECT_EQ(button.m_frameIndex, 0);
    EXPECT_EQ(button.GetFrameWidth(0, 0), 0);
}

TEST_F(SpriteButtonTest, FrameSizesAndFileNames) {
    EXPECT_EQ(button.GetFrameWidth(0, 0), 4);
    EXPECT_EQ(button.GetFrameHeight(0, 0), 4);
    EXPECT_EQ(button.GetFrameWidth(0, 2), 0);  // image not in the sprite
    EXPECT_EQ(button.GetFrameWidth(3, 0), 0);  // no such action
    EXPECT_EQ(button.GetFrameHeight(0, 9), 0);  // no such frame

    struct Case {
        const char* given;
        const char* spr;
        const char* act;
    };
    const Case cases[] = {
        {"npc\\guard.spr", "npc\\guard.spr", "npc\\guard.act"},
        {"guard.act", "guard.spr", "guard.act"},
        {"abc", "spr", "act"},
        {"ab", "keep.spr", "keep.act"},  // shorter than its extension: nothing
        {nullptr, "keep.spr", "keep.act"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given ? c.given : "null");
        UISpriteButton named;
        named.m_sprName = "keep.spr";
        named.m_actName = "keep.act";
        named.SetSprActName(c.given);
        EXPECT_EQ(named.m_sprName, c.spr);
        EXPECT_EQ(named.m_actName, c.act);
    }
}

// A top-level window recording the presses and moves handed to it.
class TopProbe : public UIWindow {
public:
    std::vector<std::string> calls;
    void OnLBtnDown(int x, int y) override { Note("LDown", x, y); }
    void OnLBtnDblClk(int x, int y) override { Note("LDbl", x, y); }
    void OnMouseMove(int x, int y) override { Note("Move", x, y); }
    void Note(const char* what, int x, int y) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

TEST_F(SpriteButtonTest, PressesAndMovesGoToTheTopWindow) {
    TopProbe top;
    top.Create(100, 100);
    top.Move(300, 300);
    auto* inner = new UIWindow;
    inner->Create(60, 60);
    inner->Move(10, 10);
    top.AddChild(inner);
    auto* child = new UISpriteButton;
    child->Create(20, 20);
    child->Move(5, 7);
    inner->AddChild(child);

    child->OnMouseMove(1, 2);
    EXPECT_EQ(child->m_state, 0);  // no hover state of its own
    child->OnLBtnDown(1, 2);
    EXPECT_EQ(child->m_state, 2);
    EXPECT_EQ(services.capture, child);
    child->OnLBtnDblClk(3, 4);
    // Only the button's own position is added.
    EXPECT_EQ(top.calls, (std::vector<std::string>{"Move 6,9", "LDown 6,9", "LDown 8,11", "LDbl 8,11"}));

    // Disabled: no capture, but the press still goes on.
    top.calls.clear();
    services.capture = nullptr;
    child->SetDisabled(true);
    child->OnLBtnDown(1, 1);
    EXPECT_EQ(services.capture, nullptr);
    EXPECT_EQ(top.calls, std::vector<std::string>{"LDown 6,8"});
}

TEST_F(SpriteButtonTest, ATopLevelSpriteButtonDoesNotHandItsPressToItself) {
    button.OnLBtnDown(1, 1);
    button.OnLBtnDblClk(1, 1);
    button.OnMouseMove(1, 1);
    EXPECT_EQ(button.m_state, 2);
}

} // namespace
