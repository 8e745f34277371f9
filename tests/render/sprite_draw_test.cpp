// Loaded sprites and actions drawn into a bitmap target through the drawing
// interfaces: palette colours land where the centred image puts them, a
// mirrored layer is flipped, layers without an image draw nothing, and a
// true-colour image is drawn from its own texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "render/act_dc_motion.h"
#include "files/formats/act_res.h"
#include "render/reader_textures.h"
#include "render/spr_dc_sprite.h"
#include "files/formats/spr_res.h"
#include "platform/gl/recording_gpu.h"
#include "render/dc_bitmap.h"
#include "render/device.h"
#include "render/renderer.h"
#include "render/render_system.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kBackground = 0xFF123456;
constexpr uint32_t kRed = 0xFFF81008;    // palette index 1
constexpr uint32_t kGreen = 0xFF08A040;  // palette index 2

// Actions of version 0x205 carry their image sizes: the sprite is not asked.
class NoSpriteImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

// Image 0: 3 x 2 {1 2 0 / 0 1 2}; image 1: 2 x 1 {2 1}; one true-colour
// 2 x 1 image.
Bytes SampleSprite() {
    sprites::SprFile f;
    f.version = 0x201;
    f.paletteImages.push_back({3, 2, {1, 2, 0, 0, 1, 2}});
    f.paletteImages.push_back({2, 1, {2, 1}});
    f.trueColourImages.push_back({2, 1, {0xFF112233, 0x00FFFFFF}});
    sprites::SetPaletteColour(f, 1, kRed);
    sprites::SetPaletteColour(f, 2, kGreen);
    return sprites::WriteSpr(f);
}

sprites::ActLayerData LayerOf(int32_t image, uint32_t flags) {
    sprites::ActLayerData layer;
    layer.imageIndex = image;
    layer.flags = flags;
    layer.imageWidth = 3;
    layer.imageHeight = 2;
    return layer;
}

// One action; its motions: image 0; image 0 mirrored; image 0 then image 1
// over it; an image the sprite does not have and a layer without an image.
Bytes SampleAction() {
    sprites::ActData act;
    act.version = 0x205;
    std::vector<sprites::ActMotionData> motions(4);
    motions[0].layers = {LayerOf(0, 0)};
    motions[1].layers = {LayerOf(0, 1)};
    motions[2].layers = {LayerOf(0, 0), LayerOf(1, 0)};
    motions[3].layers = {LayerOf(5, 0), LayerOf(-1, 0)};
    act.actions = {motions};
    return sprites::WriteAct(act);
}

void Quiet(const std::string&) {}

class SpriteDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = SetFileErrorHandler(&Quiet);
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());
        const Bytes spr = SampleSprite();
        ASSERT_TRUE(m_sprite.LoadFromMemory(spr.data(), spr.size(), "s.spr"));
        const Bytes act = SampleAction();
        ASSERT_TRUE(m_action.ReadFrom(act.data(), act.size(), "sprite\\s.act"));
    }
    void TearDown() override {
        shell::Install<IReaderTextures>(nullptr);
        SetFileErrorHandler(m_previous);
    }

    // The bitmap after drawing the motion centred on (4, 3); row by row.
    std::vector<uint32_t> Draw(int motion) {
        CDCBitmap bitmap(8, 6);
        std::fill(bitmap.Pixels(), bitmap.Pixels() + 48, kBackground);
        const SprDcSprite sprite(m_sprite);
        const ActDcMotion layers(m_action.GetMotion(0, motion));
        bitmap.DrawMotion(4, 3, &sprite, &layers, m_sprite.m_palette);
        return {bitmap.Pixels(), bitmap.Pixels() + 48};
    }

    RenderSystem m_render;  // the texture cache true-colour images are made in
    CSprRes m_sprite;
    NoSpriteImages m_images;
    CActRes m_action{m_images};
    FileErrorHandler m_previous = nullptr;
};

uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * 8 + size_t(x)]; }

// A 3 x 2 image centred on (4, 3) covers columns 3-5 and rows 2-3.
TEST_F(SpriteDrawTest, PaletteColoursLandAroundTheCentre) {
    const struct {
        const char* what;
        int motion;
        uint32_t row2[3], row3[3];  // columns 3, 4, 5
    } cases[] = {
        {"plain", 0, {kRed, kGreen, kBackground}, {kBackground, kRed, kGreen}},
        {"mirrored", 1, {kBackground, kGreen, kRed}, {kGreen, kRed, kBackground}},
        {"second layer over the first", 2, {kRed, kGreen, kBackground}, {kGreen, kRed, kGreen}},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> pixels = Draw(c.motion);
        int changed = 0;
        for (uint32_t p : pixels) changed += p != kBackground;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(At(pixels, 3 + i, 2), c.row2[i]) << c.what << " column " << 3 + i;
            EXPECT_EQ(At(pixels, 3 + i, 3), c.row3[i]) << c.what << " column " << 3 + i;
            changed -= (c.row2[i] != kBackground) + (c.row3[i] != kBackground);
        }
        EXPECT_EQ(changed, 0) << c.what << ": pixels outside the image";
    }
}

TEST_F(SpriteDrawTest, MissingImagesDrawNothing) {
    EXPECT_EQ(Draw(3), std::vector<uint32_t>(48, kBackground));
}

// Only true-colour images have a texture of their own; the scaled drawing
// places it at the layer's position plus the offset.
TEST_F(SpriteDrawTest, TrueColourImageDrawsFromItsTexture) {
    const SprDcSprite sprite(m_sprite);
    DcImageTexture texture;
    EXPECT_FALSE(sprite.ImageTexture(CSprRes::kPaletteImage, 0, texture));
    EXPECT_FALSE(sprite.ImageTexture(CSprRes::kTrueColourImage, 1, texture));
    ASSERT_TRUE(sprite.ImageTexture(CSprRes::kTrueColourImage, 0, texture));
    EXPECT_EQ(texture.texture, m_sprite.m_trueColourImages[0]->m_texture);
    EXPECT_EQ(texture.width, 2);
    EXPECT_EQ(texture.height, 1);

    CActMotion motion;
    CActLayer layer;
    layer.imageIndex = 0;
    layer.imageKind = CSprRes::kTrueColourImage;
    layer.x = 2;
    layer.y = 1;
    motion.layers = {layer};
    const ActDcMotion layers(motion);
    CDCBitmap bitmap(8, 6);
    std::fill(bitmap.Pixels(), bitmap.Pixels() + 48, kBackground);
    bitmap.DrawMotionScaled(0, 0, 8, 6, &sprite, &layers, 1.0f, 2.0f, 1.0f);
    const std::vector<uint32_t> pixels(bitmap.Pixels(), bitmap.Pixels() + 48);
    EXPECT_EQ(At(pixels, 3, 3), 0xFF102030u);  // 4 bits a channel in the texture
    EXPECT_EQ(At(pixels, 4, 3), kBackground);  // alpha 0
    EXPECT_EQ(At(pixels, 2, 3), kBackground);
}

} // namespace

// With a renderer, a palette image is placed in a sprite atlas on first use
// and found there afterwards: the same texture and place each time.
TEST_F(SpriteDrawTest, PaletteImageComesFromTheSpriteAtlases) {
    const SprDcSprite sprite(m_sprite);
    ASSERT_EQ(g_3dDevice->CreateWithGpu(std::make_unique<platform::RecordingGpu>(64, 64), kDeviceBackBuffer), kDevOk);
    ASSERT_NE(m_render.CreateRenderer(), nullptr);
    DcImageTexture first, again;
    ASSERT_TRUE(sprite.ImageTexture(CSprRes::kPaletteImage, 0, first));
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.width, 3);
    EXPECT_EQ(first.height, 2);
    ASSERT_TRUE(sprite.ImageTexture(CSprRes::kPaletteImage, 0, again));
    EXPECT_EQ(again.texture, first.texture);
    EXPECT_EQ(again.u, first.u);
    EXPECT_EQ(again.v, first.v);
    EXPECT_FALSE(sprite.ImageTexture(CSprRes::kPaletteImage, 7, again));
}
