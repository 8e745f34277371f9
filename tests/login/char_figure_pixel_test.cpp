// A character's figure on the real screen, drawn as the select window draws
// it: body, head on the body's attach point, a headgear on the head's with
// the 7-pixel lift, the hair palette, the baby jobs' scale, extra headgear
// layers and the layers that draw nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "char_window_fakes.h"
#include "files/file_error.h"
#include "files/formats/act_res.h"
#include "files/formats/pal_res.h"
#include "files/formats/spr_res.h"
#include "login/char_figure_overlay.h"
#include "login/char_preview.h"
#include "render/gl_fixture.h"
#include "sprites/act_writer.h"
#include "sprites/pal_writer.h"
#include "sprites/spr_writer.h"
#include "ui/window/ui_window.h"

namespace {

using Bytes = std::vector<uint8_t>;

class NoImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

struct NoRobes final : ICharRobeDrawer {
    int robes = 0;
    void DrawRobe(UIWindow&, int, int, uint32_t, int, int) override { ++robes; }
};

// One palette image of w x h in palette colour 1 = rgb.
Bytes SolidSprite(int w, int h, uint32_t rgb) {
    sprites::SprFile f;
    f.paletteImages.push_back({uint16_t(w), uint16_t(h), std::vector<uint8_t>(size_t(w * h), 1)});
    sprites::SetPaletteColour(f, 1, rgb);
    return sprites::WriteSpr(f);
}

// One action, one motion: the image centred at (0, cy), an attach point at (0, ay).
Bytes OneLayerAct(int w, int h, int cy, int ay) {
    sprites::ActData act;
    sprites::ActMotionData motion;
    sprites::ActLayerData layer;
    layer.y = cy;
    layer.imageWidth = w;
    layer.imageHeight = h;
    motion.layers.push_back(layer);
    motion.attachPoints.push_back({0, ay, 0});
    act.actions = {{motion}};
    return sprites::WriteAct(act);
}

void Quiet(const std::string&) {}

struct Spot {
    int x, y;
    uint32_t rgb;
};

class CharFigurePixelTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        previous = SetFileErrorHandler(&Quiet);
        // Body 4 x 8 red standing on the origin, attach point its top; head
        // 4 x 4 green, attach point its bottom; headgear and helm 4 x 4, blue
        // and yellow, attach points like the head's (they cover it).
        Load("body", SolidSprite(4, 8, 0xF80000), OneLayerAct(4, 8, -4, -8), body, bodyAct);
        Load("head", SolidSprite(4, 4, 0x00F800), OneLayerAct(4, 4, 0, 2), head, headAct);
        Load("gear", SolidSprite(4, 4, 0x0000F8), OneLayerAct(4, 4, 0, 2), gear, gearAct);
        Load("helm", SolidSprite(4, 4, 0xF8F800), OneLayerAct(4, 4, 0, 2), helm, helmAct);
        figures.gearActs["_\xC7\xEF\xB8\xA7"] = &helmAct;  // "_헬름"
        figures.gearSprs["_\xC7\xEF\xB8\xA7"] = &helm;
        const Bytes pal = sprites::WritePal({{0, 0, 0, 0}, {0xF8, 0xF8, 0x00, 0}});
        ASSERT_TRUE(yellowHair.ReadFrom(pal.data(), pal.size()));
        figures.palettes["hair.pal"] = yellowHair.m_palette;
        preview.x = 40;
        preview.y = 60;
        preview.actName[kFigureBody] = "body.act";
        preview.sprName[kFigureBody] = "body.spr";
        preview.actName[kFigureHead] = "head.act";
        preview.sprName[kFigureHead] = "head.spr";
    }
    void WearGear() {
        preview.actName[kFigureGear2] = "gear.act";
        preview.sprName[kFigureGear2] = "gear.spr";
    }
    void TearDown() override {
        SetFileErrorHandler(previous);
        GlDeviceTest::TearDown();
    }
    void Load(const std::string& name, const Bytes& spr, const Bytes& act, CSprRes& sprite, CActRes& action) {
        ASSERT_TRUE(sprite.LoadFromMemory(spr.data(), spr.size(), (name + ".spr").c_str()));
        ASSERT_TRUE(action.ReadFrom(act.data(), act.size(), "sprite\\" + name + ".act"));
        figures.sprs[name + ".spr"] = &sprite;
        figures.acts[name + ".act"] = &action;
    }
    std::vector<uint32_t> Draw(const CharFigureStyle& style, float scale) {
        UIWindow window;
        OverlayFigureCanvas canvas(window, scale, robes);
        CharFigureAnchor anchor;
        DrawCharFigure(preview, style, figures, canvas, anchor);
        m_renderer->Clear(true);
        window.FlushOverlayQuads();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }

    void ExpectSpots(const std::vector<uint32_t>& px, const std::vector<Spot>& spots) {
        for (const Spot& s : spots)
            EXPECT_TRUE(Near(At(px, s.x, s.y), int(s.rgb >> 16 & 255), int(s.rgb >> 8 & 255), int(s.rgb & 255)))
                << "(" << s.x << ", " << s.y << ") is " << std::hex << At(px, s.x, s.y);
    }

    NoImages images;
    CSprRes body, head, gear, helm;
    CActRes bodyAct{images}, headAct{images}, gearAct{images}, helmAct{images};
    CPaletteRes yellowHair;
    MemoryFigures figures;
    NoRobes robes;
    CHAR_PREVIEW_INFO preview;
    FileErrorHandler previous = nullptr;
};

constexpr uint32_t kRed = 0xF80000, kGreen = 0x00F800, kBlue = 0x0000F8, kYellow = 0xF8F800, kBlack = 0;

} // namespace

// A layer's quad spans its image less one pixel (the overlay's placing), so
// the spots checked lie inside: body x 39..40, y 53..58; head y 49..50.
TEST_F(CharFigurePixelTest, LayersAnchoredByTheirAttachPoints) {
    CharFigureStyle style;
    ExpectSpots(Draw(style, 1.0f), {{39, 53, kRed}, {40, 58, kRed}, {39, 49, kGreen}, {40, 50, kGreen},
                                    {36, 55, kBlack}, {43, 55, kBlack}, {39, 46, kBlack}, {39, 61, kBlack}});
    EXPECT_EQ(robes.robes, 1);

    SCOPED_TRACE("the headgear sits on the head's attach point");
    WearGear();
    ExpectSpots(Draw(style, 1.0f), {{39, 49, kBlue}, {40, 50, kBlue}, {39, 42, kBlack}});

    SCOPED_TRACE("looks 181 and 197 lift it 7 pixels");
    style.accessory2Look = 197;
    ExpectSpots(Draw(style, 1.0f), {{39, 42, kBlue}, {40, 43, kBlue}, {39, 49, kGreen}, {40, 50, kGreen}});
}

TEST_F(CharFigurePixelTest, HairPaletteScaleAndExtraLayers) {
    preview.hairPalette = 3;
    preview.hairPaletteName = "hair.pal";
    CharFigureStyle style;
    ExpectSpots(Draw(style, 1.0f), {{39, 49, kYellow}, {40, 50, kYellow}, {39, 53, kRed}});

    SCOPED_TRACE("a baby job's half-size body keeps its feet on the origin");
    preview.hairPalette = 0;
    ExpectSpots(Draw(style, 0.5f), {{40, 58, kRed}, {40, 57, kRed}, {38, 54, kBlack}, {40, 62, kBlack}});

    SCOPED_TRACE("look 290 draws the helm after the headgear, in the select window only");
    WearGear();
    style.accessory2Look = 290;
    ExpectSpots(Draw(style, 1.0f), {{39, 49, kBlue}});
    style.extraHeadgears = true;
    ExpectSpots(Draw(style, 1.0f), {{39, 49, kYellow}, {40, 50, kYellow}});

    SCOPED_TRACE("a headgear without its files draws nothing, nor its extra layer");
    preview.sprName[kFigureGear2] = "missing.spr";
    ExpectSpots(Draw(style, 1.0f), {{39, 49, kGreen}, {40, 50, kGreen}});
}
